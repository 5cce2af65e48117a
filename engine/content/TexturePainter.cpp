/*
 * Draws into a borrowed Image. Shapes and patterns work out how much of a pixel they cover, often
 * from a signed distance to the outline measured at the pixel centre, and pass that to blend,
 * which clips, mixes and stores. fill and the gradients write pixels directly, and noise adds
 * offsets to what is there. Each call changes the image at once, so call order is layer order. The
 * painter keeps a reference, so the image must outlive it.
 */
#include "engine/content/TexturePainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds by adding a half: std::lround is a library call and dominates whole-texture passes.
unsigned char toByte(float v) {
    return (unsigned char)(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color32 toBytes(Color c) {
    auto b = toByte;
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ uint32_t(x) * 0x85EBCA6Bu ^ uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float hash01(int32_t x, int32_t y, uint32_t seed) {
    // Keeps the top 24 bits, which a float holds exactly, so the result can reach 0 but never 1.
    return (hash3(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

}  // namespace

void TexturePainter::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    float sa = clamp01(c.a * coverage);
    if (sa <= 0) return;
    Color32& d = img.at(x, y);
    if (sa >= 1) {
        d = toBytes({c.r, c.g, c.b, 1});
        return;
    }
    float da = d.a / 255.0f;
    // Colours are stored without alpha multiplied in, so the mix is weighted by both alphas and
    // divided by the resulting one, which is above 0 because sa is. Half-covered white over opaque
    // black gives sa 0.5, k 0.5, oa 1 and a byte of 128; over a fully transparent pixel k is 0 and
    // the new colour goes in unmixed.
    float oa = sa + da * (1 - sa);
    float k = da * (1 - sa);
    auto ch = [&](float s, unsigned char dv) { return toByte((s * sa + dv / 255.0f * k) / oa); };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), toByte(oa)};
}

TexturePainter& TexturePainter::fill(Color c) {
    std::fill(img.pixels.begin(), img.pixels.end(), toBytes(c));
    return *this;
}

TexturePainter& TexturePainter::verticalGradient(Color top, Color bottom) {
    return verticalGradient({0, 0, img.width, img.height}, top, bottom);
}

TexturePainter& TexturePainter::verticalGradient(PixelRect r, Color top, Color bottom) {
    int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, img.width);
    int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, img.height);
    for (int y = y0; y < y1; ++y) {
        // Measured from the unclipped rect, so one that hangs off the image shows the matching
        // slice: with y = -2 and h = 5, image row 0 gets t = 2/4. A height of 1 would divide by
        // zero and takes the top colour.
        float t = r.h > 1 ? float(y - r.y) / (r.h - 1) : 0.0f;
        Color32 c = toBytes(lerp(top, bottom, t));
        std::fill_n(&img.at(0, y) + x0, std::max(0, x1 - x0), c);
    }
    return *this;
}

TexturePainter& TexturePainter::horizontalGradient(Color left, Color right) {
    return horizontalGradient({0, 0, img.width, img.height}, left, right);
}

TexturePainter& TexturePainter::horizontalGradient(PixelRect r, Color left, Color right) {
    int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, img.width);
    int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, img.height);
    // Returning here keeps a negative width from turning into a huge unsigned vector size.
    if (x1 <= x0) return *this;
    std::vector<Color32> row(size_t(x1 - x0));
    for (int x = x0; x < x1; ++x)
        row[size_t(x - x0)] =
            toBytes(lerp(left, right, r.w > 1 ? float(x - r.x) / (r.w - 1) : 0.0f));
    for (int y = y0; y < y1; ++y) std::copy(row.begin(), row.end(), &img.at(x0, y));
    return *this;
}

TexturePainter& TexturePainter::stripes(Color a, Color b, float width, float angleDeg) {
    width = std::max(width, 0.01f);
    float cs = std::cos(angleDeg * DEG2RAD), sn = std::sin(angleDeg * DEG2RAD);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            float t = ((x + 0.5f) * cs + (y + 0.5f) * sn) / width;
            float p = t - 2 * std::floor(t / 2);  // 0..2; band a is 0..1
            // Distance to the nearest band edge in band widths, positive in a and negative in b;
            // scaled to pixels, it gives a one-pixel ramp around the edge. At width 8 and angle 0,
            // pixel 7 has p = 0.9375 and cover 1, pixel 8 has p = 1.0625 and cover 0.
            float inside = p < 1 ? std::min(p, 1 - p) : -std::min(p - 1, 2 - p);
            float cover = clamp01(inside * width + 0.5f);
            blend(x, y, cover >= 1 ? a : cover <= 0 ? b : lerp(b, a, cover));
        }
    }
    return *this;
}

TexturePainter& TexturePainter::checker(Color a, Color b, int cell) {
    cell = std::max(cell, 1);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) blend(x, y, ((x / cell + y / cell) & 1) ? b : a);
    return *this;
}

TexturePainter& TexturePainter::rect(float x, float y, float w, float h, Color c) {
    int x0 = std::max(0, int(std::floor(x))), x1 = std::min(img.width, int(std::ceil(x + w)));
    int y0 = std::max(0, int(std::floor(y))), y1 = std::min(img.height, int(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py) {
        // Overlap of the pixel with the rect on one axis; the product of both axes is the exact
        // covered area. From 1.25 with width 2, pixels 1, 2 and 3 get 0.75, 1 and 0.25.
        float cy = clamp01(std::min(y + h, py + 1.0f) - std::max(y, float(py)));
        for (int px = x0; px < x1; ++px) {
            float cx = clamp01(std::min(x + w, px + 1.0f) - std::max(x, float(px)));
            blend(px, py, c, cx * cy);
        }
    }
    return *this;
}

TexturePainter& TexturePainter::roundedRect(float x, float y, float w, float h, float radius,
                                            Color c) {
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    float hx = w * 0.5f, hy = h * 0.5f, cx = x + hx, cy = y + hy;
    int x0 = std::max(0, int(std::floor(x))), x1 = std::min(img.width, int(std::ceil(x + w)));
    int y0 = std::max(0, int(std::floor(y))), y1 = std::min(img.height, int(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            // Measured from the inner box on whose corners the arcs are centred; d is then the
            // signed distance to the outline. For a 10 by 10 rect at the origin with radius 4,
            // pixel (0,0) has d = 4.95 - 4 and stays empty, while pixel (0,5) has d = -0.5 and is
            // full.
            float qx = std::abs(px + 0.5f - cx) - (hx - radius);
            float qy = std::abs(py + 0.5f - cy) - (hy - radius);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            blend(px, py, c, clamp01(0.5f - d));
        }
    }
    return *this;
}

TexturePainter& TexturePainter::circle(float cx, float cy, float radius, Color c) {
    return ellipse(cx, cy, radius, radius, c);
}

TexturePainter& TexturePainter::ellipse(float cx, float cy, float rx, float ry, Color c) {
    if (rx <= 0 || ry <= 0) return *this;
    int x0 = std::max(0, int(std::floor(cx - rx - 1))),
        x1 = std::min(img.width, int(std::ceil(cx + rx + 1)));
    int y0 = std::max(0, int(std::floor(cy - ry - 1))),
        y1 = std::min(img.height, int(std::ceil(cy + ry + 1)));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            float dx = px + 0.5f - cx, dy = py + 0.5f - cy;
            float d;
            if (rx == ry) {
                d = std::hypot(dx, dy) - rx;
            } else {
                // Distance estimate from the implicit function over its gradient.
                float k0 = std::hypot(dx / rx, dy / ry);
                float k1 = std::hypot(dx / (rx * rx), dy / (ry * ry));
                // k0 is 1 on the outline. With rx 10, ry 5, dx 12 and dy 0, k0 is 1.2, k1 is 0.12
                // and d is 2, the true distance. At the exact centre k1 is 0 and the smaller
                // radius stands in.
                d = k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
            }
            blend(px, py, c, clamp01(0.5f - d));
        }
    }
    return *this;
}

TexturePainter& TexturePainter::line(float ax, float ay, float bx, float by, float thickness,
                                     Color c) {
    float half = std::max(thickness, 0.0f) * 0.5f;
    int x0 = std::max(0, int(std::floor(std::min(ax, bx) - half - 1)));
    int x1 = std::min(img.width, int(std::ceil(std::max(ax, bx) + half + 1)));
    int y0 = std::max(0, int(std::floor(std::min(ay, by) - half - 1)));
    int y1 = std::min(img.height, int(std::ceil(std::max(ay, by) + half + 1)));
    Vec2 a{ax, ay}, ab{bx - ax, by - ay};
    float len2 = glm::dot(ab, ab);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            Vec2 p{px + 0.5f, py + 0.5f};
            // Clamping t to the segment rounds both ends off; when the ends coincide t is 0 and
            // the line becomes a dot.
            float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            float d = glm::length(p - (a + ab * t));
            blend(px, py, c, clamp01(half - d + 0.5f));
        }
    }
    return *this;
}

// Adds up coverage for a whole row before blending, so each pixel is blended once and a
// translucent colour does not build up across sub-lines.
TexturePainter& TexturePainter::polygon(const std::vector<Vec2>& pts, Color c) {
    if (pts.size() < 3) return *this;
    constexpr int SUB = 4;  // sub-scanlines per row; horizontal coverage is exact
    float minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(img.height, int(std::ceil(maxY)));
    std::vector<float> coverage(size_t(img.width) + 1);
    std::vector<float> xs;
    for (int py = y0; py < y1; ++py) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        int spanMin = img.width, spanMax = -1;
        for (int s = 0; s < SUB; ++s) {
            float sy = py + (s + 0.5f) / SUB;
            xs.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
                // Counting a corner that lies on the sub-line as on one side only gives an even
                // number of crossings, so they pair up below, and skips level edges, whose
                // division would be by zero.
                if ((a.y <= sy) != (b.y <= sy))
                    xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                float xa = std::clamp(xs[i], 0.0f, float(img.width));
                float xb = std::clamp(xs[i + 1], 0.0f, float(img.width));
                if (xb <= xa) continue;
                // A span ending at the right border has int(xb) equal to the width; stepping back
                // to the last pixel gives it xb - ib = 1, full cover. A span 1.25..3.5 adds 0.75,
                // 1 and 0.5 to pixels 1, 2 and 3, each divided by SUB.
                int ia = int(xa), ib = std::min(int(xb), img.width - 1);
                spanMin = std::min(spanMin, ia), spanMax = std::max(spanMax, ib);
                if (ia == ib) {
                    coverage[size_t(ia)] += (xb - xa) / SUB;
                    continue;
                }
                coverage[size_t(ia)] += (ia + 1 - xa) / SUB;
                for (int x = ia + 1; x < ib; ++x) coverage[size_t(x)] += 1.0f / SUB;
                if (ib < img.width) coverage[size_t(ib)] += (xb - ib) / SUB;
            }
        }
        for (int x = spanMin; x <= spanMax; ++x) blend(x, py, c, coverage[size_t(x)]);
    }
    return *this;
}

TexturePainter& TexturePainter::noise(uint32_t seed, float amount, float cell, bool colored) {
    cell = std::max(cell, 1.0f);
    int channels = colored ? 3 : 1;
    int w = img.width, h = img.height;
    std::vector<float> values(size_t(w) * h * channels);
    if (cell <= 1) {
        // seed * 3 + k gives each channel its own pattern, and neighbouring seeds share none: 1
        // uses 3 to 5, 2 uses 6 to 8.
        for (int k = 0; k < channels; ++k)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    values[(size_t(y) * w + x) * channels + k] = hash01(x, y, seed * 3 + k);
    } else {
        // Value noise: random values on a lattice of `cell` pixels, blended
        // with smoothstep weights; lattice and weights are worked out once.
        float inv = 1.0f / cell;
        // Each pixel reads its lattice cell and the next one, so the last index needed is int((w -
        // 1) * inv) + 1, which the + 2 covers.
        int gw = int(w * inv) + 2, gh = int(h * inv) + 2;
        std::vector<float> lattice(size_t(gw) * gh * channels);
        for (int k = 0; k < channels; ++k)
            for (int gy = 0; gy < gh; ++gy)
                for (int gx = 0; gx < gw; ++gx)
                    lattice[(size_t(gy) * gw + gx) * channels + k] = hash01(gx, gy, seed * 3 + k);
        auto weights = [&](int n, std::vector<int>& cellOf, std::vector<float>& t) {
            cellOf.resize(size_t(n)), t.resize(size_t(n));
            for (int i = 0; i < n; ++i) {
                float f = i * inv, fl = std::floor(f), u = f - fl;
                cellOf[size_t(i)] = int(fl);
                // The curve is flat at both ends, which hides creases along the lattice lines; u =
                // 0.25 gives 0.156.
                t[size_t(i)] = u * u * (3 - 2 * u);
            }
        };
        std::vector<int> cx, cy;
        std::vector<float> tx, ty;
        weights(w, cx, tx);
        weights(h, cy, ty);
        for (int y = 0; y < h; ++y) {
            const float* row0 = &lattice[size_t(cy[size_t(y)]) * gw * channels];
            const float* row1 = row0 + size_t(gw) * channels;
            float v = ty[size_t(y)];
            for (int x = 0; x < w; ++x) {
                size_t i0 = size_t(cx[size_t(x)]) * channels, i1 = i0 + channels;
                float u = tx[size_t(x)];
                for (int k = 0; k < channels; ++k) {
                    float top = row0[i0 + k] + (row0[i1 + k] - row0[i0 + k]) * u;
                    float bottom = row1[i0 + k] + (row1[i1 + k] - row1[i0 + k]) * u;
                    values[(size_t(y) * w + x) * channels + k] = top + (bottom - top) * v;
                }
            }
        }
    }
    // Maps 0..1 to -amount..amount in byte units: at 0.1 a value of 0.75 gives 38.25 - 25.5 =
    // 12.75, turning 100 into 113. Alpha is not changed.
    float scale = 2 * amount * 255.0f, offset = -amount * 255.0f;
    auto add = [](unsigned char v, float d) {
        return (unsigned char)std::clamp(int(std::floor(v + d + 0.5f)), 0, 255);
    };
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        const float* n = &values[i * channels];
        Color32& p = img.pixels[i];
        p.r = add(p.r, n[0] * scale + offset);
        p.g = add(p.g, n[colored ? 1 : 0] * scale + offset);
        p.b = add(p.b, n[colored ? 2 : 0] * scale + offset);
    }
    return *this;
}

PixelRect TexturePainter::text(const std::string& utf8, float x, float y, const TextStyle& style) {
    Font& font = Font::get(style.font, style.size);
    TextMetrics m = font.measure(utf8);
    float left = x, top = y;
    if (style.align == TextAlign::Centre) left -= m.width * 0.5f;
    if (style.align == TextAlign::Right) left -= m.width;
    if (style.vAlign == TextVAlign::Middle) top -= m.height * 0.5f;
    if (style.vAlign == TextVAlign::Baseline) top -= m.ascent;
    if (style.vAlign == TextVAlign::Bottom) top -= m.height;
    // Rounding to whole pixels maps glyph pixels one to one. Text 41 wide centred at 100 starts at
    // 79.5, so 80.
    PixelRect box{int(std::lround(left)), int(std::lround(top)), m.width, m.height};
    Image glyphs = font.render(utf8);
    for (int gy = 0; gy < glyphs.height; ++gy) {
        for (int gx = 0; gx < glyphs.width; ++gx) {
            // Only the glyph's alpha is used, as coverage for the style's colour; blend drops
            // pixels off the image, but the returned box is not clipped.
            unsigned char a = glyphs.at(gx, gy).a;
            if (a) blend(box.x + gx, box.y + gy, style.color, a / 255.0f);
        }
    }
    return box;
}

}  // namespace engine
