/*
 * Turns a level's data into a theme scene: a holder with the sky and the road templates, and a
 * small corner map with the course drawn on it. Registration only stores a builder for each level
 * number; the builder looks up the level and its theme when the scene is made. Road segments stay
 * templates here, and their meshes and colliders are built when a template's function runs.
 * Everything on the map is placed in waypoint units from its centre, so the one scale on the map's
 * frame fits it all into the corner.
 */
#include "game/scenes/ThemeHolderScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/TexturePainter.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "game/content/LevelData.h"
#include "game/content/art/Themes.h"
#include "game/race/MapManager.h"
#include "game/race/ThemeHolder.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TrackItems.h"

namespace bendway::scenes {

using namespace engine;

namespace {

constexpr float MAP_PIXELS = 190;  // on the 768-high reference screen
// Pixels along each side of the course texture. It is square whatever the course's proportions,
// and the RawImage stretches it back to the course's bounds.
constexpr int COURSE_IMAGE = 256;
constexpr float BORDER_DEPTH = 1;

// The course drawn as a road line into a picture covering [lo, hi] of the
// map's units (y up).
Image coursePicture(const std::vector<Vec2>& points, Vec2 lo, Vec2 hi) {
    Image img(COURSE_IMAGE, COURSE_IMAGE);
    TexturePainter p(img);
    Vec2 size = hi - lo;
    // Maps units to pixels and flips y, because picture rows run downward. With lo (-100, -50) and
    // hi (100, 50), the point (0, 50) becomes pixel (128, 0) and (0, 0) becomes (128, 128).
    // Neither side of the bounds may be zero, as both are divisors.
    auto px = [&](Vec2 v) {
        return Vec2((v.x - lo.x) / size.x * COURSE_IMAGE, (hi.y - v.y) / size.y * COURSE_IMAGE);
    };
    // The whole dark line goes down before the light one, which leaves a rim of 3 pixels on each
    // side (15 against 9). Drawing both per segment would lay dark ends over the light road at
    // every joint.
    for (int pass = 0; pass < 2; ++pass) {
        float thick = pass == 0 ? 15.0f : 9.0f;
        Color c = pass == 0 ? Color{0.08f, 0.08f, 0.1f, 0.9f} : Color{0.85f, 0.85f, 0.88f, 1};
        for (size_t i = 0; i < points.size(); ++i) {
            // The modulo joins the last point to the first and closes the loop. The circle at each
            // point rounds the corner where two segments meet.
            Vec2 a = px(points[i]), b = px(points[(i + 1) % points.size()]);
            p.line(a.x, a.y, b.x, b.y, thick, c);
            p.circle(a.x, a.y, thick / 2, c);
        }
    }
    return img;
}

Image arrowPicture() {
    Image img(32, 32);
    // Points along +x, the heading the map gives at rotation 0.
    TexturePainter(img).polygon({{30, 16}, {4, 3}, {10, 16}, {4, 29}}, {1, 0.85f, 0.1f, 1});
    return img;
}

Image startFlag() {
    Image img(16, 16);
    TexturePainter(img).checker({1, 1, 1, 1}, {0.1f, 0.1f, 0.1f, 1}, 4);
    return img;
}

void buildTrackMap(World& w, const LevelData& level) {
    const auto& pts = level.waypoints;
    float extent = 10;
    // The reach is measured from the origin, not from the course's own middle, so that the origin
    // stays at the map's centre. A farthest coordinate of 178 gives a side of 2 * 178 + 24 = 380
    // and a scale of 190 / 380 = 0.5. The floor of 10 keeps the side at 44 or more, even without
    // waypoints.
    for (Vec2 v : pts) extent = std::max({extent, std::abs(v.x), std::abs(v.y)});
    float side = 2 * extent + 24;

    GameObject& mapCanvas = canvas(w, "MapCanvas", 5);
    // The map's own units are the waypoints' pixels; its scale fits them into the corner.
    RectTransform& frame = uiObject(w, &mapCanvas, "TrackMap", at({0, 1}, {14, -14}, {side, side}));
    frame.gameObject().transform().setLocalScale(Vec3(MAP_PIXELS / side, MAP_PIXELS / side, 1));
    GameObject& g = frame.gameObject();
    auto& map = g.addComponent<MapManager>();
    map.trackLength = level.trackLength;
    map.levelPlayerSpeed = level.levelPlayerSpeed;
    map.laps = level.laps;
    map.smashCount = level.smashCount;
    map.smashColor = level.smashColor;
    map.policeModeTotalOpponents = level.policeModeTotalOpponents;
    // Names that match no known set give an empty template, which tests false and is left out.
    for (const std::string& name : level.coinSets)
        if (Template t = pickUpSetTemplate(name)) map.coinSets.push_back(std::move(t));
    auto& back = g.addComponent<UiImage>();
    back.setSprite({discTexture()});
    back.setColor({0.05f, 0.08f, 0.12f, 0.55f});
    back.raycastTarget = false;

    // The bounds start from the first waypoint, so an empty course gets no picture.
    if (!pts.empty()) {
        Vec2 lo = pts[0], hi = pts[0];
        for (Vec2 v : pts) lo = glm::min(lo, v), hi = glm::max(hi, v);
        // The margin also makes the bounds at least 16 units wide and high, so a single point or a
        // straight course never makes coursePicture divide by zero.
        lo -= Vec2(8), hi += Vec2(8);
        auto& course = uiObject(w, &g, "Course", at({0.5f, 0.5f}, (lo + hi) * 0.5f, hi - lo))
                           .gameObject()
                           .addComponent<RawImage>();
        course.setTexture(std::make_shared<Texture>(coursePicture(pts, lo, hi)));
        course.raycastTarget = false;
    }

    RectTransform& waypoints = uiObject(w, &g, "Waypoints", filling());
    // The children keep the order of the level's waypoints and sit at their raw coordinates, so
    // MapManager gets the course through their parent.
    for (size_t i = 0; i < pts.size(); ++i)
        uiImage(w, waypoints.gameObject(), "Waypoint" + std::to_string(i),
                at({0.5f, 0.5f}, pts[i], {14, 14}), {1, 1, 1, 1},
                namedTexture("startFlag", startFlag));
    map.waypointsParent = waypoints;

    TexturePtr arrow = namedTexture("mapArrow", arrowPicture);
    Vec2 start = pts.empty() ? Vec2(0) : pts[0];
    // It starts where the player's arrow does but has no image, so it holds a position without
    // drawing anything.
    map.playerPointDummy = uiObject(w, &g, "PlayerPointDummy", at({0.5f, 0.5f}, start, {20, 20}));
    UiImage& player =
        uiImage(w, g, "PlayerPoint", at({0.5f, 0.5f}, start, {20, 20}), {1, 1, 1, 1}, arrow);
    map.playerPoint = player.gameObject().getComponent<RectTransform>();
}

// Builds one segment around its own origin. The variant counts from 0 but the name from 1, so
// variant 0 ends in "_1"; roadTemplates composes the same name and has to be changed along with
// this.
GameObject& buildRoad(World& w, int theme, int variant) {
    const art::RoadSegment& seg = art::roadSegment(theme, variant);
    GameObject& root = w.createObject(std::string("Road_") + art::themeName(theme) + "_" +
                                      std::to_string(variant + 1));
    root.setTag("Road");
    meshChild(w, root, "Asphalt", {0, 0, 0}, meshOf(seg.road),
              textured(textureOf(art::roadTexture(theme), true, true)));
    // One material for all the pieces: the back end sets it once for a run of them.
    MaterialPtr colored = vertexColored();
    for (const MeshData& piece : seg.ground)
        meshChild(w, root, "Ground", {0, 0, 0}, meshOf(piece), colored);
    for (const MeshData& piece : seg.props)
        meshChild(w, root, "Props", {0, 0, 0}, meshOf(piece), colored);
    // Its depth is the segment's length; it sits below the road so nothing
    // driving on it touches it.
    auto& box = root.addComponent<BoxCollider>(
        Vec3(0, -1.5f, 0), Vec3(2 * art::SHOULDER_OUTER, 1, art::SEGMENT_LENGTH));
    box.isTrigger = true;
    // The kerbs stop a car that leaves the road between the edge lines.
    for (float side : {-1.0f, 1.0f}) {
        // Half the border's depth plus 0.7 puts its inner face 0.7 outside the road's half width.
        // A height of 2 centred at 1 makes it stand on the road's level.
        GameObject& kerb = child(w, root, side < 0 ? "BorderLeft" : "BorderRight",
                                 {side * (art::ROAD_HALF_WIDTH + BORDER_DEPTH / 2 + 0.7f), 1, 0});
        kerb.setTag("Border");
        kerb.addComponent<BoxCollider>(Vec3(0), Vec3(BORDER_DEPTH, 2, art::SEGMENT_LENGTH))
            .isTrigger = true;
    }
    return root;
}

}  // namespace

std::vector<Template> roadTemplates(int theme) {
    std::vector<Template> out;
    // Theme and variant are captured by value, because the builders run after this loop has ended.
    for (int v = 0; v < art::SEGMENT_VARIANTS; ++v)
        out.push_back({std::string("Road_") + art::themeName(theme) + "_" + std::to_string(v + 1),
                       [theme, v](World& w) -> GameObject& { return buildRoad(w, theme, v); }});
    return out;
}

void buildThemeHolderScene(World& world, int levelNumber) {
    const LevelData& level = levelData(levelNumber);
    // A negative index falls back to theme 0, so the lookups below always get a valid lower bound.
    int theme = std::max(0, art::themeIndex(level.theme));

    auto& holder = world.createObject("ThemeHolder").addComponent<ThemeHolder>();
    holder.skyTexture = textureOf(art::skyTexture(theme), true);
    holder.skyColor = art::skyColor(theme);
    holder.roadTemplates = roadTemplates(theme);

    buildTrackMap(world, level);
}

void registerThemeHolderScenes(SceneManager& scenes) {
    // The number in the scene's name is also the one passed to levelData, so both count from 1.
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        scenes.add("ThemeHolder_" + std::to_string(n),
                   [n](World& w) { buildThemeHolderScene(w, n); });
}

}  // namespace bendway::scenes
