/*
 * Fills a world in two passes, 3D objects first and then the interface, and registers a "demo"
 * report that reads live counts back out. Small helpers create an object, place it and return a
 * reference, so the caller can go on adding components. The counts live in the components
 * themselves, and the report reaches them through handles looked up by object name. So the names
 * given here tie the building code to the report, and the lookups must come after both passes.
 */
#include "app/demo/DemoScene.h"

#include <string>

#include "app/demo/Bobber.h"
#include "app/demo/GateCounter.h"
#include "app/demo/Mover.h"
#include "app/demo/Pulser.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/MeshBuilder.h"
#include "engine/content/TexturePainter.h"
#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldBend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace bendway {

using namespace engine;

namespace {

// The box is centred on its object's origin and sizes are full extents, so a position passed to
// solid() is the middle of the box: 3 high at y = 1.5 stands on y = 0.
MeshPtr boxMesh(Vec3 size, Color32 colour = {255, 255, 255, 255}) {
    return std::make_shared<Mesh>(MeshBuilder::box(Vec3(0), size, colour));
}

// Mesh and material are shared pointers, so a caller can pass the same ones for many objects, as
// the road does.
GameObject& solid(World& w, const char* name, Vec3 pos, MeshPtr mesh, MaterialPtr mat, Transform* parent = nullptr) {
    auto& g = w.createObject(name, parent);
    g.transform().setPosition(pos);
    g.addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return g;
}

// One point serves as both anchors and as the pivot, so the element hangs from that corner of its
// parent and `position` is the inset from it. Anchor {0, 1} with {20, -20} puts the top left
// corner 20 right of and 20 below the parent's. With equal anchors the size delta is the size
// itself.
RectTransform& element(World& w, const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& g = w.createObject(name, &parent);
    auto& rt = g.addComponent<RectTransform>();
    rt.setAnchors(anchor, anchor);
    rt.setPivot(anchor);
    rt.setAnchoredPosition(position);
    rt.setSizeDelta(size);
    return rt;
}

// 64 pixels and a check of 8 give eight squares of eight pixels along a side. Filtering is off so
// their edges stay hard when magnified.
TexturePtr checkerTexture() {
    Image img(64, 64);
    TexturePainter(img).checker(Color::bytes(230, 120, 40), Color::bytes(250, 220, 120), 8);
    return std::make_shared<Texture>(std::move(img), TextureOptions{.filter = false});
}

void buildWorld(World& w) {
    auto& cam = w.createObject("Camera");
    cam.transform().setPosition({0, 4, -12});
    cam.transform().setLocalEulerAngles({8, 0, 0});
    auto& camera = cam.addComponent<Camera>();
    camera.backgroundColor = DEMO_SKY;
    camera.fieldOfView = 60;
    camera.farClip = 600;
    auto& bend = cam.addComponent<WorldBend>();
    // The sideways bend is read from the preferences once, while the scene is built; a later
    // change to them does not reach this camera.
    bend.horizontalAmount = w.prefs().getFloat("DemoBend", 0);
    bend.horizontalOffset = w.prefs().getFloat("DemoBendOffset", 40);
    bend.verticalAmount = 0.01f;
    cam.addComponent<AudioListener>();

    auto& sun = w.createObject("Sun");
    sun.transform().setLocalEulerAngles({50, -30, 0});
    sun.addComponent<Light>();

    // The road: boxes end to end with white lane marks, under a grass floor.
    auto road = Material::make(DEMO_ROAD, false);
    auto mark = Material::make({0.95f, 0.95f, 0.95f}, false);
    auto grass = Material::make({0.35f, 0.62f, 0.3f}, true);
    auto roadMesh = boxMesh({12, 0.2f, 10});
    auto markMesh = boxMesh({0.3f, 0.22f, 4});
    auto& roadParent = w.createObject("Road");
    // Boxes 10 long, placed 10 apart from z = -20 to 470, cover -25 to 475 without a gap.
    for (int i = 0; i < 50; ++i) {
        float z = float(i) * 10 - 20;
        solid(w, "RoadBox", {0, 0, z}, roadMesh, road, &roadParent.transform());
        // The mark's top is at 0.01 + 0.11 = 0.12 and the road's at 0.1. Level tops would flicker
        // against each other.
        solid(w, "Mark", {0, 0.01f, z}, markMesh, mark, &roadParent.transform());
    }
    // The grass top is at -0.2, below the road's underside at -0.1, and it runs from z = -30 to
    // 490, past both ends of the road.
    solid(w, "Grass", {0, -0.3f, 230}, boxMesh({400, 0.2f, 520}), grass);

    // Lit and textured things by the roadside.
    auto checker = Material::make({1, 1, 1}, true, checkerTexture());
    auto stone = Material::make({0.6f, 0.6f, 0.68f}, true);
    for (int i = 0; i < 10; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        // Crates 0, 3, 6 and 9 are stone and the other six checkered; even ones stand on the left,
        // odd ones on the right.
        auto& crate = solid(w, "Crate", {side * 10, 1.5f, float(i) * 25 + 5}, boxMesh({3, 3, 3}), i % 3 ? checker : stone);
        crate.transform().setLocalEulerAngles({0, float(i) * 17, 0});
    }
    auto& bobber = solid(w, "Bobber", {-4, 3, 25}, boxMesh({2, 2, 2}), checker);
    bobber.addComponent<Bobber>();

    // Cars that move along the road; one gate counts them through.
    auto carPaint = Material::make({0.85f, 0.15f, 0.2f}, true);
    auto& movers = w.createObject("Movers");
    for (int i = 0; i < 8; ++i) {
        // Being children of "Movers" is what puts the cars in the report, which walks that
        // object's children.
        auto& m = solid(w, ("Mover" + std::to_string(i)).c_str(), {0, 0.8f, float(i) * 5}, boxMesh({1.8f, 1.2f, 3.6f}),
                        carPaint, &movers.transform());
        // Speeds run from 0.25 to 0.6 units a step, so the cars spread out and reach the gate at
        // different times.
        m.addComponent<Mover>().speed = 0.25f + 0.05f * float(i);
        m.addComponent<BoxCollider>(Vec3(0), Vec3(1.8f, 1.2f, 3.6f));
    }
    auto& gate = w.createObject("Gate");
    gate.transform().setPosition({0, 1, 120});
    // The box is 14 wide, more than a car's weave of 2 to each side plus its half width of 0.9, so
    // no car can pass beside it. Along z, car and gate overlap for 1 + 3.6 = 4.6 units, over seven
    // steps even at 0.6 a step, so none can jump through between two steps.
    auto& gateBox = gate.addComponent<BoxCollider>(Vec3(0), Vec3(14, 4, 1));
    // GateCounter counts trigger events, so the gate has to be a trigger and not a solid box.
    gateBox.isTrigger = true;
    gate.addComponent<GateCounter>();
    // Only for show: it has no collider, and its underside at 4.7 is above the top of the gate's
    // box at 3.
    solid(w, "GateBeam", {0, 5, 120}, boxMesh({14, 0.6f, 0.6f}), stone);

    auto& fountain = w.createObject("Fountain");
    fountain.transform().setPosition({6, 0.5f, 30});
    fountain.transform().setLocalEulerAngles({-90, 0, 0});
    auto& particles = fountain.addComponent<ParticleSystem>();
    particles.startSpeed = 6;
    particles.startSize = 0.4f;
    particles.emissionRate = 40;
    particles.startColor = {1, 0.9f, 0.3f, 1};
    // The end colour has alpha 0, so particles fade away instead of popping out.
    particles.endColor = {1, 0.3f, 0.1f, 0};
    particles.gravity = {0, -6, 0};

    auto& label = w.createObject("Label");
    label.transform().setPosition({0, 7, 40});
    auto& text = label.addComponent<TextMesh>();
    text.setText("BENDWAY");
    text.setFontSize(48);
    text.setCharacterSize(1);
    text.color = {1, 1, 0.2f, 1};

    w.createObject("Pulser").addComponent<Pulser>();
}

// A component of the button's object, so that the report can find the count by the object's name.
struct ClickCounter : Behaviour {
    int clicks = 0;
};

void buildInterface(World& w) {
    auto& canvasObject = w.createObject("Canvas");
    canvasObject.addComponent<Canvas>();
    Transform& canvas = canvasObject.transform();

    auto& title = element(w, "Title", canvas, {0, 1}, {20, -20}, {420, 60});
    auto& titleText = title.gameObject().addComponent<Text>();
    titleText.setText("Bendway engine demo");
    titleText.setFontSize(36);
    titleText.setFontStyle(FontStyle::Bold);
    title.gameObject().addComponent<Outline>();

    auto& panel = element(w, "GradientPanel", canvas, {1, 1}, {-20, -20}, {220, 80});
    panel.gameObject().addComponent<UiImage>();
    auto& gradient = panel.gameObject().addComponent<Gradient>();
    gradient.setTopColor({192, 0, 0, 255});
    gradient.setBottomColor({64, 0, 0, 255});
    // As large as the panel and centred on it, so the centred text sits in the middle of the
    // gradient.
    auto& caption = element(w, "GradientCaption", panel.transform(), {0.5f, 0.5f}, {0, 0}, {220, 80});
    auto& captionText = caption.gameObject().addComponent<Text>();
    captionText.setText("GRADIENT");
    captionText.setFontSize(30);
    captionText.setFontStyle(FontStyle::Bold);
    captionText.setAlignment(TextAnchor::MiddleCenter);

    auto& barBack = element(w, "FuelBack", canvas, {0, 0}, {20, 20}, {300, 28});
    barBack.gameObject().addComponent<UiImage>().setColor({0.1f, 0.1f, 0.1f, 0.7f});
    // Same corner and size as its backing, so the unfilled part shows the dark bar: a fill of 0.6
    // covers 180 of the 300 units.
    auto& bar = element(w, "Fuel", barBack.transform(), {0, 0}, {0, 0}, {300, 28});
    auto& fill = bar.gameObject().addComponent<UiImage>();
    fill.setColor({0.2f, 0.9f, 0.3f, 1});
    fill.setFillMethod(FillMethod::Horizontal);
    fill.setFillAmount(0.6f);

    auto& buttonRect = element(w, "Button", canvas, {1, 0}, {-20, 20}, {200, 60});
    buttonRect.gameObject().addComponent<UiImage>().setColor({0.15f, 0.35f, 0.8f, 1});
    auto& counter = buttonRect.gameObject().addComponent<ClickCounter>();
    // The handler keeps a reference to the counter, so the counter must live as long as the
    // button; both belong to the same object.
    buttonRect.gameObject().addComponent<Button>().onClick = [&counter] { ++counter.clicks; };
    auto& buttonLabel = element(w, "ButtonLabel", buttonRect.transform(), {0.5f, 0.5f}, {0, 0}, {200, 60});
    auto& buttonText = buttonLabel.gameObject().addComponent<Text>();
    buttonText.setText("Press me");
    buttonText.setFontSize(24);
    buttonText.setAlignment(TextAnchor::MiddleCenter);
}

}  // namespace

void buildDemoScene(World& world) {
    buildWorld(world);
    buildInterface(world);

    // The names must match those given while building, since the results are used at once without
    // a test.
    Ref<GameObject> movers = world.find("Movers");
    Ref<Pulser> pulser = world.find("Pulser")->getComponent<Pulser>();
    Ref<GateCounter> gate = world.find("Gate")->getComponent<GateCounter>();
    Ref<Bobber> bobber = world.find("Bobber")->getComponent<Bobber>();
    Ref<ClickCounter> clicks = world.find("Button")->getComponent<ClickCounter>();
    // The handles are captured by copy because the callback runs after this function has returned.
    // Each is tested before use, as its object may be gone by then.
    world.report().add("demo", [=]() {
        Json d = Json::object();
        Json list = Json::array();
        // Without the parent object, "movers" is still written, as an empty array.
        if (movers)
            for (Transform* t : movers->transform().children()) {
                Json m = Json::object();
                m["name"] = t->gameObject().name();
                m["x"] = t->position().x;
                m["z"] = t->position().z;
                list.push(std::move(m));
            }
        d["movers"] = std::move(list);
        // -1 means the component is gone, which a count of 0 could not tell from one that never
        // fired.
        d["pulses"] = pulser ? pulser->pulses : -1;
        d["gateEnters"] = gate ? gate->enters : -1;
        d["gateExits"] = gate ? gate->exits : -1;
        d["bounces"] = bobber ? bobber->bounces : -1;
        d["clicks"] = clicks ? clicks->clicks : -1;
        return d;
    });
}

}  // namespace bendway
