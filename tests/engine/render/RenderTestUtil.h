#pragma once

#include <string>

#include "engine/render/Image.h"

namespace engine::test {

// A rectangle of screen pixels, from the bottom left, half-open: [x0, x1) × [y0, y1).
struct PixelBox {
    int x0, y0, x1, y1;
};

// How many pixels inside the box satisfy the test.
template <typename Test>
int CountPixels(const Image& image, PixelBox box, Test test) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            if (test(image.AtScreen(x, y))) ++n;
        }
    }
    return n;
}

// The smallest box holding every pixel that differs from the background by more than tol.
inline PixelBox InkBounds(const Image& image, Pixel background, int tol = 24) {
    PixelBox box{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Pixel p = image.AtScreen(x, y);
            const int d = std::abs(p.r - background.r) + std::abs(p.g - background.g) +
                          std::abs(p.b - background.b);
            if (d > tol) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
        }
    }
    return box;
}

inline bool Near(Pixel p, Pixel q, int tol = 6) {
    return std::abs(p.r - q.r) <= tol && std::abs(p.g - q.g) <= tol && std::abs(p.b - q.b) <= tol;
}

}  // namespace engine::test
