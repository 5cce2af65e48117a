// Small helpers the scene builders share: child objects with a mesh, 3D
// labels, particle emitters and interface elements laid out in the
// 1024 x 768 reference.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
class World;
}

namespace bendway::scenes {

engine::GameObject& child(engine::World& w, engine::GameObject& parent, std::string name,
                          engine::Vec3 localPosition = {0, 0, 0});
// A child drawing `mesh` with `material`.
engine::GameObject& meshChild(engine::World& w, engine::GameObject& parent, std::string name,
                              engine::Vec3 localPosition, const engine::MeshPtr& mesh,
                              const engine::MaterialPtr& material);

engine::TextMesh& label3d(engine::World& w, engine::GameObject& parent, std::string name,
                          engine::Vec3 localPosition, int fontSize, float characterSize,
                          engine::Color color, std::string text = {});

struct EmitterLook {
    engine::Color start, end;
    float size = 0.3f, lifetime = 0.6f, rate = 40, speed = 4, spread = 25;
    engine::Vec3 gravity{0, 0, 0};
};
// Emits along the object's forward axis, turned by `euler` degrees.
engine::ParticleSystem& emitter(engine::World& w, engine::GameObject& parent, std::string name,
                                engine::Vec3 localPosition, engine::Vec3 euler,
                                const EmitterLook& look);

// An interface element: anchors, pivot, anchored position and size in the
// parent's units.
struct UiPlace {
    engine::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    engine::Vec2 position{0, 0}, size{100, 100};
};
// Stretched over the whole parent.
UiPlace filling();
// Common anchor points.
UiPlace at(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
           engine::Vec2 pivot = {-1, -1});  // pivot defaults to the anchor
engine::RectTransform& uiObject(engine::World& w, engine::GameObject* parent, std::string name,
                                const UiPlace& place);
engine::Text& uiText(engine::World& w, engine::GameObject& parent, std::string name,
                     const UiPlace& place, std::string text, int fontSize, engine::Color color,
                     engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                     bool outline = true);
engine::UiImage& uiImage(engine::World& w, engine::GameObject& parent, std::string name,
                         const UiPlace& place, engine::Color color,
                         engine::TexturePtr texture = nullptr);
// A screen-space canvas over the whole screen.
engine::GameObject& canvas(engine::World& w, std::string name, int sortOrder);

}  // namespace bendway::scenes
