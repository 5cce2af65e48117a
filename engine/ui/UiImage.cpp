/*
 * Draws a sprite over the element's rectangle as one quad, or as a fan of triangles for radial
 * fills. Corners are worked out as fractions of the rectangle, and one helper turns a fraction
 * into both position and texture coordinates, so a partial fill cuts the picture instead of
 * squeezing it.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiImage::setSprite(Sprite s) {
    sprite_ = std::move(s);
    setDirty();
}

void UiImage::setFillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    setDirty();
}

void UiImage::setFillOrigin(int origin) {
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    setDirty();
}

void UiImage::setFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    setDirty();
}

void UiImage::setFillClockwise(bool on) {
    if (on == clockwise_) return;
    clockwise_ = on;
    setDirty();
}

void UiImage::populateMesh(std::vector<UiVertex>& out, const Rect& r) {
    Vec2 uvMin, uvMax;
    sprite_.uvBounds(uvMin, uvMax);
    Color32 c = vertexColor();
    // f: fraction of the rectangle, (0,0) bottom-left.
    auto vertex = [&](Vec2 f) {
        return UiVertex{r.min() + f * r.size(), uvMin + f * (uvMax - uvMin), c};
    };
    // Without a fill method the amount is ignored and the whole image is drawn.
    if (fillAmount_ <= 0 && fillMethod_ != FillMethod::None) return;
    Vec2 lo{0, 0}, hi{1, 1};
    float a = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::None:
            break;
        // An amount of 0.25 covers 0..0.25 from the left, or 0.75..1 with origin 1.
        case FillMethod::Horizontal:
            (fillOrigin_ == 1 ? lo.x : hi.x) = fillOrigin_ == 1 ? 1 - a : a;
            break;
        case FillMethod::Vertical:
            (fillOrigin_ == 1 ? lo.y : hi.y) = fillOrigin_ == 1 ? 1 - a : a;
            break;
        // Origins 0, 1, 2 and 3 start at 180, 90, 0 and 270 degrees clockwise from up.
        case FillMethod::Radial360: {
            // Sweep in the unit square around the centre, so a quarter fill
            // covers exactly one quarter of the rectangle whatever its shape.
            float start = float((6 - fillOrigin_) % 4) * 90.0f;  // degrees clockwise from up
            float sweep = a * 360.0f;
            auto point = [&](float deg) {
                float rad = (clockwise_ ? deg : -deg) * DEG2RAD + start * DEG2RAD;
                Vec2 d{std::sin(rad), std::cos(rad)};
                // Pushes the direction out from the unit circle to the square's edge; 45 degrees
                // becomes the corner (1, 1).
                d /= std::max(std::abs(d.x), std::abs(d.y));
                return vertex((d + 1.0f) * 0.5f);
            };
            std::vector<float> angles{0};
            // Corners sit at 45 degrees off each edge's middle.
            for (int k = 0; k < 8; ++k) {
                float corner = 45.0f + 90.0f * float(k);
                float rel = clockwise_ ? corner - start : start - corner;
                // Brings the angle from the start into 0..360. Starting at 270, the corner at 45
                // gives -225, then 495, then 135.
                rel = std::fmod(rel + 720.0f, 360.0f);
                if (rel > 0 && rel < sweep) angles.push_back(rel);
            }
            std::sort(angles.begin(), angles.end());
            // The eight corners go round twice, so each angle can occur twice.
            angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
            // The sweep ends the fan. A quarter from the top has angles 0, 45 and 90, so two
            // triangles that bend at the corner.
            angles.push_back(sweep);
            UiVertex centre = vertex({0.5f, 0.5f});
            for (size_t i = 0; i + 1 < angles.size(); ++i) {
                out.push_back(centre);
                out.push_back(point(angles[i]));
                out.push_back(point(angles[i + 1]));
            }
            return;
        }
    }
    UiVertex q[4] = {vertex(lo), vertex({lo.x, hi.y}), vertex(hi), vertex({hi.x, lo.y})};
    addQuad(out, q);
}

}  // namespace engine
