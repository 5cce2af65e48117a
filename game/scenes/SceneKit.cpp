/*
 * Creates the objects scenes are made of and sets them up in one call. The 3D helpers build on
 * child, which parents and places an object, while the interface helpers build on uiObject, which
 * applies a UiPlace to a RectTransform. The returned references let callers change what the
 * defaults here do not suit.
 */
#include "game/scenes/SceneKit.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"

namespace bendway::scenes {

using namespace engine;

// The parent is given at creation and the position set afterwards, so the position counts from the
// parent's origin.
GameObject& child(World& w, GameObject& parent, std::string name, Vec3 localPosition) {
    GameObject& g = w.createObject(std::move(name), &parent.transform());
    g.transform().setLocalPosition(localPosition);
    return g;
}

GameObject& meshChild(World& w, GameObject& parent, std::string name, Vec3 localPosition,
                      const MeshPtr& mesh, const MaterialPtr& material) {
    GameObject& g = child(w, parent, std::move(name), localPosition);
    g.addComponent<MeshRenderer>(mesh, material);
    return g;
}

TextMesh& label3d(World& w, GameObject& parent, std::string name, Vec3 localPosition, int fontSize,
                  float characterSize, Color color, std::string text) {
    GameObject& g = child(w, parent, std::move(name), localPosition);
    auto& t = g.addComponent<TextMesh>();
    t.setFontSize(fontSize);
    t.setCharacterSize(characterSize);
    t.color = color;
    t.setText(std::move(text));
    return t;
}

ParticleSystem& emitter(World& w, GameObject& parent, std::string name, Vec3 localPosition,
                        Vec3 euler, const EmitterLook& look) {
    GameObject& g = child(w, parent, std::move(name), localPosition);
    g.transform().setLocalEulerAngles(euler);
    auto& p = g.addComponent<ParticleSystem>();
    p.startColor = look.start;
    p.endColor = look.end;
    p.startSize = look.size;
    p.startLifetime = look.lifetime;
    p.emissionRate = look.rate;
    p.startSpeed = look.speed;
    p.spreadAngle = look.spread;
    p.gravity = look.gravity;
    // Caps the live particles. The default look needs about 40 x 0.6 = 24 at a time; a look whose
    // rate times lifetime exceeds 200 is cut off here.
    p.maxParticles = 200;
    return p;
}

// With the anchors on opposite corners, the size is an addition to the parent's own, so zero
// matches the parent exactly.
UiPlace filling() {
    UiPlace p;
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    p.size = {0, 0};
    return p;
}

UiPlace at(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    UiPlace p;
    p.anchorMin = p.anchorMax = anchor;
    // A negative pivot x stands for "same as the anchor", and y is not looked at. An element
    // anchored at {0, 0} then has its lower left corner placed, not its centre.
    p.pivot = pivot.x < 0 ? anchor : pivot;
    p.position = position;
    p.size = size;
    return p;
}

// A null parent makes a root object.
RectTransform& uiObject(World& w, GameObject* parent, std::string name, const UiPlace& place) {
    GameObject& g = w.createObject(std::move(name), parent ? &parent->transform() : nullptr);
    auto& r = g.addComponent<RectTransform>();
    r.setAnchors(place.anchorMin, place.anchorMax);
    r.setPivot(place.pivot);
    r.setAnchoredPosition(place.position);
    r.setSizeDelta(place.size);
    return r;
}

Text& uiText(World& w, GameObject& parent, std::string name, const UiPlace& place, std::string text,
             int fontSize, Color color, TextAnchor alignment, bool outline) {
    GameObject& g = uiObject(w, &parent, std::move(name), place).gameObject();
    auto& t = g.addComponent<Text>();
    t.setText(std::move(text));
    t.setFontSize(fontSize);
    t.setFontStyle(FontStyle::Bold);
    t.setColor(color);
    t.setAlignment(alignment);
    // Text lets the pointer through, so a caption does not take the press meant for its button.
    t.raycastTarget = false;
    if (outline) {
        auto& o = g.addComponent<Outline>();
        o.setEffectColor({0, 0, 0, 0.75f});
        o.setEffectDistance({2, -2});
    }
    return t;
}

UiImage& uiImage(World& w, GameObject& parent, std::string name, const UiPlace& place, Color color,
                 TexturePtr texture) {
    GameObject& g = uiObject(w, &parent, std::move(name), place).gameObject();
    auto& i = g.addComponent<UiImage>();
    i.setColor(color);
    // Without a texture no sprite is set and the colour alone remains.
    if (texture) i.setSprite({std::move(texture)});
    // Off by default; a shade or box that must stop presses turns it on at the call.
    i.raycastTarget = false;
    return i;
}

GameObject& canvas(World& w, std::string name, int sortOrder) {
    GameObject& g = w.createObject(std::move(name));
    g.addComponent<RectTransform>();
    g.addComponent<Canvas>().setSortOrder(sortOrder);
    return g;
}

}  // namespace bendway::scenes
