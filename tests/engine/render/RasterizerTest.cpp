/*
 * Draws shapes with the rasterizer and mostly judges it against itself: SIMD paths against the
 * scalar one, shapes held back against shapes drawn at once, several bands against one, clipped
 * against unclipped. TestPicture makes the textures, Quad the corners, and DrawMix and kScenes the
 * sequences of shapes; these take their numbers from seeded generators, so both sides of a
 * comparison get the same calls. Other tests work out the expected colours in floating point and
 * allow small differences. A held-back shape may reach the target long after its draw call, so its
 * texture must live until then.
 */
#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "engine/core/WorkerPool.h"

namespace engine {
namespace {

// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

// A picture with hard steps, soft gradients and partial alpha, so filtering shows.
Image TestPicture(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Red rises along x, blue along y, and green jumps every 3 pixels. Alpha climbs over
            // the left quarter: at width 37 that is columns 0 to 8, from 40 to 200. The max keeps
            // a picture one pixel wide or high from dividing by zero.
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1)),
                       static_cast<std::uint8_t>((x / 3 + y / 3) % 2 ? 220 : 30),
                       static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1)),
                       static_cast<std::uint8_t>(x < w / 4 ? 40 + x * 20 : 255)});
        }
    }
    return image;
}

// A quad of centre (cx, cy), half sizes (hw, hh), turned by `degrees`.
void Quad(SDL_Vertex (&v)[4], float cx, float cy, float hw, float hh, float degrees,
          SDL_Color colour, bool mirrored = false) {
    const float c = std::cos(degrees * 3.14159265f / 180),
                s = std::sin(degrees * 3.14159265f / 180);
    // Before turning, corner 0 is at the left and at the larger y, which is the bottom since rows
    // go down; it takes t = 1, the last texture row.
    const float lx[4] = {-hw, hw, hw, -hw}, ly[4] = {hh, hh, -hh, -hh};
    const float u[4] = {0, 1, 1, 0}, t[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        v[i].position = {cx + lx[i] * c - ly[i] * s, cy + lx[i] * s + ly[i] * c};
        v[i].color = colour;
        // Mirroring swaps left and right in the texture and leaves the corners where they are.
        v[i].tex_coord = {mirrored ? 1 - u[i] : u[i], t[i]};
    }
}

// The largest difference in one channel of one pixel, so a single bad pixel can't be averaged
// away. Both images must have the same size.
int MaxDifference(const Image& a, const Image& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Pixel p = a.At(x, y), q = b.At(x, y);
            most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                             std::abs(p.a - q.a)});
        }
    }
    return most;
}

// Everything the renderers send, in a random mix: upright, scaled, mirrored, turned,
// tinted, additive, untextured, loose triangles, colour gradients, under a clip. Mostly
// opaque: two shapes in three untinted, so that many cover what came before.
void DrawMix(Rasterizer& raster, const Image& picture, const Image& tiny, unsigned seed,
             bool mostlyOpaque = false) {
    // The seed fixes the whole sequence. A change in how many numbers a shape takes changes all
    // shapes after it, for both sides of a comparison alike.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-20, 280), size(1, 60), turn(0, 360);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 5);
    raster.Clear({10, 20, 30, 255});
    const SDL_Rect clip{8, 6, 240, 150};
    raster.SetClip(&clip);
    for (int i = 0; i < 300; ++i) {
        SDL_Color colour{static_cast<Uint8>(byte(rng)), static_cast<Uint8>(byte(rng)),
                         static_cast<Uint8>(byte(rng)), static_cast<Uint8>(byte(rng))};
        // Of three shapes in a row, the first keeps its random alpha, the second is plain opaque
        // white, and the third is opaque with a random tint.
        if (mostlyOpaque && i % 3 != 0) colour.a = 255;
        if (mostlyOpaque && i % 3 == 1) colour = {255, 255, 255, 255};
        // When shapes are held back, the fill and the clip arrive while some still wait, so this
        // checks that the order of the calls is kept.
        if (mostlyOpaque && i == 150) {  // a fill and a new clip half way
            raster.FillRect({30, 20, 50, 40}, {1, 2, 3, 4});
            const SDL_Rect other{0, 30, 200, 120};
            raster.SetClip(&other);
        }
        SDL_Vertex v[4];
        // Kinds 0 and 1 are upright, 1 of them mirrored; 2 and 5 are turned; 3 has no texture; 4
        // is one loose triangle with a colour gradient.
        const int k = kind(rng);
        // C++ leaves open in which order these arguments take their numbers, so another compiler
        // may give other shapes. Compare pictures made by the same build, not stored ones.
        Quad(v, pos(rng), pos(rng) * 0.6f, size(rng), size(rng), k < 2 ? 0 : turn(rng), colour,
             k == 1);
        const BlendMode blend = i % 7 == 0 ? BlendMode::Additive : BlendMode::Alpha;
        if (k == 3) {
            raster.DrawTriangles(nullptr, false, blend, v, kQuad);
        } else if (k == 4) {
            // Corner 2 fades to clear red, so both colour and alpha change across the triangle.
            v[2].color = {255, 0, 0, 0};  // a gradient
            const int loose[3] = {0, 1, 2};
            raster.DrawTriangles(&picture, true, blend, v, loose);
        } else {
            // Now and then the tiny texture or unsmoothed sampling is used, so that edge clamping
            // and both filters are covered.
            raster.DrawTriangles(i % 11 == 0 ? &tiny : &picture, i % 13 != 0, blend, v, kQuad);
        }
    }
}

TEST(RasterizerTest, EverySimdPathDrawsWhatTheScalarPathDraws) {
    const Image picture = TestPicture(37, 23);
    const Image tiny = TestPicture(1, 3);
    int tried = 0;
    for (auto path : {Rasterizer::Path::Sse2, Rasterizer::Path::Avx2}) {
        // Paths this machine lacks are passed over; if none is left, the test reports itself as
        // skipped.
        if (!Rasterizer::Has(path)) continue;
        ++tried;
        for (unsigned seed : {1u, 2u, 3u}) {
            Image scalar(256, 160), simd(256, 160);
            Rasterizer a(Rasterizer::Path::Scalar), b(path);
            // Makes sure the wanted path is really in use; a quiet change to scalar would compare
            // scalar with itself.
            ASSERT_EQ(b.path(), path);
            a.SetTarget(&scalar);
            b.SetTarget(&simd);
            DrawMix(a, picture, tiny, seed);
            DrawMix(b, picture, tiny, seed);
            // One step per channel is allowed, for rounding that differs between the paths.
            EXPECT_LE(MaxDifference(scalar, simd), 1)
                << "path " << static_cast<int>(path) << ", seed " << seed;
            // The mix did draw: far from the background in many places.
            int drawn = 0;
            for (int y = 0; y < 160; ++y)
                for (int x = 0; x < 256; ++x) drawn += scalar.At(x, y) != Pixel{10, 20, 30, 255};
            // At least a third of the target must have changed, since two empty pictures would
            // also match.
            EXPECT_GT(drawn, 256 * 160 / 3);
        }
    }
    if (tried == 0) GTEST_SKIP() << "no SIMD path here";
}

TEST(RasterizerTest, ShapesHeldBackPaintWhatShapesDrawnAtOncePaint) {
    // Opaque in three quarters, so that the shapes held back skip what later ones cover.
    const Image picture = TestPicture(37, 23);
    const Image tiny = TestPicture(1, 3);
    for (auto path : {Rasterizer::Path::Scalar, Rasterizer::Path::Sse2, Rasterizer::Best()}) {
        for (unsigned seed : {4u, 5u, 6u}) {
            Image now(256, 160), later(256, 160);
            Rasterizer a(path), b(path);
            b.SetDeferred(true);
            a.SetTarget(&now);
            b.SetTarget(&later);
            DrawMix(a, picture, tiny, seed, true);
            DrawMix(b, picture, tiny, seed, true);
            // Shapes may still be waiting, and reading the image directly doesn't draw them.
            b.Flush();
            // No difference is allowed here, because both sides use the same path and should do
            // the same arithmetic.
            EXPECT_EQ(MaxDifference(now, later), 0)
                << "path " << static_cast<int>(b.path()) << ", seed " << seed;
        }
    }
    // Shapes wait until the target is read: a flush, a new target or a fill draws them; a
    // clear drops them.
    Image first(8, 8, {0, 0, 0, 255}), second(8, 8, {0, 0, 0, 255});
    Rasterizer raster;
    raster.SetDeferred(true);
    raster.SetTarget(&first);
    SDL_Vertex v[4];
    Quad(v, 4, 4, 4, 4, 0, {255, 0, 0, 255});
    raster.DrawTriangles(nullptr, false, BlendMode::Alpha, v, kQuad);
    // The draw call has returned, yet the target is still black: the shape is waiting.
    EXPECT_EQ(first.At(4, 4), (Pixel{0, 0, 0, 255}));
    // The waiting shape must land on the first image, the target it was drawn for, and not on the
    // new one.
    raster.SetTarget(&second);
    EXPECT_EQ(first.At(4, 4), (Pixel{255, 0, 0, 255}));
    raster.DrawTriangles(nullptr, false, BlendMode::Alpha, v, kQuad);
    // The clear covers the whole target, so the red quad waiting before it must not appear after
    // the flush.
    raster.Clear({0, 0, 9, 255});
    raster.Flush();
    EXPECT_EQ(second.At(4, 4), (Pixel{0, 0, 9, 255}));
    raster.DrawTriangles(nullptr, false, BlendMode::Alpha, v, kQuad);
    // The red quad has to be painted before the fill. In the other order it would cover the small
    // green square, and the check at (1, 1) would see red.
    raster.FillRect({0, 0, 2, 2}, {0, 7, 0, 255});
    EXPECT_EQ(second.At(4, 4), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(second.At(1, 1), (Pixel{0, 7, 0, 255}));
}

// Stricter than MaxDifference. The sizes and pitches are compared first, so memcmp reads the same
// number of bytes from both images.
bool SameBytes(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() && a.pitch() == b.pitch() &&
           std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.pitch()) * a.height()) == 0;
}

// Scenes of what a frame holds, each drawn onto a 200 × 140 target cleared beforehand:
// shapes from a little past the edges, in random sizes and places.
struct Scene {
    const char* name;
    // The generator comes in by reference, so that a scene's successive calls go on with new
    // numbers instead of repeating the same places.
    std::function<void(Rasterizer&, const Image& picture, std::mt19937& rng)> draw;
};

void Scatter(Rasterizer& raster, const Image* texture, std::mt19937& rng, int count, float most,
             float turnBy, SDL_Color colour, BlendMode blend, bool smooth = true) {
    // Centres reach 30 pixels past the edges, so some shapes are cut off. The sizes are half
    // sizes: a `most` of 50 allows quads up to 100 pixels wide.
    std::uniform_real_distribution<float> x(-30, 230), y(-30, 170), size(1, most), turn(0, turnBy);
    for (int i = 0; i < count; ++i) {
        SDL_Vertex v[4];
        // A turnBy of 0 keeps all quads upright, and each fifth one is mirrored.
        Quad(v, x(rng), y(rng), size(rng), size(rng), turn(rng), colour, i % 5 == 0);
        raster.DrawTriangles(texture, smooth, blend, v, kQuad);
    }
}

const Scene kScenes[] = {
    {"upright",
     [](Rasterizer& r, const Image& picture, std::mt19937& rng) {
         Scatter(r, &picture, rng, 120, 50, 0, {255, 255, 255, 255}, BlendMode::Alpha);
     }},
    {"turned",
     [](Rasterizer& r, const Image& picture, std::mt19937& rng) {
         Scatter(r, &picture, rng, 120, 50, 360, {255, 255, 255, 255}, BlendMode::Alpha);
     }},
    {"particles",
     [](Rasterizer& r, const Image& picture, std::mt19937& rng) {
         Scatter(r, &picture, rng, 200, 8, 360, {255, 200, 120, 160}, BlendMode::Additive);
         Scatter(r, &picture, rng, 200, 8, 0, {90, 90, 90, 200}, BlendMode::Alpha);
         Scatter(r, nullptr, rng, 60, 3, 0, {255, 255, 0, 255}, BlendMode::Alpha);
     }},
    {"text",
     [](Rasterizer& r, const Image& picture, std::mt19937& rng) {
         // Glyph-sized pieces of one page, row after row, upright at whole and half pixels.
         std::uniform_real_distribution<float> piece(0, 0.8f);
         // Ten rows of 30 pieces, 7 pixels apart. The first column starts at x = -4 and so hangs
         // over the left edge, and odd pieces are shifted by half a pixel.
         for (int i = 0; i < 300; ++i) {
             const float x = static_cast<float>(i % 30) * 7 - 4 + (i % 2) * 0.5f;
             const float y = static_cast<float>(i / 30) * 15 - 3;
             // Pieces start at 0.8 at most and are 0.2 wide, so they stay within the page.
             const float u = piece(rng), v = piece(rng);
             const SDL_Color ink{250, 240, 200, 255};
             const SDL_Vertex q[4] = {{{x, y + 13}, ink, {u, v + 0.2f}},
                                      {{x + 6, y + 13}, ink, {u + 0.2f, v + 0.2f}},
                                      {{x + 6, y}, ink, {u + 0.2f, v}},
                                      {{x, y}, ink, {u, v}}};
             r.DrawTriangles(&picture, i % 3 != 0, BlendMode::Alpha, q, kQuad);
         }
     }},
    {"alpha",
     [](Rasterizer& r, const Image& picture, std::mt19937& rng) {
         Scatter(r, &picture, rng, 80, 60, 360, {255, 255, 255, 120}, BlendMode::Alpha);
         Scatter(r, &picture, rng, 80, 40, 0, {200, 255, 220, 90}, BlendMode::Alpha);
         SDL_Vertex v[4];
         Quad(v, 100, 70, 70, 50, 15, {255, 255, 255, 255});
         v[2].color = {255, 0, 0, 0};  // a fading trail: colours change across the shape
         r.DrawTriangles(&picture, true, BlendMode::Alpha, v, kQuad);
     }},
    {"mix",
     [](Rasterizer& r, const Image& picture, std::mt19937& rng) {
         static const Image tiny = TestPicture(1, 3);  // lives until the shapes are drawn
         // DrawMix clears the target and sets clips itself, so a clip given to the scene from
         // outside has no say here.
         DrawMix(r, picture, tiny, static_cast<unsigned>(rng()), true);
     }},
};

// A scene drawn held back onto a 200 × 140 target, in `bands` bands on the pool, under a clip
// (or none).
Image DrawScene(const Scene& scene, Rasterizer::Path path, int bands, WorkerPool* pool,
                const SDL_Rect* clip = nullptr) {
    // Lives in this function because the waiting shapes still read it when they are drawn at the
    // end.
    const Image picture = TestPicture(37, 23);
    Image target(200, 140);
    Rasterizer raster(path);
    raster.SetBands(bands, pool);
    raster.SetTarget(&target);
    raster.Clear({10, 20, 30, 255});
    raster.SetClip(clip);
    raster.SetDeferred(true);
    // The same seed for each call, so pictures of one scene differ only by path, bands or clip.
    std::mt19937 rng(7);
    scene.draw(raster, picture, rng);
    // Leaving held-back mode draws what is waiting. It has to happen before the target is
    // returned, or the picture would lack those shapes.
    raster.SetDeferred(false);
    return target;
}

TEST(RasterizerTest, BandsOnThreadsDrawTheOneBandPictureByteForByte) {
    WorkerPool pool(3);  // fewer threads than the most bands: parts wait their turn
    for (auto path : {Rasterizer::Path::Scalar, Rasterizer::Path::Sse2, Rasterizer::Best()}) {
        for (const Scene& scene : kScenes) {
            // The reference uses the same path as the banded pictures, so exact equality can be
            // asked for without rounding between paths.
            const Image one = DrawScene(scene, path, 1, nullptr);
            int drawn = 0;  // the scene did draw
            for (int y = 0; y < one.height(); ++y)
                for (int x = 0; x < one.width(); ++x)
                    drawn += one.At(x, y) != Pixel{10, 20, 30, 255};
            // A quarter of the target, 7000 pixels, must differ from the background, so that blank
            // pictures can't pass as equal.
            EXPECT_GT(drawn, 200 * 140 / 4) << scene.name;
            for (int bands : {2, 3, 7}) {
                EXPECT_TRUE(SameBytes(one, DrawScene(scene, path, bands, &pool)))
                    << scene.name << ", path " << static_cast<int>(path) << ", " << bands
                    << " bands";
            }
            // Without a pool the bands are drawn one after another on this thread.
            EXPECT_TRUE(SameBytes(one, DrawScene(scene, path, 3, nullptr))) << scene.name;
        }
    }
}

TEST(RasterizerTest, AClipCuttingShapesAtOddRowsMovesNoTexel) {
    // A clip starting and ending at odd rows and columns cuts shapes (and the bands of 3 and
    // 7) mid-tile: inside it the picture is the unclipped one, outside it the background.
    const SDL_Rect clip{5, 13, 181, 97};
    WorkerPool pool(3);
    for (auto path : {Rasterizer::Path::Scalar, Rasterizer::Path::Sse2, Rasterizer::Best()}) {
        for (const Scene& scene : kScenes) {
            if (std::string(scene.name) == "mix") continue;  // it sets clips of its own
            const Image whole = DrawScene(scene, path, 1, nullptr);
            // One band as well, so that a difference from the whole picture can come only from the
            // clip.
            const Image cut = DrawScene(scene, path, 1, nullptr, &clip);
            int wrong = 0;
            for (int y = 0; y < cut.height(); ++y) {
                for (int x = 0; x < cut.width(); ++x) {
                    // The far edges are exclusive: columns 5 to 185 and rows 13 to 109 are inside.
                    const bool inside =
                        x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                    // Wrong pixels are counted and checked once, which gives one message per scene
                    // instead of one per pixel.
                    wrong += cut.At(x, y) != (inside ? whole.At(x, y) : Pixel{10, 20, 30, 255});
                }
            }
            EXPECT_EQ(wrong, 0) << scene.name << ", path " << static_cast<int>(path);
            // The banded pictures are compared with the clipped one, so bands and clip are tested
            // together.
            for (int bands : {3, 7})
                EXPECT_TRUE(SameBytes(cut, DrawScene(scene, path, bands, &pool, &clip)))
                    << scene.name << ", " << bands << " bands";
        }
    }
}

// The picture filtered the way the window's renderer filters: bilinear between texel centres,
// clamped at the edges, in floating point.
Pixel Reference(const Image& t, float u, float v) {
    // Texel centres lie at half units, hence - 0.5. In a picture 9 wide, u = 0.5 gives x = 4, the
    // middle of texel 4.
    const float x = u * t.width() - 0.5f, y = v * t.height() - 0.5f;
    // Floor, not a plain cast, because x can be negative: u = 0 gives -0.5, so x0 = -1 and fx =
    // 0.5. A cast would give 0 and a negative weight.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int xi, int yi) {
        // Neighbours past the edge become the edge texel, so the border colour carries on
        // outwards.
        return t.At(std::clamp(xi, 0, t.width() - 1), std::clamp(yi, 0, t.height() - 1));
    };
    auto mix = [&](auto channel) {
        // Blends along x in the upper and the lower row, and then blends the two results along y.
        const float top = channel(at(x0, y0)) * (1 - fx) + channel(at(x0 + 1, y0)) * fx;
        const float bottom = channel(at(x0, y0 + 1)) * (1 - fx) + channel(at(x0 + 1, y0 + 1)) * fx;
        return static_cast<std::uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
    };
    return {mix([](Pixel p) { return float(p.r); }), mix([](Pixel p) { return float(p.g); }),
            mix([](Pixel p) { return float(p.b); }), mix([](Pixel p) { return float(p.a); })};
}

TEST(RasterizerTest, SmoothTexturesFilterBilinearlyOnBothPaths) {
    Image picture = TestPicture(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            picture.Set(x, y, [&] {
                Pixel p = picture.At(x, y);
                p.a = 255;  // opaque, so the target shows the filtered colour itself
                return p;
            }());
    for (auto path : {Rasterizer::Path::Scalar, Rasterizer::Best()}) {
        for (float degrees : {0.0f, 30.0f}) {
            Image target(120, 100, {0, 0, 0, 255});
            Rasterizer raster(path);
            raster.SetTarget(&target);
            SDL_Vertex v[4];
            // A picture of 9 × 7 texels is stretched over 80 × 60 pixels, so most pixels fall
            // between texel centres and the filter shows.
            Quad(v, 60, 50, 40, 30, degrees, {255, 255, 255, 255});
            raster.DrawTriangles(&picture, true, BlendMode::Alpha, v, kQuad);
            // Every pixel well inside the quad, against the reference at its centre.
            const float c = std::cos(degrees * 3.14159265f / 180),
                        s = std::sin(degrees * 3.14159265f / 180);
            int checked = 0;
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 120; ++x) {
                    const float dx = x + 0.5f - 60, dy = y + 0.5f - 50;
                    // Turns the pixel centre back by the same angle, which gives its place along
                    // the quad's own axes.
                    const float lx = dx * c + dy * s, ly = -dx * s + dy * c;
                    // Stays one pixel away from the edges, where it depends on the coverage rule
                    // whether a pixel is drawn.
                    if (std::abs(lx) > 39 || std::abs(ly) > 29) continue;
                    // Moves -40 to 40 and -30 to 30 onto 0 to 1. Unturned, pixel x = 60 has its
                    // centre at 0.5, so u = 40.5 / 80 ≈ 0.506.
                    const Pixel want = Reference(picture, (lx + 40) / 80, (ly + 30) / 60);
                    const Pixel got = target.At(x, y);
                    ASSERT_LE(std::abs(got.r - want.r), 3) << x << "," << y << " at " << degrees;
                    ASSERT_LE(std::abs(got.g - want.g), 3) << x << "," << y << " at " << degrees;
                    ASSERT_LE(std::abs(got.b - want.b), 3) << x << "," << y << " at " << degrees;
                    ++checked;
                }
            }
            // The area checked is 78 × 58 = 4524 pixels, so a lower count means the loop skipped
            // too many.
            EXPECT_GT(checked, 4000);
        }
    }
}

TEST(RasterizerTest, OneToOneCopiesTheTextureAndBlendsAlphaAndAdditive) {
    const Image picture = TestPicture(16, 8);
    struct Case {
        BlendMode blend;
        SDL_Color colour;
    };
    const Case cases[] = {{BlendMode::Alpha, {255, 255, 255, 255}},
                          {BlendMode::Alpha, {255, 128, 255, 100}},
                          {BlendMode::Additive, {255, 255, 255, 200}}};
    const Pixel background{200, 100, 50, 255};
    for (auto path : {Rasterizer::Path::Scalar, Rasterizer::Best()}) {
        for (const Case& k : cases) {
            Image target(20, 12, background);
            Rasterizer raster(path);
            raster.SetTarget(&target);
            SDL_Vertex v[4];
            Quad(v, 10, 6, 8, 4, 0, k.colour);  // texel centres on pixel centres
            raster.DrawTriangles(&picture, true, k.blend, v, kQuad);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // The quad spans columns 2 to 17 and rows 2 to 9, so texel (x, y) lands on
                    // pixel (x + 2, y + 2).
                    const Pixel t = picture.At(x, y), d = target.At(x + 2, y + 2);
                    const float a = t.a / 255.0f * k.colour.a / 255.0f;
                    // The tint scales the texel, then alpha weighs it. With texel 220, tint 128,
                    // background 100 and a = 100 / 255, the source is 110.4 and the result about
                    // 104.1. Additive keeps the whole background and stops at 255.
                    auto want = [&](int tc, int cc, int bg) {
                        const float src = tc * cc / 255.0f;
                        return k.blend == BlendMode::Alpha ? src * a + bg * (1 - a)
                                                           : std::min(255.0f, bg + src * a);
                    };
                    EXPECT_NEAR(d.r, want(t.r, k.colour.r, background.r), 2.5);
                    EXPECT_NEAR(d.g, want(t.g, k.colour.g, background.g), 2.5);
                    EXPECT_NEAR(d.b, want(t.b, k.colour.b, background.b), 2.5);
                }
            }
            EXPECT_EQ(target.At(1, 1), background);  // outside the quad
            // The first pixel past the far corner: the quad's right and bottom edges, at 18 and
            // 10, are not part of it.
            EXPECT_EQ(target.At(18, 10), background);
        }
    }
}

TEST(RasterizerTest, ShapesSharingAnEdgeCoverEachPixelOnce) {
    // Half-clear white shapes over black: a pixel covered twice would be brighter.
    for (auto path : {Rasterizer::Path::Scalar, Rasterizer::Best()}) {
        Image target(64, 64, {0, 0, 0, 255});
        Rasterizer raster(path);
        raster.SetTarget(&target);
        const SDL_Color half{255, 255, 255, 128};
        // A turned quad, split into a fan of four triangles round its centre.
        SDL_Vertex v[5];
        // Fills the first four of the five vertices; the fifth becomes the centre of the fan
        // below.
        Quad(reinterpret_cast<SDL_Vertex(&)[4]>(v), 32, 32, 20, 14, 17, half);
        // Copied for its colour, then moved to the middle, so all five vertices have the same
        // tint.
        v[4] = v[0];
        v[4].position = {32, 32};
        // Each triangle starts at the centre and shares an edge with the next, so a gap or double
        // cover along one of the four inner edges would show.
        const int fan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        raster.DrawTriangles(nullptr, false, BlendMode::Alpha, std::span<const SDL_Vertex>(v, 5),
                             fan);
        int covered = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int r = target.At(x, y).r;
                // Covered once, white at alpha 128 over black gives 128; covered twice it would
                // give about 192. A gap gives 0, which passes here but lowers the count below.
                EXPECT_TRUE(r == 0 || std::abs(r - 128) <= 1) << x << "," << y << ": " << r;
                covered += r > 0;
            }
        }
        // 40 × 28 = 1120 pixels, with room for the stair steps along the turned edges.
        EXPECT_NEAR(covered, 40 * 28, 40);  // the quad's area
    }
}

TEST(RasterizerTest, ClipFillAndClearKeepToTheirRectangles) {
    Image target(10, 10, {1, 2, 3, 4});
    Rasterizer raster;
    raster.SetTarget(&target);
    const SDL_Rect clip{2, 2, 4, 4};
    raster.SetClip(&clip);
    // Asks for the whole target, but the clip leaves columns and rows 2 to 5. The colour is
    // written as it is, alpha included, with no blending.
    raster.FillRect({0, 0, 10, 10}, {9, 9, 9, 9});
    EXPECT_EQ(target.At(2, 2), (Pixel{9, 9, 9, 9}));
    EXPECT_EQ(target.At(5, 5), (Pixel{9, 9, 9, 9}));
    EXPECT_EQ(target.At(6, 6), (Pixel{1, 2, 3, 4}));
    EXPECT_EQ(target.At(1, 3), (Pixel{1, 2, 3, 4}));
    const SDL_Rect outside{50, 50, 5, 5};
    raster.SetClip(&outside);  // wholly off the target: draws nothing
    SDL_Vertex v[4];
    // Would cover the whole target, so an unchanged corner pixel shows that nothing was drawn.
    Quad(v, 5, 5, 5, 5, 0, {255, 0, 0, 255});
    raster.DrawTriangles(nullptr, false, BlendMode::Alpha, v, kQuad);
    EXPECT_EQ(target.At(0, 0), (Pixel{1, 2, 3, 4}));
    raster.Clear({7, 7, 7, 7});  // the whole target, whatever the clip
    EXPECT_EQ(target.At(0, 0), (Pixel{7, 7, 7, 7}));
    EXPECT_EQ(target.At(9, 9), (Pixel{7, 7, 7, 7}));
}

}  // namespace
}  // namespace engine
