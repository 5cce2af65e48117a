/*
 * Makes the templates for things on the road, beside it and on the map. Each template pairs a name
 * with a function that builds a new object in the world it is given, so nothing exists until that
 * function runs. Meshes and pictures drawn here are requested by name through namedMesh and
 * namedTexture, with the drawing function passed along. The road objects use trigger boxes, while
 * the label and the win effect carry a PopAndRemove with a lifetime. The ahead pointer is the
 * exception: it is built directly and not as a template.
 */
#include "game/scenes/TrackItems.h"

#include "engine/content/MeshBuilder.h"
#include "engine/content/TexturePainter.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Outline.h"
#include "game/content/LevelData.h"
#include "game/content/art/TrackFurniture.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/PopAndRemove.h"
#include "game/scenes/SceneKit.h"
#include "game/vehicles/Checkpoint.h"
#include "game/vehicles/PickUpItem.h"
#include "game/vehicles/SignBoard.h"

namespace bendway::scenes {

using namespace engine;

namespace {

// The board's faces split by the way they look: the race turns signs on the
// +x side round, so the camera sees the face that points the other way.
MeshData boardFaces(bool towardCamera) {
    const MeshData& src = art::bendSign().board;
    MeshData out;
    // The test on t + 2 leaves out an incomplete triangle at the end of the index list.
    for (size_t t = 0; t + 2 < src.indices.size(); t += 3) {
        uint32_t a = src.indices[t], b = src.indices[t + 1], c = src.indices[t + 2];
        // The cross product of two edges gives the facing, and only the sign of its z counts, so
        // it is not normalised. Corners (0, 0, 0), (0, 1, 0) and (1, 0, 0) give (0, 0, -1), which
        // looks toward the camera. A triangle with z of exactly 0 goes to the back mesh, so no
        // triangle is lost or taken twice.
        Vec3 n =
            glm::cross(src.positions[b] - src.positions[a], src.positions[c] - src.positions[a]);
        if ((n.z < 0) != towardCamera) continue;
        for (uint32_t i : {a, b, c}) {
            // The new index is the vertex count before the push below, so this line has to come
            // first. Corners are not shared: two triangles give six vertices.
            out.indices.push_back(uint32_t(out.positions.size()));
            out.positions.push_back(src.positions[i]);
            // Normals, texture coordinates and colours are copied only where the source has them,
            // since a mesh may leave such a list empty.
            if (i < src.normals.size()) out.normals.push_back(src.normals[i]);
            if (i < src.uvs.size()) out.uvs.push_back(src.uvs[i]);
            if (i < src.colors.size()) out.colors.push_back(src.colors[i]);
        }
    }
    return out;
}
// The two wrappers take no arguments so that they can be handed to namedMesh as drawing functions.
MeshData boardFront() {
    return boardFaces(true);
}
MeshData boardBack() {
    return boardFaces(false);
}

Image disc() {
    Image img(32, 32);
    TexturePainter(img).circle(16, 16, 14.5f, {1, 1, 1, 1});
    return img;
}

GameObject& pickUp(World& w, GameObject& set, art::PickUpKind kind, Vec3 at) {
    // Indexed by the kind's number, so the order must follow art::PickUpKind. The same word serves
    // as the object's name and its tag.
    static const char* const TAGS[] = {"Coin", "Fuel", "Nitro"};
    GameObject& g =
        meshChild(w, set, TAGS[int(kind)], at, meshOf(art::pickUp(kind)), vertexColored());
    g.setTag(TAGS[int(kind)]);
    g.addComponent<BoxCollider>(Vec3(0, art::PICKUP_COLLIDER_Y, 0), art::PICKUP_COLLIDER_SIZE)
        .isTrigger = true;
    return g;
}

// A white disc with a dark rim: tinted, it still stands out on the map's road.
Image rimmedDisc() {
    Image img(32, 32);
    TexturePainter p(img);
    p.circle(16, 16, 15, {0.05f, 0.05f, 0.08f, 1});
    p.circle(16, 16, 10.5f, {1, 1, 1, 1});
    return img;
}

}  // namespace

TexturePtr discTexture() {
    return namedTexture("disc", disc);
}

Template signBoardTemplate() {
    return {"SignBoard", [](World& w) -> GameObject& {
                GameObject& root = w.createObject("SignBoard");
                root.addComponent<SignBoard>();
                const art::SignModel& m = art::bendSign();
                root.addComponent<MeshRenderer>(meshOf(m.posts), vertexColored());
                // The faces are separate children because each side has a texture of its own.
                meshChild(w, root, "BoardFront", {0, 0, 0}, namedMesh("signFront", boardFront),
                          textured(textureOf(art::bendSignTexture(false))));
                meshChild(w, root, "BoardBack", {0, 0, 0}, namedMesh("signBack", boardBack),
                          textured(textureOf(art::bendSignTexture(true))));
                return root;
            }};
}

Template checkpointTemplate() {
    return {"Checkpoint", [](World& w) -> GameObject& {
                const art::CheckpointModel& m = art::checkpointGate();
                GameObject& root = w.createObject("Checkpoint");
                root.setTag("Checkpoint");
                auto& gate = root.addComponent<Checkpoint>();
                root.addComponent<MeshRenderer>(meshOf(m.frame), vertexColored());
                // The material starts red, and the gate keeps the board's renderer so that its
                // script can reach the board later.
                auto board = textured(textureOf(art::checkpointBoardTexture()));
                board->color = {1, 0.25f, 0.2f, 1};
                gate.checkpointBoard = meshChild(w, root, "Board", m.boardPosition,
                                                 meshOf(m.board), board)
                                           .getComponent<MeshRenderer>();
                root.addComponent<BoxCollider>(m.colliderCentre, m.colliderSize).isTrigger = true;
                return root;
            }};
}

Template pickUpSetTemplate(const std::string& name) {
    using K = art::PickUpKind;
    // The pattern picks the three positions and the kinds say what lies at each, in the same
    // order.
    struct Layout {
        int pattern;
        K kinds[3];
    };
    // In the order of PICK_UP_SETS.
    static const Layout LAYOUTS[std::size(PICK_UP_SETS)] = {{0, {K::Nitro, K::Nitro, K::Nitro}},
                                                            {1, {K::Fuel, K::Fuel, K::Fuel}},
                                                            {2, {K::Coin, K::Coin, K::Coin}},
                                                            {3, {K::Fuel, K::Nitro, K::Fuel}}};
    // A set's place in PICK_UP_SETS picks its row, so reordering one list without the other swaps
    // the sets' contents. Row 3, for example, puts fuel, nitro and fuel at the places of pattern
    // 3. A name added without a row still compiles, because the missing row is filled with zeros.
    // The builder copies the row and the name, so it does not depend on the caller's string.
    for (size_t k = 0; k < std::size(LAYOUTS); ++k)
        if (name == PICK_UP_SETS[k])
            return {name, [l = LAYOUTS[k], name](World& w) -> GameObject& {
                        GameObject& set = w.createObject("PickUps_" + name);
                        set.addComponent<PickUpItem>();
                        auto places = art::pickUpSetPositions(l.pattern);
                        // The pattern has to supply at least three places, as the loop reads
                        // indices 0 to 2.
                        for (int i = 0; i < 3; ++i) pickUp(w, set, l.kinds[i], places[size_t(i)]);
                        return set;
                    }};
    // The missing builder is what makes the template empty, and buildTrackMap tests for that.
    return {name, nullptr};
}

Template koLabelTemplate() {
    return {
        "KoLabel", [](World& w) -> GameObject& {
            // Wide enough for "opponent 15 knocked-out"; the race sets
            // its words and colour.
            RectTransform& r = uiObject(w, nullptr, "KoLabel", at({0.5f, 0.5f}, {0, 0}, {820, 84}));
            auto& t = r.gameObject().addComponent<Text>();
            // Room for the longest expected words is set aside up front. The sizeof counts the
            // closing zero too, so this is 24 for 23 characters.
            t.reserve(sizeof "opponent 15 knocked-out");
            t.setText("knocked-out");
            t.setFontSize(48);
            t.setFontStyle(FontStyle::Bold);
            t.setAlignment(TextAnchor::MiddleCenter);
            t.setColor({0, 1, 0, 1});
            t.raycastTarget = false;
            auto& o = r.gameObject().addComponent<Outline>();
            o.setEffectColor({0, 0, 0, 0.85f});
            o.setEffectDistance({3, -3});
            auto& pop = r.gameObject().addComponent<PopAndRemove>();
            pop.lifetime = 1.8f;
            pop.popOut = true;
            return r.gameObject();
        }};
}

Template rankLineTemplate() {
    return {
        "RankLine", [](World& w) -> GameObject& {
            RectTransform& r = uiObject(w, nullptr, "RankLine", at({0.5f, 0.5f}, {0, 0}, {14, 5}));
            // No sprite or colour is set here, so the line shows the image's defaults until its
            // user changes them.
            r.gameObject().addComponent<UiImage>().raycastTarget = false;
            return r.gameObject();
        }};
}

Template rankDotTemplate() {
    return {
        "RankDot", [](World& w) -> GameObject& {
            RectTransform& r = uiObject(w, nullptr, "RankDot", at({0.5f, 0.5f}, {0, 0}, {13, 13}));
            auto& i = r.gameObject().addComponent<UiImage>();
            i.setSprite({namedTexture("rimmedDisc", rimmedDisc)});
            // A grey start until a dot gets its own colour. The tint halves the white centre to
            // 0.5, while the rim only goes from 0.05 to 0.025 and stays dark.
            i.setColor({0.5f, 0.5f, 0.5f, 1});
            i.raycastTarget = false;
            return r.gameObject();
        }};
}

Template winEffectTemplate() {
    return {"WinEffect", [](World& w) -> GameObject& {
                GameObject& root = w.createObject("WinEffect");
                const auto& colours = art::celebrationColors();
                for (size_t i = 0; i < colours.size(); ++i) {
                    // The second colour is the first with alpha 0, so a burst fades out without
                    // changing hue.
                    EmitterLook look{colours[i], {colours[i].r, colours[i].g, colours[i].b, 0},
                                     0.35f,      1.4f,
                                     0,          9,
                                     180,        {0, -6, 0}};
                    // The emitters must not start by themselves; the burst is set on the
                    // PopAndRemove added after the loop.
                    emitter(w, root, "Burst" + std::to_string(i), {0, 0, 0}, {-90, 0, 0}, look)
                        .playOnAwake = false;
                }
                auto& pop = root.addComponent<PopAndRemove>();
                pop.popIn = false;
                pop.burst = 30;
                pop.lifetime = 2;
                return root;
            }};
}

GameObject& buildAheadPointer(World& w) {
    // A lambda without captures converts to a plain function pointer, the form namedMesh is given
    // elsewhere too. The mesh is a narrow upright with a wider bar low down, 0.5 across against
    // 0.22.
    MeshData (*make)() = [] {
        MeshData m =
            MeshBuilder::box({0, 0.5f, 0}, {0.22f, 0.5f, 0.22f}, Color32{255, 40, 30, 255});
        MeshBuilder::append(
            m, MeshBuilder::box({0, 0.15f, 0}, {0.5f, 0.2f, 0.22f}, Color32{255, 40, 30, 255}));
        return m;
    };
    GameObject& g = w.createObject("Pointer");
    g.addComponent<MeshRenderer>(namedMesh("aheadPointer", make), vertexColored(false));
    g.transform().setPosition({0, -50, 0});  // out of sight until a car is ahead
    return g;
}

}  // namespace bendway::scenes
