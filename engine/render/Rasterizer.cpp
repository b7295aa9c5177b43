#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define SKIVRA_RASTER_SSE2 1
#if defined(__x86_64__) && defined(__GNUC__)
// Built for the baseline x86-64 and chosen at run time where the processor has it.
#include <immintrin.h>
#define SKIVRA_RASTER_AVX2 1
#endif
#endif

namespace engine {

namespace {

// Texture coordinates in texels, 16.16 fixed point, measured from the first texel's centre:
// the integer part is the texel to the left of (above) the sample, the top eight bits of the
// fraction the weight of the next one.
constexpr int kOne = 1 << 16;

struct Rgba {
    int r, g, b, a;
};

// v / 255 rounded, for v in [0, 255 * 255].
inline int Div255(int v) {
    const int t = v + 128;
    return (t + (t >> 8)) >> 8;
}

// (a * (256 - w) + b * w) >> 8, with w in [0, 256].
inline int Lerp(int a, int b, int w) {
    return (a * (256 - w) + b * w) >> 8;
}

// The texel index and weight of a coordinate, clamped so that index + 1 stays inside size.
// (size >= 2.)
inline void Split(int t, int size, int& index, int& weight) {
    index = t >> 16;
    weight = (t >> 8) & 255;
    if (index < 0) {
        index = 0;
        weight = 0;
    } else if (index >= size - 1) {
        index = size - 2;
        weight = 256;
    }
}

inline void BlendInto(Pixel& d, Rgba s, BlendMode blend) {
    if (blend == BlendMode::Alpha) {
        if (s.a == 255) {
            d = {static_cast<std::uint8_t>(s.r), static_cast<std::uint8_t>(s.g),
                 static_cast<std::uint8_t>(s.b), 255};
            return;
        }
        if (s.a == 0) return;
        const int k = 255 - s.a;
        d.r = static_cast<std::uint8_t>(Div255(s.r * s.a + d.r * k));
        d.g = static_cast<std::uint8_t>(Div255(s.g * s.a + d.g * k));
        d.b = static_cast<std::uint8_t>(Div255(s.b * s.a + d.b * k));
        d.a = static_cast<std::uint8_t>(Div255(s.a * 255 + d.a * k));
    } else {
        if (s.a == 0) return;
        d.r = static_cast<std::uint8_t>(std::min(255, d.r + Div255(s.r * s.a)));
        d.g = static_cast<std::uint8_t>(std::min(255, d.g + Div255(s.g * s.a)));
        d.b = static_cast<std::uint8_t>(std::min(255, d.b + Div255(s.b * s.a)));
    }
}

// The texture's colour times the vertex colour ((t * (c + 1)) >> 8 stands for t * c / 255).
inline Rgba ModulateRgba(Rgba t, Rgba c) {
    return {(t.r * (c.r + 1)) >> 8, (t.g * (c.g + 1)) >> 8, (t.b * (c.b + 1)) >> 8,
            (t.a * (c.a + 1)) >> 8};
}

// One texel of an image, bilinearly filtered at (tx, ty).
Rgba SampleBilinear(const Image& image, int tx, int ty) {
    const int w = image.width(), h = image.height();
    const Pixel* texels = reinterpret_cast<const Pixel*>(image.data());
    if (w < 2 || h < 2) {
        // Too small to have neighbours both ways: clamp each coordinate on its own.
        const int x0 = std::clamp(tx >> 16, 0, w - 1), x1 = std::clamp((tx >> 16) + 1, 0, w - 1);
        const int y0 = std::clamp(ty >> 16, 0, h - 1), y1 = std::clamp((ty >> 16) + 1, 0, h - 1);
        const int fx = x0 == x1 ? 0 : (tx >> 8) & 255, fy = y0 == y1 ? 0 : (ty >> 8) & 255;
        const Pixel &a = texels[y0 * w + x0], &b = texels[y0 * w + x1], &c = texels[y1 * w + x0],
                    &d = texels[y1 * w + x1];
        return {Lerp(Lerp(a.r, b.r, fx), Lerp(c.r, d.r, fx), fy),
                Lerp(Lerp(a.g, b.g, fx), Lerp(c.g, d.g, fx), fy),
                Lerp(Lerp(a.b, b.b, fx), Lerp(c.b, d.b, fx), fy),
                Lerp(Lerp(a.a, b.a, fx), Lerp(c.a, d.a, fx), fy)};
    }
    int ix, fx, iy, fy;
    Split(tx, w, ix, fx);
    Split(ty, h, iy, fy);
    const Pixel* top = texels + iy * w + ix;
    const Pixel* bottom = top + w;
    return {Lerp(Lerp(top[0].r, top[1].r, fx), Lerp(bottom[0].r, bottom[1].r, fx), fy),
            Lerp(Lerp(top[0].g, top[1].g, fx), Lerp(bottom[0].g, bottom[1].g, fx), fy),
            Lerp(Lerp(top[0].b, top[1].b, fx), Lerp(bottom[0].b, bottom[1].b, fx), fy),
            Lerp(Lerp(top[0].a, top[1].a, fx), Lerp(bottom[0].a, bottom[1].a, fx), fy)};
}

Rgba SampleNearest(const Image& image, int tx, int ty) {
    const int x = std::clamp((tx + kOne / 2) >> 16, 0, image.width() - 1);
    const int y = std::clamp((ty + kOne / 2) >> 16, 0, image.height() - 1);
    const Pixel& p = reinterpret_cast<const Pixel*>(image.data())[y * image.width() + x];
    return {p.r, p.g, p.b, p.a};
}

// A row of pixels of one shape: where its texture coordinates start and how they step.
struct Span {
    Pixel* dst;
    int count;
    int tx, ty, dtx, dty;  // 16.16 texels
};

// ---- the scalar kernels (the reference) ----

void SpanScalar(const Span& s, const Image* image, bool smooth, Rgba colour, BlendMode blend) {
    int tx = s.tx, ty = s.ty;
    for (int i = 0; i < s.count; ++i, tx += s.dtx, ty += s.dty) {
        Rgba c = colour;
        if (image) {
            c = ModulateRgba(
                smooth ? SampleBilinear(*image, tx, ty) : SampleNearest(*image, tx, ty), colour);
        }
        BlendInto(s.dst[i], c, blend);
    }
}

// One texture row filtered between rows iy and iy + 1 at weight fy, texels [from, to].
void VerticalScalar(const Pixel* top, const Pixel* bottom, int from, int to, int fy,
                    std::uint16_t* out) {
    for (int k = from; k <= to; ++k) {
        std::uint16_t* o = out + 4 * k;
        o[0] = static_cast<std::uint16_t>(Lerp(top[k].r, bottom[k].r, fy));
        o[1] = static_cast<std::uint16_t>(Lerp(top[k].g, bottom[k].g, fy));
        o[2] = static_cast<std::uint16_t>(Lerp(top[k].b, bottom[k].b, fy));
        o[3] = static_cast<std::uint16_t>(Lerp(top[k].a, bottom[k].a, fy));
    }
}

// A target row of an upright quad from a filtered texture row: per column the texel index
// and weight (columns[2i], columns[2i + 1]).
void HorizontalScalar(Pixel* dst, int count, const int* columns, const std::uint16_t* row,
                      Rgba colour, BlendMode blend) {
    for (int i = 0; i < count; ++i) {
        const std::uint16_t* t = row + 4 * columns[2 * i];
        const int w = columns[2 * i + 1];
        const Rgba texel{Lerp(t[0], t[4], w), Lerp(t[1], t[5], w), Lerp(t[2], t[6], w),
                         Lerp(t[3], t[7], w)};
        BlendInto(dst[i], ModulateRgba(texel, colour), blend);
    }
}

// ---- the SSE2 kernels: the same integer steps, two pixels (eight channels) at a time ----

#if SKIVRA_RASTER_SSE2

inline __m128i LerpEpi16(__m128i a, __m128i b, __m128i w) {
    const __m128i k256 = _mm_set1_epi16(256);
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(k256, w)), _mm_mullo_epi16(b, w)), 8);
}

inline __m128i Div255Epi16(__m128i v) {
    const __m128i t = _mm_add_epi16(v, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// The first one or two pixels of `packed` (8-bit channels) into dst.
inline void Store(Pixel* dst, __m128i packed, int count) {
    if (count == 2) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), packed);
    } else {
        const int first = _mm_cvtsi128_si32(packed);
        std::memcpy(static_cast<void*>(dst), &first, 4);
    }
}

// Two source pixels (16-bit channels, already tinted) onto two target pixels.
inline void Blend2(Pixel* dst, __m128i src, BlendMode blend, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // Quick ways out: both opaque, or both clear.
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi16(alpha, _mm_set1_epi16(255)));
    if (blend == BlendMode::Alpha && opaque == 0xFFFF) {
        Store(dst, _mm_packus_epi16(src, zero), count);
        return;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, zero)) == 0xFFFF) return;
    __m128i d;
    if (count == 2) {
        d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst));
    } else {
        int first;
        std::memcpy(&first, static_cast<const void*>(dst), 4);
        d = _mm_cvtsi32_si128(first);
    }
    d = _mm_unpacklo_epi8(d, zero);
    __m128i out;
    if (blend == BlendMode::Alpha) {
        const __m128i srcMul = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha),
                                            _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
        const __m128i dstMul = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
        out = Div255Epi16(_mm_add_epi16(_mm_mullo_epi16(src, srcMul), _mm_mullo_epi16(d, dstMul)));
    } else {
        const __m128i srcMul = _mm_andnot_si128(alphaLanes, alpha);
        out = _mm_adds_epu16(d, Div255Epi16(_mm_mullo_epi16(src, srcMul)));
    }
    Store(dst, _mm_packus_epi16(out, zero), count);
}

inline __m128i Tint(__m128i texel, __m128i colourPlusOne) {
    return _mm_srli_epi16(_mm_mullo_epi16(texel, colourPlusOne), 8);
}

inline __m128i ColourPlusOne(Rgba c) {
    return _mm_set_epi16(static_cast<short>(c.a + 1), static_cast<short>(c.b + 1),
                         static_cast<short>(c.g + 1), static_cast<short>(c.r + 1),
                         static_cast<short>(c.a + 1), static_cast<short>(c.b + 1),
                         static_cast<short>(c.g + 1), static_cast<short>(c.r + 1));
}

// [w0 four times, w1 four times] as 16-bit lanes.
inline __m128i Weights(int w0, int w1) {
    __m128i w = _mm_cvtsi32_si128(w0 | (w1 << 16));
    w = _mm_unpacklo_epi16(w, w);
    return _mm_unpacklo_epi32(w, w);
}

inline __m128i Load8(const Pixel* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

// The quick ways out for four source pixels (8-bit channels): all opaque (copied), or all
// clear (nothing to do). False when they need blending.
inline bool QuickFour(Pixel* dst, __m128i packed, BlendMode blend) {
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i alpha = _mm_and_si128(packed, alphaBytes);
    if (blend == BlendMode::Alpha &&
        _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), packed);
        return true;
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF;
}

// Four tinted source pixels (16-bit channels, two a register) onto four target pixels.
inline void Blend4(Pixel* dst, __m128i src01, __m128i src23, BlendMode blend) {
    if (QuickFour(dst, _mm_packus_epi16(src01, src23), blend)) return;
    Blend2(dst, src01, blend, 2);
    Blend2(dst + 2, src23, blend, 2);
}

// Split() for four coordinates at once.
inline void Split4(__m128i t, __m128i max, __m128i& index, __m128i& weight) {
    index = _mm_srai_epi32(t, 16);
    weight = _mm_and_si128(_mm_srli_epi32(t, 8), _mm_set1_epi32(255));
    const __m128i low = _mm_cmpgt_epi32(_mm_setzero_si128(), index);
    index = _mm_andnot_si128(low, index);
    weight = _mm_andnot_si128(low, weight);
    const __m128i high = _mm_cmpgt_epi32(index, max);
    index = _mm_or_si128(_mm_andnot_si128(high, index), _mm_and_si128(high, max));
    weight = _mm_or_si128(_mm_andnot_si128(high, weight), _mm_and_si128(high, _mm_set1_epi32(256)));
}

void SpanSimd(const Span& s, const Image* image, bool smooth, Rgba colour, BlendMode blend) {
    if (!image || !smooth || image->width() < 2 || image->height() < 2) {
        if (!image) {
            // One colour throughout.
            const __m128i src =
                _mm_set_epi16(static_cast<short>(colour.a), static_cast<short>(colour.b),
                              static_cast<short>(colour.g), static_cast<short>(colour.r),
                              static_cast<short>(colour.a), static_cast<short>(colour.b),
                              static_cast<short>(colour.g), static_cast<short>(colour.r));
            int i = 0;
            for (; i + 1 < s.count; i += 2) Blend2(s.dst + i, src, blend, 2);
            if (i < s.count) Blend2(s.dst + i, src, blend, 1);
            return;
        }
        SpanScalar(s, image, smooth, colour, blend);
        return;
    }
    const int w = image->width(), h = image->height();
    const Pixel* texels = reinterpret_cast<const Pixel*>(image->data());
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = ColourPlusOne(colour);
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    int i = 0;
    if (w <= 32767 && h <= 32767) {
        // Four pixels a round: their texel indices, weights and offsets side by side.
        __m128i tx4 = _mm_setr_epi32(s.tx, s.tx + s.dtx, s.tx + 2 * s.dtx, s.tx + 3 * s.dtx);
        __m128i ty4 = _mm_setr_epi32(s.ty, s.ty + s.dty, s.ty + 2 * s.dty, s.ty + 3 * s.dty);
        const __m128i stepX = _mm_set1_epi32(4 * s.dtx), stepY = _mm_set1_epi32(4 * s.dty);
        const __m128i maxX = _mm_set1_epi32(w - 2), maxY = _mm_set1_epi32(h - 2);
        const __m128i rowLength = _mm_set1_epi32(1 | (w << 16));
        alignas(16) int offsets[4];
        for (; i + 3 < s.count; i += 4) {
            __m128i ix, fx, iy, fy;
            Split4(tx4, maxX, ix, fx);
            Split4(ty4, maxY, iy, fy);
            tx4 = _mm_add_epi32(tx4, stepX);
            ty4 = _mm_add_epi32(ty4, stepY);
            const __m128i xy = _mm_unpacklo_epi16(_mm_packs_epi32(ix, ix), _mm_packs_epi32(iy, iy));
            _mm_store_si128(reinterpret_cast<__m128i*>(offsets), _mm_madd_epi16(xy, rowLength));
            __m128i fx16 = _mm_packs_epi32(fx, fx), fy16 = _mm_packs_epi32(fy, fy);
            fx16 = _mm_unpacklo_epi16(fx16, fx16);
            fy16 = _mm_unpacklo_epi16(fy16, fy16);
            __m128i out[2];
            for (int k = 0; k < 2; ++k) {
                const Pixel* a0 = texels + offsets[2 * k];
                const Pixel* a1 = texels + offsets[2 * k + 1];
                const __m128i top = _mm_unpacklo_epi32(Load8(a0), Load8(a1));
                const __m128i bottom = _mm_unpacklo_epi32(Load8(a0 + w), Load8(a1 + w));
                const __m128i wx =
                    k ? _mm_unpackhi_epi32(fx16, fx16) : _mm_unpacklo_epi32(fx16, fx16);
                const __m128i wy =
                    k ? _mm_unpackhi_epi32(fy16, fy16) : _mm_unpacklo_epi32(fy16, fy16);
                const __m128i t =
                    LerpEpi16(_mm_unpacklo_epi8(top, zero), _mm_unpackhi_epi8(top, zero), wx);
                const __m128i b =
                    LerpEpi16(_mm_unpacklo_epi8(bottom, zero), _mm_unpackhi_epi8(bottom, zero), wx);
                const __m128i texel = LerpEpi16(t, b, wy);
                out[k] = white ? texel : Tint(texel, tint);
            }
            Blend4(s.dst + i, out[0], out[1], blend);
        }
    }
    int tx = s.tx + i * s.dtx, ty = s.ty + i * s.dty;
    for (; i < s.count; i += 2) {
        const int n = std::min(2, s.count - i);
        int ix0, fx0, iy0, fy0, ix1 = 0, fx1 = 0, iy1 = 0, fy1 = 0;
        Split(tx, w, ix0, fx0);
        Split(ty, h, iy0, fy0);
        tx += s.dtx;
        ty += s.dty;
        if (n == 2) {
            Split(tx, w, ix1, fx1);
            Split(ty, h, iy1, fy1);
            tx += s.dtx;
            ty += s.dty;
        } else {
            ix1 = ix0;
            iy1 = iy0;
        }
        const Pixel* a0 = texels + iy0 * w + ix0;
        const Pixel* a1 = texels + iy1 * w + ix1;
        const __m128i top = _mm_unpacklo_epi32(Load8(a0), Load8(a1));
        const __m128i bottom = _mm_unpacklo_epi32(Load8(a0 + w), Load8(a1 + w));
        const __m128i wx = Weights(fx0, fx1);
        const __m128i wy = Weights(fy0, fy1);
        const __m128i t = LerpEpi16(_mm_unpacklo_epi8(top, zero), _mm_unpackhi_epi8(top, zero), wx);
        const __m128i b =
            LerpEpi16(_mm_unpacklo_epi8(bottom, zero), _mm_unpackhi_epi8(bottom, zero), wx);
        Blend2(s.dst + i, Tint(LerpEpi16(t, b, wy), tint), blend, n);
    }
}

void VerticalSimd(const Pixel* top, const Pixel* bottom, int from, int to, int fy,
                  std::uint16_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i w = _mm_set1_epi16(static_cast<short>(fy));
    int k = from;
    for (; k + 3 <= to; k += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * k),
                         LerpEpi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), w));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * k + 8),
                         LerpEpi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), w));
    }
    if (k <= to) VerticalScalar(top, bottom, k, to, fy, out);
}

void HorizontalSimd(Pixel* dst, int count, const int* columns, const std::uint16_t* weights,
                    const std::uint16_t* row, Rgba colour, BlendMode blend) {
    const __m128i tint = ColourPlusOne(colour);
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    auto pair = [&](int i) {
        const __m128i p0 =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * columns[2 * i]));
        const __m128i p1 =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * columns[2 * i + 2]));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 4 * i));
        const __m128i texel = LerpEpi16(_mm_unpacklo_epi64(p0, p1), _mm_unpackhi_epi64(p0, p1), w);
        return white ? texel : Tint(texel, tint);
    };
    int i = 0;
    for (; i + 3 < count; i += 4) Blend4(dst + i, pair(i), pair(i + 2), blend);
    for (; i + 1 < count; i += 2) Blend2(dst + i, pair(i), blend, 2);
    if (i < count) HorizontalScalar(dst + i, 1, columns + 2 * i, row, colour, blend);
}

// Texels onto pixels one for one, tinted: a picture at its own size.
void DirectSimd(Pixel* dst, int count, const Pixel* from, Rgba colour, BlendMode blend) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = ColourPlusOne(colour);
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    int i = 0;
    for (; i + 3 < count; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i lo = _mm_unpacklo_epi8(t, zero), hi = _mm_unpackhi_epi8(t, zero);
        if (!white) {
            lo = Tint(lo, tint);
            hi = Tint(hi, tint);
        }
        Blend4(dst + i, lo, hi, blend);
    }
    for (; i < count; ++i) {
        const __m128i t = _mm_unpacklo_epi8(
            _mm_cvtsi32_si128(static_cast<int>(from[i].r | (from[i].g << 8) | (from[i].b << 16) |
                                               (static_cast<unsigned>(from[i].a) << 24))),
            zero);
        Blend2(dst + i, white ? t : Tint(t, tint), blend, 1);
    }
}

#endif

// ---- the AVX2 kernels: the same integer steps again, four pixels in one register ----

#if SKIVRA_RASTER_AVX2

#define SKIVRA_AVX2 __attribute__((target("avx2")))

// Lanes hold [pixel 0, pixel 1 | pixel 2, pixel 3], four 16-bit channels a pixel.
SKIVRA_AVX2 inline __m256i LerpEpi16x(__m256i a, __m256i b, __m256i w) {
    const __m256i k256 = _mm256_set1_epi16(256);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_sub_epi16(k256, w)),
                                              _mm256_mullo_epi16(b, w)),
                             8);
}

SKIVRA_AVX2 inline __m256i Div255Epi16x(__m256i v) {
    const __m256i t = _mm256_add_epi16(v, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

SKIVRA_AVX2 inline __m256i TintX(__m256i texel, __m256i colourPlusOne) {
    return _mm256_srli_epi16(_mm256_mullo_epi16(texel, colourPlusOne), 8);
}

// Four pixels as 8-bit channels, in order.
SKIVRA_AVX2 inline __m128i PackX(__m256i v) {
    const __m256i packed = _mm256_packus_epi16(v, _mm256_setzero_si256());
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
}

// Four tinted source pixels onto four target pixels.
SKIVRA_AVX2 inline void Blend4x(Pixel* dst, __m256i src, BlendMode blend) {
    if (QuickFour(dst, PackX(src), blend)) return;
    const __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dst)));
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    __m256i out;
    if (blend == BlendMode::Alpha) {
        const __m256i srcMul = _mm256_blendv_epi8(alpha, _mm256_set1_epi16(255), alphaLanes);
        const __m256i dstMul = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
        out = Div255Epi16x(
            _mm256_add_epi16(_mm256_mullo_epi16(src, srcMul), _mm256_mullo_epi16(d, dstMul)));
    } else {
        const __m256i srcMul = _mm256_andnot_si256(alphaLanes, alpha);
        out = _mm256_adds_epu16(d, Div255Epi16x(_mm256_mullo_epi16(src, srcMul)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), PackX(out));
}

SKIVRA_AVX2 inline __m256i Both(__m128i low, __m128i high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// Split() for eight coordinates at once.
SKIVRA_AVX2 inline void Split8(__m256i t, __m256i max, __m256i& index, __m256i& weight) {
    index = _mm256_max_epi32(_mm256_srai_epi32(t, 16), _mm256_setzero_si256());
    weight = _mm256_and_si256(_mm256_srli_epi32(t, 8), _mm256_set1_epi32(255));
    weight = _mm256_andnot_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), t), weight);
    const __m256i high = _mm256_cmpgt_epi32(index, max);
    index = _mm256_min_epi32(index, max);
    weight = _mm256_blendv_epi8(weight, _mm256_set1_epi32(256), high);
}

// Up to four pixels of `src` onto dst; fewer than four go through a copy.
SKIVRA_AVX2 inline void BlendSome(Pixel* dst, __m256i src, BlendMode blend, int count) {
    if (count >= 4) {
        Blend4x(dst, src, blend);
        return;
    }
    Pixel copy[4];
    std::memcpy(static_cast<void*>(copy), dst, sizeof(Pixel) * count);
    Blend4x(copy, src, blend);
    std::memcpy(static_cast<void*>(dst), copy, sizeof(Pixel) * count);
}

// The rows of one shape; what does not change from row to row is set up once.
SKIVRA_AVX2 void SpansAvx2(const Span* spans, int rows, const Image* image, bool smooth,
                           Rgba colour, BlendMode blend) {
    const int w = image ? image->width() : 0, h = image ? image->height() : 0;
    if (!image || !smooth || w < 2 || h < 2) {
        for (int r = 0; r < rows; ++r) SpanSimd(spans[r], image, smooth, colour, blend);
        return;
    }
    const Pixel* texels = reinterpret_cast<const Pixel*>(image->data());
    const __m256i zero = _mm256_setzero_si256();
    const __m256i tint = _mm256_broadcastsi128_si256(ColourPlusOne(colour));
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    // Eight pixels a round: their coordinates, texel indices and weights side by side. The
    // last round may reach past the span; its coordinates still clamp to the texture and
    // only the pixels inside are written.
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i maxX = _mm256_set1_epi32(w - 2), maxY = _mm256_set1_epi32(h - 2);
    const __m256i rowLength = _mm256_set1_epi32(w);
    const __m256i firstHalf = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i secondHalf = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    alignas(32) int offsets[8];
    for (int r = 0; r < rows; ++r) {
        const Span& s = spans[r];
        __m256i tx8 = _mm256_add_epi32(_mm256_set1_epi32(s.tx),
                                       _mm256_mullo_epi32(lanes, _mm256_set1_epi32(s.dtx)));
        __m256i ty8 = _mm256_add_epi32(_mm256_set1_epi32(s.ty),
                                       _mm256_mullo_epi32(lanes, _mm256_set1_epi32(s.dty)));
        // (Vector arithmetic wraps where a steep step would overflow; such rows are short.)
        const __m256i stepX = _mm256_slli_epi32(_mm256_set1_epi32(s.dtx), 3);
        const __m256i stepY = _mm256_slli_epi32(_mm256_set1_epi32(s.dty), 3);
        const int count = s.count;
        Pixel* const dst = s.dst;
        for (int i = 0; i < count; i += 8) {
            __m256i ix, fx, iy, fy;
            Split8(tx8, maxX, ix, fx);
            Split8(ty8, maxY, iy, fy);
            tx8 = _mm256_add_epi32(tx8, stepX);
            ty8 = _mm256_add_epi32(ty8, stepY);
            _mm256_store_si256(reinterpret_cast<__m256i*>(offsets),
                               _mm256_add_epi32(_mm256_mullo_epi32(iy, rowLength), ix));
            // Each weight in both 16-bit halves of its lane, then four times over per pixel.
            const __m256i fx2 = _mm256_or_si256(fx, _mm256_slli_epi32(fx, 16));
            const __m256i fy2 = _mm256_or_si256(fy, _mm256_slli_epi32(fy, 16));
            for (int k = 0; k < 2; ++k) {
                const int n = std::min(4, count - i - 4 * k);
                if (n <= 0) break;
                const int* o = offsets + 4 * k;
                const Pixel *a0 = texels + o[0], *a1 = texels + o[1], *a2 = texels + o[2],
                            *a3 = texels + o[3];
                // [left texels | right texels] of pixels 0 and 1, then of 2 and 3.
                const __m256i top = Both(_mm_unpacklo_epi32(Load8(a0), Load8(a1)),
                                         _mm_unpacklo_epi32(Load8(a2), Load8(a3)));
                const __m256i bottom = Both(_mm_unpacklo_epi32(Load8(a0 + w), Load8(a1 + w)),
                                            _mm_unpacklo_epi32(Load8(a2 + w), Load8(a3 + w)));
                const __m256i pick = k ? secondHalf : firstHalf;
                const __m256i wx = _mm256_permutevar8x32_epi32(fx2, pick);
                const __m256i wy = _mm256_permutevar8x32_epi32(fy2, pick);
                const __m256i t = LerpEpi16x(_mm256_unpacklo_epi8(top, zero),
                                             _mm256_unpackhi_epi8(top, zero), wx);
                const __m256i b = LerpEpi16x(_mm256_unpacklo_epi8(bottom, zero),
                                             _mm256_unpackhi_epi8(bottom, zero), wx);
                const __m256i texel = LerpEpi16x(t, b, wy);
                BlendSome(dst + i + 4 * k, white ? texel : TintX(texel, tint), blend, n);
            }
        }
    }
}

SKIVRA_AVX2 void VerticalAvx2(const Pixel* top, const Pixel* bottom, int from, int to, int fy,
                              std::uint16_t* out) {
    const __m256i w = _mm256_set1_epi16(static_cast<short>(fy));
    int k = from;
    for (; k + 3 <= to; k += 4) {
        const __m256i a =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + k)));
        const __m256i b =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + k)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * k), LerpEpi16x(a, b, w));
    }
    if (k <= to) VerticalScalar(top, bottom, k, to, fy, out);
}

SKIVRA_AVX2 void HorizontalAvx2(Pixel* dst, int count, const int* columns,
                                const std::uint16_t* weights, const std::uint16_t* row, Rgba colour,
                                BlendMode blend) {
    const __m256i tint = _mm256_broadcastsi128_si256(ColourPlusOne(colour));
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    auto texels = [&](int i) {  // [left, right] of pixel i (16-bit channels)
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * columns[2 * i]));
    };
    // The columns run three past the count (repeats of the last), so every round takes four.
    for (int i = 0; i < count; i += 4) {
        const __m256i p = Both(texels(i), texels(i + 2));
        const __m256i q = Both(texels(i + 1), texels(i + 3));
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 4 * i));
        const __m256i texel =
            LerpEpi16x(_mm256_unpacklo_epi64(p, q), _mm256_unpackhi_epi64(p, q), w);
        BlendSome(dst + i, white ? texel : TintX(texel, tint), blend, count - i);
    }
}

SKIVRA_AVX2 void DirectAvx2(Pixel* dst, int count, const Pixel* from, Rgba colour,
                            BlendMode blend) {
    const __m256i tint = _mm256_broadcastsi128_si256(ColourPlusOne(colour));
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    int i = 0;
    for (; i + 3 < count; i += 4) {
        const __m256i t =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
        Blend4x(dst + i, white ? t : TintX(t, tint), blend);
    }
    if (i < count) DirectSimd(dst + i, count - i, from + i, colour, blend);
}

#undef SKIVRA_AVX2

#endif

// `count` pixels of one colour, written as whole words.
void FillRow(Pixel* row, std::size_t count, Pixel colour) {
    std::uint32_t word;
    std::memcpy(&word, &colour, 4);
    auto* words = reinterpret_cast<std::uint32_t*>(row);
    std::fill(words, words + count, word);
}

Rgba ToRgba(const SDL_Color& c) {
    return {c.r, c.g, c.b, c.a};
}

bool SameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// ceil(v) for v well inside the range of int (clamped to a billion either way).
int CeilInt(double v) {
    const double c = std::clamp(v, -1e9, 1e9);
    const int i = static_cast<int>(c);
    return i + (i < c);
}

int ToFixed(double texels) {
    // Far beyond any texture, so that stepping along a row cannot overflow.
    return static_cast<int>(std::floor(std::clamp(texels, -16384.0, 16384.0) * kOne + 0.5));
}

// Texels in 32.32 fixed point, for stepping along many rows or columns without drift.
std::int64_t FixedSteps(double texels) {
    return std::llround(std::clamp(texels, -16384.0, 16384.0) * 4294967296.0);
}

// A texture position in 32.32 fixed point (far wider bounds than a step's).
std::int64_t FixedPosition(double texels) {
    return std::llround(std::clamp(texels, -1073741824.0, 1073741824.0) * 4294967296.0);
}

// The first row or column of a shape whose top or left edge is at `edge`: where its texture
// stepping starts, whatever a clip or a band of the target cuts off, so that every row and
// column gets the same position however the shape is cut. Bounded far outside any target.
int FirstOf(double edge) {
    return std::max(CeilInt(edge - 0.5), -(1 << 16));
}

// `steps` steps of `step` from `start` (32.32), in wrapping arithmetic: exact whenever the
// result itself fits, as the positions that reach a target's pixels do.
std::int64_t Advance(std::int64_t start, std::int64_t steps, std::int64_t step) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(start) +
                                     static_cast<std::uint64_t>(steps) *
                                         static_cast<std::uint64_t>(step));
}

// `steps` steps of `step` from `start` in 16.16, wrapping as the kernels' steps do.
int StepFrom(int start, int steps, int step) {
    return static_cast<int>(static_cast<std::uint32_t>(start) +
                            static_cast<std::uint32_t>(steps) * static_cast<std::uint32_t>(step));
}

// How far along a row the kernels' 16.16 steps may start left of its first pixel drawn.
constexpr int kFarthestRowStep = 4096;

// A 32.32 position as 16.16 (rounded, as ToFixed rounds), bounded far outside any texture.
int FromSteps(std::int64_t t) {
    return static_cast<int>(std::clamp<std::int64_t>((t + 32768) >> 16, -(1 << 30), 1 << 30));
}

// ---- waiting shapes: which pixels a later opaque shape paints over ----

// Waiting shapes mark 4 × 4 tiles of the target: a tile holds the mark of the last shape
// that paints all of its pixels opaquely.
constexpr int kTileShift = 2;
constexpr int kTile = 1 << kTileShift;

// Four rows of one shape in one row of tiles, gathered to mark the tiles all four cover.
struct Band {
    int tileRow = -1, rows = 0, from = 0, to = 0;
    bool marked = false;  // any tile

    // Row y (rows come top down, each once) paints columns [from, to) opaquely.
    void Add(int y, int rowFrom, int rowTo, std::uint32_t* tiles, int tileColumns,
             std::uint32_t mark) {
        if (y >> kTileShift != tileRow) {
            tileRow = y >> kTileShift;
            rows = 0;
            from = rowFrom;
            to = rowTo;
        }
        from = std::max(from, rowFrom);
        to = std::min(to, rowTo);
        if (++rows < kTile) return;
        const int first = (from + kTile - 1) >> kTileShift, last = to >> kTileShift;
        std::uint32_t* row = tiles + static_cast<std::size_t>(tileRow) * tileColumns;
        if (first < last) std::fill(row + first, row + last, mark);
        marked = marked || first < last;
    }
};

// Calls run(from, count) for each run of the pixels [x, x + count) of a target row whose
// tiles (that row of tiles) hold no later shape's mark than `mark`.
template <class Run>
void ForVisible(const std::uint32_t* tiles, int x, int count, std::uint32_t mark, Run&& run) {
    const int first = x >> kTileShift, end = ((x + count - 1) >> kTileShift) + 1;
    int start = -1;               // the first tile of the visible run being gathered
    auto close = [&](int tile) {  // the run ends before `tile`
        const int from = std::max(x, start << kTileShift) - x;
        run(from, std::min(x + count, tile << kTileShift) - x - from);
        start = -1;
    };
#if SKIVRA_RASTER_SSE2
    // Unsigned comparison by flipping the top bits.
    const __m128i flip = _mm_set1_epi32(static_cast<int>(0x80000000u));
    const __m128i limit = _mm_xor_si128(_mm_set1_epi32(static_cast<int>(mark)), flip);
#endif
    for (int t = first; t < end;) {
#if SKIVRA_RASTER_SSE2
        if (t + 4 <= end) {  // four tiles alike go at once
            const __m128i o =
                _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tiles + t)), flip);
            const int hidden = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(o, limit)));
            if (hidden == 0) {
                if (start < 0) start = t;
                t += 4;
                continue;
            }
            if (hidden == 15) {
                if (start >= 0) close(t);
                t += 4;
                continue;
            }
        }
#endif
        const bool visible = tiles[t] <= mark;
        if (visible && start < 0) start = t;
        if (!visible && start >= 0) close(t);
        ++t;
    }
    if (start >= 0) close(end);
}

// The smallest i in [0, count] with i * d >= bound (d > 0), count if none.
// (inverse = 1 / d.)
int FirstAtLeast(std::int64_t bound, std::int64_t d, double inverse, int count) {
    // The quotient in doubles, then set right in integers (it is off by one at most).
    const double q =
        std::clamp(static_cast<double>(bound) * inverse, -1.0, static_cast<double>(count));
    std::int64_t i = std::clamp<std::int64_t>(static_cast<std::int64_t>(q) + 1, 0, count);
    while (i < count && i * d < bound) ++i;
    while (i > 0 && (i - 1) * d >= bound) --i;
    return static_cast<int>(i);
}

// The pixels [from, to) of a run of `count` whose coordinate t + i * dt (16.16) has its
// integer part in [lo, hi).
// (inverse = 1 / |dt|.)
void RunInside(int t, int dt, double inverse, int lo, int hi, int count, int& from, int& to) {
    // lo * kOne <= t + i * dt < hi * kOne, that is low <= i * dt < high.
    const std::int64_t low = std::int64_t{lo} * kOne - t, high = std::int64_t{hi} * kOne - t;
    if (dt > 0) {
        from = FirstAtLeast(low, dt, inverse, count);
        to = FirstAtLeast(high, dt, inverse, count);
    } else if (dt < 0) {  // -high < i * -dt <= -low
        from = FirstAtLeast(1 - high, -std::int64_t{dt}, inverse, count);
        to = FirstAtLeast(1 - low, -std::int64_t{dt}, inverse, count);
    } else {
        from = 0;
        to = low <= 0 && 0 < high ? count : 0;
    }
    to = std::max(from, to);
}

// Within texels [x0, x1) × [y0, y1) of an image (at least 2 × 2), a rectangle of texel
// indices whose 2 × 2 neighbourhoods (the index and the next one each way) are all opaque,
// grown from the middle of the region: one rectangle, not the largest there is.
void FindOpaqueBlock(const Image& image, int x0, int x1, int y0, int y1, int& bx0, int& bx1,
                     int& by0, int& by1) {
    bx0 = bx1 = by0 = by1 = 0;
    const int w = image.width();
    const Pixel* texels = reinterpret_cast<const Pixel*>(image.data());
    // Indices run to one less than the last texel (the neighbour is the last one).
    x1 = std::min(x1, w) - 1;
    y1 = std::min(y1, image.height()) - 1;
    if (x1 <= x0 || y1 <= y0) return;
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The opaque texels of row y around cx, bounded by [x0, x1]: [left, right).
    auto run = [&](int y, int lo, int hi, int& left, int& right) {
        const Pixel* row = texels + y * w;
        left = cx;
        right = cx;
        while (right <= hi && row[right].a == 255) ++right;
        if (right == cx) return;
        while (left > lo && row[left - 1].a == 255) --left;
    };
    // Index ranges [a, b) of blocks with both rows y and y + 1 opaque.
    int a, b, left, right;
    run(cy, x0, x1, a, b);
    run(cy + 1, x0, x1, left, right);
    a = std::max(a, left);
    b = std::min(b, right) - 1;
    if (b <= a) return;
    bx0 = a;
    bx1 = b;
    by0 = cy;
    by1 = cy + 1;
    // Grow a row at a time, up or down, keeping the larger rectangle seen.
    int top = cy, bottom = cy + 1;  // block rows [top, bottom)
    int upA = a, upB = b, downA = a, downB = b;
    bool up = top > y0, down = bottom < y1;
    while (up || down) {
        if (up) {  // row top - 1 joins: texel row top - 1 must be opaque too
            run(top - 1, a, b, left, right);
            upA = left;
            upB = std::min(b, right - 1);
            up = upB > upA;
        }
        if (down) {  // row bottom joins: texel row bottom + 1
            run(bottom + 1, a, b, left, right);
            downA = left;
            downB = std::min(b, right - 1);
            down = downB > downA;
        }
        if (!up && !down) break;
        if (up && (!down || upB - upA >= downB - downA)) {
            --top;
            a = upA;
            b = upB;
            up = top > y0;
        } else {
            ++bottom;
            a = downA;
            b = downB;
            down = bottom < y1;
        }
        if (std::int64_t{b - a} * (bottom - top) > std::int64_t{bx1 - bx0} * (by1 - by0)) {
            bx0 = a;
            bx1 = b;
            by0 = top;
            by1 = bottom;
        }
    }
}

// The kernels of one path.
struct Kernels {
    void (*spans)(const Span*, int, const Image*, bool, Rgba, BlendMode);
    void (*vertical)(const Pixel*, const Pixel*, int, int, int, std::uint16_t*);
    void (*horizontal)(Pixel*, int, const int*, const std::uint16_t*, const std::uint16_t*, Rgba,
                       BlendMode);
    void (*direct)(Pixel*, int, const Pixel*, Rgba, BlendMode);
};

void HorizontalScalarKernel(Pixel* dst, int count, const int* columns, const std::uint16_t*,
                            const std::uint16_t* row, Rgba colour, BlendMode blend) {
    HorizontalScalar(dst, count, columns, row, colour, blend);
}

void DirectScalar(Pixel* dst, int count, const Pixel* from, Rgba colour, BlendMode blend) {
    for (int i = 0; i < count; ++i)
        BlendInto(dst[i], ModulateRgba({from[i].r, from[i].g, from[i].b, from[i].a}, colour),
                  blend);
}

template <void (*One)(const Span&, const Image*, bool, Rgba, BlendMode)>
void EachSpan(const Span* spans, int rows, const Image* image, bool smooth, Rgba colour,
              BlendMode blend) {
    for (int r = 0; r < rows; ++r) One(spans[r], image, smooth, colour, blend);
}

const Kernels& KernelsFor(Rasterizer::Path path) {
    static constexpr Kernels scalar{EachSpan<SpanScalar>, VerticalScalar, HorizontalScalarKernel,
                                    DirectScalar};
#if SKIVRA_RASTER_SSE2
    static constexpr Kernels sse2{EachSpan<SpanSimd>, VerticalSimd, HorizontalSimd, DirectSimd};
    if (path == Rasterizer::Path::Sse2) return sse2;
#endif
#if SKIVRA_RASTER_AVX2
    static constexpr Kernels avx2{SpansAvx2, VerticalAvx2, HorizontalAvx2, DirectAvx2};
    if (path == Rasterizer::Path::Avx2) return avx2;
#endif
    (void)path;
    return scalar;
}

// Marks the tiles that rows (consecutive rows of one shape) cover with texture positions
// in texels [x0, x1) × [y0, y1).
void MarkRows(const Span* rows, const SDL_Point* origins, int count, Band& band,
              std::uint32_t* tiles, int tileColumns, std::uint32_t mark, int x0, int x1, int y0,
              int y1) {
    if (count == 0) return;
    // (The rows of one shape step alike.)
    const double inverseX = rows[0].dtx ? 1.0 / std::abs(double(rows[0].dtx)) : 0.0;
    const double inverseY = rows[0].dty ? 1.0 / std::abs(double(rows[0].dty)) : 0.0;
    for (int r = 0; r < count; ++r) {
        const Span& s = rows[r];
        int fromX, toX, fromY, toY;
        RunInside(s.tx, s.dtx, inverseX, x0, x1, s.count, fromX, toX);
        RunInside(s.ty, s.dty, inverseY, y0, y1, s.count, fromY, toY);
        const int from = std::max(fromX, fromY), to = std::max(from, std::min(toX, toY));
        const int x = origins[r].x;
        band.Add(origins[r].y, x + from, x + to, tiles, tileColumns, mark);
    }
}

// Paints rows, with tiles only the pixels no later shape paints over.
void PaintRows(const Kernels& kernels, const Span* rows, const SDL_Point* origins, int count,
               const std::uint32_t* tiles, int tileColumns, std::uint32_t mark, const Image* image,
               bool smooth, Rgba colour, BlendMode blend) {
    if (!tiles) {
        kernels.spans(rows, count, image, smooth, colour, blend);
        return;
    }
    constexpr int kParts = 64;
    Span parts[kParts];
    int queued = 0;
    for (int r = 0; r < count; ++r) {
        const Span& s = rows[r];
        const std::uint32_t* row =
            tiles + static_cast<std::size_t>(origins[r].y >> kTileShift) * tileColumns;
        ForVisible(row, origins[r].x, s.count, mark, [&](int from, int n) {
            // (Unsigned steps wrap as the kernels' do.)
            const auto step = [from](int t, int dt) {
                return static_cast<int>(static_cast<std::uint32_t>(t) +
                                        static_cast<std::uint32_t>(from) *
                                            static_cast<std::uint32_t>(dt));
            };
            parts[queued++] = {s.dst + from, n, step(s.tx, s.dtx), step(s.ty, s.dty), s.dtx, s.dty};
            if (queued == kParts) {
                kernels.spans(parts, queued, image, smooth, colour, blend);
                queued = 0;
            }
        });
    }
    if (queued > 0) kernels.spans(parts, queued, image, smooth, colour, blend);
}

}  // namespace

bool Rasterizer::Has(Path path) {
    switch (path) {
        case Path::Scalar:
            return true;
        case Path::Sse2:
            return SKIVRA_RASTER_SSE2 + 0 == 1;
        case Path::Avx2:
#if SKIVRA_RASTER_AVX2
            return __builtin_cpu_supports("avx2");
#else
            return false;
#endif
    }
    return false;
}

Rasterizer::Path Rasterizer::Best() {
    static const Path best = Has(Path::Avx2)   ? Path::Avx2
                             : Has(Path::Sse2) ? Path::Sse2
                                               : Path::Scalar;
    return best;
}

Rasterizer::Rasterizer(Path path) : _path(Has(path) ? path : Best()) {}

void Rasterizer::SetTarget(Image* target) {
    if (target != _target) Flush();
    _target = target;
    SetClip(nullptr);
}

void Rasterizer::SetClip(const SDL_Rect* clip) {
    const int w = _target ? _target->width() : 0, h = _target ? _target->height() : 0;
    if (!clip) {
        _clip = {0, 0, w, h};
        return;
    }
    const int x0 = std::clamp(clip->x, 0, w), y0 = std::clamp(clip->y, 0, h);
    const int x1 = std::clamp(clip->x + clip->w, x0, w), y1 = std::clamp(clip->y + clip->h, y0, h);
    _clip = {x0, y0, x1 - x0, y1 - y0};
}

void Rasterizer::Clear(Pixel colour) {
    if (!_target) return;
    _waiting.clear();  // all painted over
    Fill(0, _target->width(), 0, _target->height(), colour);
}

void Rasterizer::FillRect(const SDL_Rect& rect, Pixel colour) {
    if (!_target) return;
    Flush();
    const int x0 = std::max(rect.x, _clip.x), y0 = std::max(rect.y, _clip.y);
    const int x1 = std::min(rect.x + rect.w, _clip.x + _clip.w);
    const int y1 = std::min(rect.y + rect.h, _clip.y + _clip.h);
    if (x1 > x0 && y1 > y0) Fill(x0, x1, y0, y1, colour);
}

void Rasterizer::Fill(int x0, int x1, int y0, int y1, Pixel colour) {
    Pixel* pixels = reinterpret_cast<Pixel*>(_target->data());
    const int width = _target->width();
    const auto rows = [&](int from, int to) {
        if (to <= from) return;
        if (x0 == 0 && x1 == width) {  // whole rows: one run
            FillRow(pixels + static_cast<std::size_t>(from) * width,
                    static_cast<std::size_t>(to - from) * width, colour);
            return;
        }
        for (int y = from; y < to; ++y)
            FillRow(pixels + static_cast<std::size_t>(y) * width + x0,
                    static_cast<std::size_t>(x1 - x0), colour);
    };
    // Large fills (a camera's background) go in bands too; small ones are not worth waking
    // the threads for.
    const int bands = std::min(_bands, (y1 - y0) / 16);
    if (!_pool || bands <= 1 || std::int64_t{x1 - x0} * (y1 - y0) < (1 << 16)) {
        rows(y0, y1);
        return;
    }
    const int step = (y1 - y0 + bands - 1) / bands;
    _pool->Run(bands, [&](int b, int) { rows(y0 + b * step, std::min(y1, y0 + (b + 1) * step)); });
}

void Rasterizer::DrawTriangles(const Image* texture, bool smooth, BlendMode blend,
                               std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (!_target || _clip.w <= 0 || _clip.h <= 0) return;
    if (texture && texture->empty()) return;
    const Source source{texture, smooth, blend};
    const int n = static_cast<int>(vertices.size());
    auto valid = [n](int i) { return i >= 0 && i < n; };
    std::size_t i = 0;
    while (i + 3 <= indices.size()) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (!valid(a) || !valid(b) || !valid(c)) {
            i += 3;
            continue;
        }
        // A quad as AddQuad lays it out: (a, a+1, a+2), (a, a+2, a+3).
        if (i + 6 <= indices.size() && b == a + 1 && c == a + 2 && indices[i + 3] == a &&
            indices[i + 4] == a + 2 && indices[i + 5] == a + 3 && valid(a + 3)) {
            const SDL_Vertex* corners[4] = {&vertices[a], &vertices[a + 1], &vertices[a + 2],
                                            &vertices[a + 3]};
            DrawShape(source, corners, 4);
            i += 6;
            continue;
        }
        const SDL_Vertex* corners[3] = {&vertices[a], &vertices[b], &vertices[c]};
        DrawShape(source, corners, 3);
        i += 3;
    }
}

void Rasterizer::DrawShape(const Source& source, const SDL_Vertex* const* corners, int count) {
    if (_deferred && _mark == 0) {
        float yMin = corners[0]->position.y, yMax = yMin;
        for (int i = 1; i < count; ++i) {
            yMin = std::min(yMin, corners[i]->position.y);
            yMax = std::max(yMax, corners[i]->position.y);
        }
        const int top = std::max(_clip.y, FirstOf(yMin));
        const int bottom = std::min(_clip.y + _clip.h, CeilInt(yMax - 0.5));
        if (bottom <= top) return;  // covers no row
        Shape& shape = _waiting.emplace_back();
        shape.source = source;
        shape.clip = _clip;
        shape.top = top;
        shape.bottom = bottom;
        shape.count = count;
        for (int i = 0; i < count; ++i) shape.corners[i] = *corners[i];
        return;
    }
    if (count == 4 && UprightQuad(source, corners)) return;
    Polygon(source, corners, count);
}

void Rasterizer::SetDeferred(bool deferred) {
    if (!deferred) Flush();
    _deferred = deferred;
}

void Rasterizer::SetBands(int bands, WorkerPool* pool) {
    _bands = std::max(1, bands);
    _pool = pool;
}

void Rasterizer::Flush() {
    if (_waiting.empty() || !_target) {
        _waiting.clear();
        return;
    }
    const int height = _target->height();
    // Bands of whole rows of tiles, so that each tile is marked by one band alone, just as
    // when the target is drawn at once.
    const int rows = std::max(kTile, ((height + _bands - 1) / _bands + kTile - 1) & ~(kTile - 1));
    const int bands = (height + rows - 1) / rows;
    if (bands <= 1) {
        DrawWaiting(_waiting, 0, height);
    } else {
        // One rasterizer per thread (this one for the caller's), each drawing whichever
        // bands it is handed.
        // (Any of the pool's threads may take a part, however few the parts.)
        const int threads = _pool ? _pool->size() : 1;
        while (static_cast<int>(_helpers.size()) < threads - 1)
            _helpers.push_back(std::make_unique<Rasterizer>(_path));
        const auto raster = [&](int thread) -> Rasterizer& {
            return thread == 0 ? *this : *_helpers[thread - 1];
        };
        for (int t = 1; t < threads; ++t) raster(t).SetTarget(_target);
        if (threads > 1) {
            // Every band's opaque texels first, each region found by one thread alone (the
            // regions shared out by their hash), then shared by all while they draw.
            _pool->Run(threads, [&](int part, int thread) {
                Rasterizer& r = raster(thread);
                Region region;
                for (const Shape& shape : _waiting) {
                    const SDL_Vertex* corners[4] = {&shape.corners[0], &shape.corners[1],
                                                    &shape.corners[2], &shape.corners[3]};
                    if (OpaqueRegion(shape.source, corners, shape.count, region) ==
                            Opacity::Region &&
                        static_cast<int>(RegionHash()(region) % threads) == part)
                        r.BlockOf(region);
                }
            });
            for (int t = 0; t < threads; ++t) {
                _sharedBlocks.merge(raster(t)._opaque);
                raster(t)._opaque.clear();
                raster(t)._shared = &_sharedBlocks;
            }
        }
        const auto band = [&](int b, int thread) {
            raster(thread).DrawWaiting(_waiting, b * rows, std::min(height, (b + 1) * rows));
        };
        if (threads > 1) {
            _pool->Run(bands, band);
        } else {
            for (int b = 0; b < bands; ++b) band(b, 0);
        }
        for (int t = 0; t < threads; ++t) {
            raster(t)._opaque.clear();
            raster(t)._shared = nullptr;
        }
        _sharedBlocks.clear();
    }
    _waiting.clear();
    _opaque.clear();
}

void Rasterizer::DrawWaiting(const std::vector<Shape>& shapes, int top, int bottom) {
    _tileColumns = (_target->width() + kTile - 1) >> kTileShift;
    const std::size_t tiles =
        static_cast<std::size_t>(_tileColumns) * ((_target->height() + kTile - 1) >> kTileShift);
    // Marks of earlier flushes are all below this one's, so they never hide a pixel; only
    // before the marks would wrap round do the tiles start again.
    const std::uint32_t count = static_cast<std::uint32_t>(shapes.size());
    if (_tiles.size() < tiles || _firstMark > 0xFFFFFFFFu - count - 1) {
        _tiles.assign(std::max(_tiles.size(), tiles), 0);
        _firstMark = 1;
    }
    const SDL_Rect clip = _clip;
    _marked = false;
    // First each shape marks the pixels it paints opaquely (a later shape's mark replaces an
    // earlier one's), then each paints only where no later shape's mark lies.
    for (Pass pass : {Pass::Mark, Pass::Paint}) {
        _pass = pass;
        for (std::uint32_t k = 0; k < count; ++k) {
            const Shape& shape = shapes[k];
            if (shape.bottom <= top || shape.top >= bottom) continue;
            _mark = _firstMark + k;
            // The shape's clip, cut to the band.
            const int y0 = std::max(shape.clip.y, top);
            const int y1 = std::min(shape.clip.y + shape.clip.h, bottom);
            _clip = {shape.clip.x, y0, shape.clip.w, y1 - y0};
            const SDL_Vertex* corners[4] = {&shape.corners[0], &shape.corners[1], &shape.corners[2],
                                            &shape.corners[3]};
            DrawShape(shape.source, corners, shape.count);
        }
    }
    _firstMark += count;
    _mark = 0;
    _pass = Pass::Paint;
    _clip = clip;
}

Rasterizer::Opacity Rasterizer::OpaqueRegion(const Source& source, const SDL_Vertex* const* corners,
                                             int count, Region& region) {
    if (source.blend != BlendMode::Alpha || corners[0]->color.a != 255) return Opacity::None;
    for (int i = 1; i < count; ++i)
        if (!SameColour(corners[i]->color, corners[0]->color)) return Opacity::None;
    if (!source.image) return Opacity::All;  // one opaque colour
    const Image& image = *source.image;
    const int w = image.width(), h = image.height();
    // (Larger textures would overflow the 16.16 comparisons.)
    if (w < 2 || h < 2 || w >= (1 << 14) || h >= (1 << 14)) return Opacity::None;
    // The texels under the shape's texture coordinates.
    float u0 = corners[0]->tex_coord.x, u1 = u0, v0 = corners[0]->tex_coord.y, v1 = v0;
    for (int i = 1; i < count; ++i) {
        u0 = std::min(u0, corners[i]->tex_coord.x);
        u1 = std::max(u1, corners[i]->tex_coord.x);
        v0 = std::min(v0, corners[i]->tex_coord.y);
        v1 = std::max(v1, corners[i]->tex_coord.y);
    }
    auto texel = [](float t, int size) {
        return static_cast<int>(std::clamp(std::floor(t * size), 0.0f, float(size - 1)));
    };
    const int tx0 = texel(u0, w), ty0 = texel(v0, h);
    region = {&image, tx0, ty0, texel(u1, w) + 1 - tx0, texel(v1, h) + 1 - ty0};
    return Opacity::Region;
}

const Rasterizer::OpaqueBlock& Rasterizer::BlockOf(const Region& region) {
    if (_shared) {
        const auto found = _shared->find(region);
        if (found != _shared->end()) return found->second;
    }
    auto [known, added] = _opaque.try_emplace(region);
    OpaqueBlock& block = known->second;
    if (added) {
        FindOpaqueBlock(*region.image, region.x, region.x + region.w, region.y, region.y + region.h,
                        block.x0, block.x1, block.y0, block.y1);
    }
    return block;
}

bool Rasterizer::OpaqueTexels(const Source& source, const SDL_Vertex* const* corners, int count,
                              int& x0, int& x1, int& y0, int& y1) {
    Region region;
    switch (OpaqueRegion(source, corners, count, region)) {
        case Opacity::None:
            return false;
        case Opacity::All:
            x0 = y0 = -(1 << 20);
            x1 = y1 = 1 << 20;
            return true;
        case Opacity::Region:
            break;
    }
    const OpaqueBlock& block = BlockOf(region);
    x0 = block.x0;
    x1 = block.x1;
    y0 = block.y0;
    y1 = block.y1;
    return x1 > x0 && y1 > y0;
}

std::size_t Rasterizer::RegionHash::operator()(const Region& r) const {
    std::size_t h = std::hash<const void*>()(r.image);
    for (int v : {r.x, r.y, r.w, r.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

// The screen-to-texture map of a shape from three of its corners: texture coordinate (in
// texels) and colour as affine functions of the target position.
namespace {
struct Affine {
    double x0, y0;  // the reference point
    double v0[6];   // u, v, r, g, b, a there
    double dx[6], dy[6];

    bool Solve(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double tw,
               double th) {
        const double e1x = b.position.x - a.position.x, e1y = b.position.y - a.position.y;
        const double e2x = c.position.x - a.position.x, e2y = c.position.y - a.position.y;
        const double det = e1x * e2y - e2x * e1y;
        if (std::abs(det) < 1e-9) return false;
        auto values = [&](const SDL_Vertex& v, double* out) {
            out[0] = v.tex_coord.x * tw;
            out[1] = v.tex_coord.y * th;
            out[2] = v.color.r;
            out[3] = v.color.g;
            out[4] = v.color.b;
            out[5] = v.color.a;
        };
        double va[6], vb[6], vc[6];
        values(a, va);
        values(b, vb);
        values(c, vc);
        x0 = a.position.x;
        y0 = a.position.y;
        for (int k = 0; k < 6; ++k) {
            const double d1 = vb[k] - va[k], d2 = vc[k] - va[k];
            v0[k] = va[k];
            dx[k] = (d1 * e2y - d2 * e1y) / det;
            dy[k] = (d2 * e1x - d1 * e2x) / det;
        }
        return true;
    }
    double At(int k, double x, double y) const {
        return v0[k] + dx[k] * (x - x0) + dy[k] * (y - y0);
    }
};
}  // namespace

void Rasterizer::Polygon(const Source& source, const SDL_Vertex* const* corners, int count) {
    const double tw = source.image ? source.image->width() : 1;
    const double th = source.image ? source.image->height() : 1;
    Affine map;
    if (!map.Solve(*corners[0], *corners[1], *corners[2], tw, th)) {
        if (count == 4) {  // the first three in a line: try the other half
            const SDL_Vertex* rest[3] = {corners[0], corners[2], corners[3]};
            Polygon(source, rest, 3);
        }
        return;
    }
    if (count == 4) {
        // One map serves the whole quad only when the fourth corner follows it (a
        // parallelogram, as every sprite quad is); otherwise each half has its own.
        const SDL_Vertex& d = *corners[3];
        bool follows = true;
        double expect[6] = {d.tex_coord.x * tw, d.tex_coord.y * th, double(d.color.r),
                            double(d.color.g),  double(d.color.b),  double(d.color.a)};
        for (int k = 0; k < 6 && follows; ++k) {
            const double tolerance = k < 2 ? 0.01 : 0.5;
            follows = std::abs(map.At(k, d.position.x, d.position.y) - expect[k]) <= tolerance;
        }
        if (!follows) {
            const SDL_Vertex* first[3] = {corners[0], corners[1], corners[2]};
            const SDL_Vertex* second[3] = {corners[0], corners[2], corners[3]};
            Polygon(source, first, 3);
            Polygon(source, second, 3);
            return;
        }
    }
    bool flat = true;  // one colour over the whole shape
    for (int i = 1; i < count; ++i) flat = flat && SameColour(corners[i]->color, corners[0]->color);
    int opaqueX0 = 0, opaqueX1 = 0, opaqueY0 = 0, opaqueY1 = 0;
    const bool marking = _pass == Pass::Mark;
    if (marking && !OpaqueTexels(source, corners, count, opaqueX0, opaqueX1, opaqueY0, opaqueY1))
        return;

    float yMin = corners[0]->position.y, yMax = yMin;
    for (int i = 1; i < count; ++i) {
        yMin = std::min(yMin, corners[i]->position.y);
        yMax = std::max(yMax, corners[i]->position.y);
    }
    const int rowTop = FirstOf(yMin);
    const int rowFrom = std::max(_clip.y, rowTop);
    const int rowTo = std::min(_clip.y + _clip.h, CeilInt(yMax - 0.5));
    Pixel* pixels = reinterpret_cast<Pixel*>(_target->data());
    const Rgba colour = ToRgba(corners[0]->color);
    // The edges as lines x = x0 + (y - y0) * slope over [y0, y1), each taken top down so
    // that an edge shared with a neighbouring shape gives the same x on both sides.
    struct Edge {
        double y0, y1, x0, slope;
    };
    Edge edges[4];
    int edgeCount = 0;
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint* p = &corners[i]->position;
        const SDL_FPoint* q = &corners[(i + 1) % count]->position;
        if (p->y > q->y) std::swap(p, q);
        if (!(p->y < q->y)) continue;
        edges[edgeCount++] = {p->y, q->y, p->x, (double(q->x) - p->x) / (double(q->y) - p->y)};
    }
    const int rowOffset = _target->width();
    const Kernels& kernels = KernelsFor(_path);
    const double dudx = map.dx[0], dvdx = map.dx[1];
    const int dtx = ToFixed(dudx), dty = ToFixed(dvdx);
    // Each row's first texture position steps from the shape's own top left in 32.32 fixed
    // point (not from the clip's), so that a clip cutting the shape moves no texel.
    float xMin = corners[0]->position.x;
    for (int i = 1; i < count; ++i) xMin = std::min(xMin, corners[i]->position.x);
    const int xRef = FirstOf(xMin);
    const std::int64_t stepU = FixedSteps(dudx), stepV = FixedSteps(dvdx);
    const std::int64_t downU = FixedSteps(map.dy[0]), downV = FixedSteps(map.dy[1]);
    const std::int64_t startU = FixedPosition(map.At(0, xRef + 0.5, rowTop + 0.5) - 0.5);
    const std::int64_t startV = FixedPosition(map.At(1, xRef + 0.5, rowTop + 0.5) - 0.5);
    // Rows go to the kernels in groups, so that what stays the same over a shape is set up
    // once per group.
    constexpr int kGroup = 64;
    Span group[kGroup];
    int queued = 0;
    SDL_Point origins[kGroup];  // each row's first pixel
    std::uint32_t* const tiles = _mark && _marked ? _tiles.data() : nullptr;
    Band band;
    auto flushGroup = [&] {
        if (marking)
            MarkRows(group, origins, queued, band, _tiles.data(), _tileColumns, _mark, opaqueX0,
                     opaqueX1, opaqueY0, opaqueY1);
        else
            PaintRows(kernels, group, origins, queued, tiles, _tileColumns, _mark, source.image,
                      source.smooth, colour, source.blend);
        queued = 0;
    };
    for (int y = rowFrom; y < rowTo; ++y) {
        const double yc = y + 0.5;
        double left = 1e30, right = -1e30;
        for (int i = 0; i < edgeCount; ++i) {
            const Edge& e = edges[i];
            const bool crosses = e.y0 <= yc && yc < e.y1;
            const double x = e.x0 + (yc - e.y0) * e.slope;
            left = crosses && x < left ? x : left;
            right = crosses && x > right ? x : right;
        }
        if (right < left) continue;
        const int first = CeilInt(left - 0.5);  // the row's own first pixel
        const int x0 = std::max(_clip.x, first);
        const int x1 = std::min(_clip.x + _clip.w, CeilInt(right - 0.5));
        if (x1 <= x0) continue;
        const double xc = x0 + 0.5;
        // The kernels step along the row in 16.16 from its own first pixel (however far a
        // clip cuts it), so that the texels it takes do not depend on the clip. (A row that
        // starts very far left steps from nearer, beyond where 16.16 reaches.)
        const int from = std::max(first, x0 - kFarthestRowStep);
        const std::int64_t across = from - xRef, down = y - rowTop;
        const int tx = FromSteps(Advance(Advance(startU, across, stepU), down, downU));
        const int ty = FromSteps(Advance(Advance(startV, across, stepV), down, downV));
        const Span span{pixels + y * rowOffset + x0,  x1 - x0, StepFrom(tx, x0 - from, dtx),
                        StepFrom(ty, x0 - from, dty), dtx,     dty};
        if (!flat) {
            // Colours change across the shape (trails fading out): pixel by pixel. (Such
            // shapes mark nothing.)
            const std::uint32_t* row = tiles ? TileRow(y) : nullptr;  // (marked ones)
            for (int i = 0; i < span.count; ++i) {
                if (row && row[(x0 + i) >> kTileShift] > _mark) continue;
                const double x = xc + i;
                auto channel = [&](int k) {
                    return std::clamp(static_cast<int>(std::lround(map.At(k, x, yc))), 0, 255);
                };
                Span one{span.dst + i, 1, span.tx + span.dtx * i, span.ty + span.dty * i, 0, 0};
                SpanScalar(one, source.image, source.smooth,
                           {channel(2), channel(3), channel(4), channel(5)}, source.blend);
            }
            continue;
        }
        origins[queued] = {x0, y};
        group[queued++] = span;
        if (queued == kGroup) flushGroup();
    }
    if (queued > 0) flushGroup();
    _marked = _marked || band.marked;
}

bool Rasterizer::UprightQuad(const Source& source, const SDL_Vertex* const* c) {
    const Image* image = source.image;
    if (!image || !source.smooth || image->width() < 2 || image->height() < 2) return false;
    constexpr float kEps = 0.01f;
    const SDL_FPoint &p0 = c[0]->position, &p1 = c[1]->position, &p2 = c[2]->position,
                     &p3 = c[3]->position;
    // Level bottom and top, upright sides.
    if (std::abs(p0.y - p1.y) > kEps || std::abs(p2.y - p3.y) > kEps ||
        std::abs(p1.x - p2.x) > kEps || std::abs(p0.x - p3.x) > kEps)
        return false;
    // The picture upright too: u along the bottom, v up the side.
    const SDL_FPoint &t0 = c[0]->tex_coord, &t1 = c[1]->tex_coord, &t2 = c[2]->tex_coord,
                     &t3 = c[3]->tex_coord;
    if (std::abs(t0.y - t1.y) > 1e-6f || std::abs(t2.y - t3.y) > 1e-6f ||
        std::abs(t1.x - t2.x) > 1e-6f || std::abs(t0.x - t3.x) > 1e-6f)
        return false;
    for (int i = 1; i < 4; ++i)
        if (!SameColour(c[i]->color, c[0]->color)) return false;
    if (std::abs(p1.x - p0.x) < kEps || std::abs(p3.y - p0.y) < kEps) return true;  // nothing

    const int w = image->width(), h = image->height();
    // Texel coordinate as a function of the target column and row.
    const double dudx = (t1.x - t0.x) * w / (p1.x - p0.x);
    const double dvdy = (t3.y - t0.y) * h / (p3.y - p0.y);
    const double xl = std::min(p0.x, p1.x), xr = std::max(p0.x, p1.x);
    const double yt = std::min(p0.y, p3.y), yb = std::max(p0.y, p3.y);
    const int left = FirstOf(xl), top = FirstOf(yt);
    const int x0 = std::max(_clip.x, left);
    const int x1 = std::min(_clip.x + _clip.w, CeilInt(xr - 0.5));
    const int y0 = std::max(_clip.y, top);
    const int y1 = std::min(_clip.y + _clip.h, CeilInt(yb - 0.5));
    if (x1 <= x0 || y1 <= y0) return true;
    int opaqueX0 = 0, opaqueX1 = 0, opaqueY0 = 0, opaqueY1 = 0;
    const bool marking = _pass == Pass::Mark;
    if (marking && !OpaqueTexels(source, c, 4, opaqueX0, opaqueX1, opaqueY0, opaqueY1)) return true;

    const int count = x1 - x0;
    // Columns and rows step in 32.32 fixed point from the centre of the quad's own first one
    // (not the clip's), so that a clip cutting the quad moves no texel.
    const std::int64_t du = FixedSteps(dudx), dv = FixedSteps(dvdy);
    std::int64_t u =
        Advance(FixedPosition(t0.x * w + (left + 0.5 - p0.x) * dudx - 0.5), x0 - left, du);
    std::int64_t v =
        Advance(FixedPosition(t0.y * h + (top + 0.5 - p0.y) * dvdy - 0.5), y0 - top, dv);
    if (marking) {
        // The columns whose texel index is opaque: one run, as the indices only grow (or
        // only shrink) across the row.
        int from = count, to = 0;
        for (int i = 0; i < count; ++i, u += du) {
            int index, weight;
            Split(FromSteps(u), w, index, weight);
            if (index >= opaqueX0 && index < opaqueX1) {
                from = std::min(from, i);
                to = i + 1;
            }
        }
        Band band;
        for (int y = y0; y < y1 && from < to; ++y, v += dv) {
            int iy, fy;
            Split(FromSteps(v), h, iy, fy);
            const bool inside = iy >= opaqueY0 && iy < opaqueY1;
            band.Add(y, x0 + from, x0 + (inside ? to : from), _tiles.data(), _tileColumns, _mark);
        }
        _marked = _marked || band.marked;
        return true;
    }
    // Per column the texel index and weight (and the weight four times over for the SIMD
    // kernels). Three more columns repeat the last, so that the kernels may always take four
    // at a time.
    _columns.resize(2 * static_cast<std::size_t>(count) + 8);
    _weights.resize(4 * static_cast<std::size_t>(count) + 16);
    // Texel centres on pixel centres across the row (a picture drawn at its own size): each
    // pixel takes one texel as it is, and rows with no vertical weight need no filtering.
    auto texelOf = [](int index, int weight) { return weight == 256 ? index + 1 : index; };
    int firstTexel = 0;
    bool aligned = true;
    for (int i = 0; i < count + 3; ++i, u += du) {
        int index, weight;
        Split(FromSteps(u), w, index, weight);
        if (i >= count) {  // the repeats
            index = _columns[2 * count - 2];
            weight = _columns[2 * count - 1];
        } else {
            if (i == 0) firstTexel = texelOf(index, weight);
            aligned = aligned && (weight == 0 || weight == 256) &&
                      texelOf(index, weight) == firstTexel + i;
        }
        _columns[2 * i] = index;
        _columns[2 * i + 1] = weight;
        std::fill_n(_weights.begin() + 4 * i, 4, static_cast<std::uint16_t>(weight));
    }
    _row.resize(4 * static_cast<std::size_t>(w) + 8);
    const Kernels& kernels = KernelsFor(_path);
    const Pixel* texels = reinterpret_cast<const Pixel*>(image->data());
    Pixel* pixels = reinterpret_cast<Pixel*>(_target->data());
    const Rgba colour = ToRgba(c[0]->color);
    for (int y = y0; y < y1; ++y, v += dv) {
        int iy, fy;
        Split(FromSteps(v), h, iy, fy);
        const Pixel* top = texels + iy * w;
        Pixel* dst = pixels + y * _target->width() + x0;
        const bool direct = aligned && (fy == 0 || fy == 256);
        const Pixel* from = texels + texelOf(iy, fy) * w + firstTexel;
        auto paint = [&](int at, int n) {
            if (direct) {
                kernels.direct(dst + at, n, from + at, colour, source.blend);
                return;
            }
            // The texture row filtered between the run's first and last texels (their
            // indices only grow or only shrink across the row).
            const int first = _columns[2 * at], last = _columns[2 * (at + n - 1)];
            kernels.vertical(top, top + w, std::min(first, last), std::max(first, last) + 1, fy,
                             _row.data());
            kernels.horizontal(dst + at, n, _columns.data() + 2 * at, _weights.data() + 4 * at,
                               _row.data(), colour, source.blend);
        };
        if (_mark && _marked)
            ForVisible(TileRow(y), x0, count, _mark, paint);
        else
            paint(0, count);
    }
    return true;
}

}  // namespace engine
