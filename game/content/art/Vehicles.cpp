/*
 * Builds the vehicle models out of simple shapes, with x to the right, z forward and the wheels
 * standing on y = 0. A player machine starts as a Layout, whose build function adds the bodywork
 * while the rider is posed from its hip, grip and foot points; the finished meshes are then
 * measured to place effects and labels. A rival is the player model merged into fewer meshes, and
 * traffic is built from a small table of sizes. The lookup functions clamp the index and keep each
 * model in a cache by index and detail.
 */
#include "game/content/art/Vehicles.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"
#include "game/content/art/Paints.h"

namespace bendway::art {

using engine::Axis;
using engine::Mat4;
using engine::MeshBounds;
using engine::MeshBuilder;

namespace {

const Color32 RUBBER = hex32(0x1C1C1E), RIM = hex32(0xB8BEC6), HUB = hex32(0x4A4F57);
const Color32 FRAME = hex32(0x2B2E33), STEEL = hex32(0x8E959E), CHROME = hex32(0xD5DAE0);
const Color32 SEAT = hex32(0x17171A), SUIT = hex32(0x2C3548), SUIT_DARK = hex32(0x1A2030);
const Color32 BOOT = hex32(0x121212), VISOR = hex32(0x0E1A2A), LAMP = hex32(0xFFF4C8);
// For parts whose colour comes from elsewhere: the gloves from a swatch, the handlebar and dash
// panel of a rival from the colour handed to append.
const Color32 WHITE32 = hex32(0xFFFFFF);

// Only x and z of the centre are given: a wheel's height is its radius, which sets it on the
// ground.
struct WheelSpec {
    float x, z, radius, width;
    bool front;
};

struct Layout {
    const char* name;
    std::vector<WheelSpec> wheels;
    Vec3 hip;      // where the rider sits
    Vec3 grip;     // right grip; the left one mirrors it
    Vec3 foot;     // right foot
    Vec3 exhaust;  // outlet, for the nitro flames
    Color32 helmet;
    // Adds the painted body to `body`, mudguards to `guards`, unpainted
    // frame pieces to `frame`.
    std::function<void(MeshAccumulator& body, MeshAccumulator& guards, MeshAccumulator& frame)>
        build;
};

Vec3 mirrorX(Vec3 v) {
    return {-v.x, v.y, v.z};
}

// Centred on its own origin so that it can spin about x; the caller keeps the position apart. The
// widths matter: tyre w, rim w + 0.02, hub w + 0.06, so each inner ring shows past the one around
// it instead of sharing its face.
MeshData wheelMesh(float r, float w, Detail detail) {
    MeshAccumulator m;
    m.far = detail == Detail::Far;
    m.cylinder({0, 0, 0}, r, w, 14, Axis::X, RUBBER);
    m.cylinder({0, 0, 0}, r * 0.62f, w + 0.02f, 10, Axis::X, RIM);
    // From far away the hub and the spokes are too small to see turning.
    if (m.far) return std::move(m.mesh);
    m.cylinder({0, 0, 0}, r * 0.2f, w + 0.06f, 6, Axis::X, HUB);
    // Two crossed spokes on each face so the spin shows.
    for (float side : {-1.0f, 1.0f}) {
        // The spokes end 0.025 beyond the tyre's side: over the rim at 0.01 and under the hub at
        // 0.03, which hides where the two cross. Their half length, 0.575 r, stays inside the
        // rim's 0.62 r.
        float x = side * (w * 0.5f + 0.015f);
        m.box({x, 0, 0}, {0.02f, r * 1.15f, r * 0.14f}, HUB);
        m.box({x, 0, 0}, {0.02f, r * 0.14f, r * 1.15f}, HUB);
    }
    return std::move(m.mesh);
}

// Derives the whole pose from three layout points, so a new machine needs no joint positions.
// Limbs are stretched between joints and have no fixed length: grips further away give longer
// arms.
void buildRider(const Layout& l, MeshAccumulator& rider, MeshAccumulator& helmet,
                MeshAccumulator& gloves) {
    Vec3 hip = l.hip;
    Vec3 toGrip = l.grip - hip;
    // Share of a full forward lean, by how far the grips lie ahead of the hip. Sport bike: 0.72 +
    // 0.4 = 1.12, over 1.2 is 0.93, clamped to 0.9, which puts the shoulder 0.45 above and 0.31
    // ahead of the hip.
    float reach = std::clamp(toGrip.z / 1.2f, -0.2f, 0.9f);
    Vec3 shoulder = hip + Vec3(0, 0.56f - 0.12f * reach, 0.34f * reach);
    Vec3 head = shoulder + Vec3(0, 0.27f, 0.06f + 0.04f * reach);
    rider.box(hip + Vec3(0, 0.02f, 0), {0.42f, 0.18f, 0.32f}, SUIT_DARK);
    rider.limb(hip + Vec3(0, 0.06f, 0), shoulder, 0.44f, 0.26f, SUIT);
    rider.limb(shoulder, head - Vec3(0, 0.1f, 0), 0.12f, 0.12f, SUIT_DARK);
    for (float s : {-1.0f, 1.0f}) {
        Vec3 sh = shoulder + Vec3(s * 0.24f, -0.02f, 0);
        Vec3 grip = s > 0 ? l.grip : mirrorX(l.grip);
        // Midway from shoulder to grip, pushed outward, down and a little back so that the arm
        // bends; the knee is likewise pushed outward, up and forward.
        Vec3 elbow = (sh + grip) * 0.5f + Vec3(s * 0.08f, -0.1f, -0.02f);
        rider.limb(sh, elbow, 0.13f, 0.13f, SUIT);
        rider.limb(elbow, grip, 0.11f, 0.11f, SUIT);
        Vec3 hipSide = hip + Vec3(s * 0.14f, 0.02f, 0);
        Vec3 foot = s > 0 ? l.foot : mirrorX(l.foot);
        Vec3 knee = (hipSide + foot) * 0.5f + Vec3(s * 0.12f, 0.16f, 0.14f);
        rider.limb(hipSide, knee, 0.17f, 0.17f, SUIT_DARK);
        rider.limb(knee, foot, 0.14f, 0.14f, SUIT_DARK);
        rider.box(foot + Vec3(0, -0.02f, 0.05f), {0.13f, 0.1f, 0.24f}, BOOT);
        gloves.box(grip, {0.12f, 0.11f, 0.13f}, WHITE32);
    }
    helmet.blob(head, {0.17f, 0.18f, 0.2f}, 10, l.helmet);
    helmet.box(head + Vec3(0, 0.01f, 0.15f), {0.24f, 0.08f, 0.07f}, VISOR);
}

// Fills one accumulator per part, then moves the meshes into the model. Whatever measures or
// changes a single part must come before its move, and the bounds of the whole vehicle after all
// the moves and the wheels.
PlayerVehicleModel buildPlayer(const Layout& l, Detail detail) {
    PlayerVehicleModel v;
    v.name = l.name;
    MeshAccumulator body, guards, frame, rider, helmet, gloves, handle, panel, pointer;
    for (MeshAccumulator* a : {&body, &guards, &frame, &rider, &helmet, &gloves, &handle, &panel})
        a->far = detail == Detail::Far;
    l.build(body, guards, frame);
    buildRider(l, rider, helmet, gloves);

    // Handlebar, risers and the dash surround.
    Vec3 gl = mirrorX(l.grip), gr = l.grip;
    handle.limb(gl, gr, 0.05f, 0.05f, WHITE32);
    Vec3 dash = Vec3(0, l.grip.y + 0.14f, l.grip.z + 0.06f);
    handle.limb((gl + gr) * 0.5f + Vec3(0, -0.2f, 0.02f), dash - Vec3(0, 0.1f, 0), 0.08f, 0.08f,
                WHITE32);
    // The border lies ahead of the panel, z 0.005 to 0.045 against -0.01 to 0.01, and is larger by
    // 0.04 at each side and 0.03 above and below, so the rider sees it as a rim.
    handle.box(dash + Vec3(0, 0, 0.025f), {0.54f, 0.29f, 0.04f}, WHITE32);

    // The width also places the pointer, a quarter of it being 0.115. At z -0.016 the needle,
    // 0.006 thick, clears the panel's rear face at -0.01 by 0.003. Its mesh reaches much further
    // up than down from its origin, which is the point it turns about.
    const Vec2 panelSize{0.46f, 0.23f};
    v.handleDetails.position = dash;
    panel.box({0, 0, 0}, {panelSize.x, panelSize.y, 0.02f}, WHITE32);
    // The dial sits on the panel's left quarter (u 0.25, v 0.5 of its rear face).
    v.speedPointer.position = dash + Vec3(-panelSize.x * 0.25f, 0, -0.016f);
    // Under a pixel once the stand-in shows: it has none.
    if (detail == Detail::Full)
        pointer.box({0, 0.035f, 0}, {0.012f, 0.085f, 0.006f}, hex32(0xFF3020));

    // Light bar on a short mast behind the rider.
    Vec3 bar = l.hip + Vec3(0, 0.62f, -0.62f);
    // Modelled around its own origin and placed by bar, which for the sport bike is y 1.72, z
    // -1.02. The halves stop 0.01 short of the middle, and the slightly thicker divider covers the
    // gap.
    MeshAccumulator lights;
    lights.limb({0, -0.55f, 0.05f}, {0, -0.05f, 0}, 0.04f, 0.04f, FRAME);
    lights.box({-0.17f, 0, 0}, {0.32f, 0.11f, 0.14f}, hex32(0xFF5A5A));
    lights.box({0.17f, 0, 0}, {0.32f, 0.11f, 0.14f}, hex32(0x5A7CFF));
    lights.box({0, 0, 0}, {0.04f, 0.12f, 0.15f}, FRAME);
    v.lightBar = {std::move(lights.mesh), bar};

    // Blades: spikes jutting out of both sides and the nose at wheel height.
    MeshBounds bb = MeshBuilder::bounds(body.mesh);
    // The half-width comes from the body just built, but is at least 0.45, so that the blades
    // start outside the bodywork. The sport bike's side fins reach 0.5 + 0.15 = 0.65; the
    // scooter's 0.43 is raised to 0.45.
    MeshAccumulator blades;
    float hx = std::max(bb.max.x, 0.45f);
    float y = 0.45f;
    for (float s : {-1.0f, 1.0f}) {
        blades.box({s * (hx + 0.04f), y, 0}, {0.08f, 0.12f, 2.2f}, STEEL);
        for (int k = -2; k <= 2; ++k) {
            Vec3 base{s * (hx + 0.06f), y, k * 0.48f};
            MeshAccumulator spike;
            // The cone grows along +y. The matrix first turns it about z, by -90 degrees on the
            // right side, which sends +y to +x, and by +90 on the left, and then moves it to its
            // base. With the factors swapped, the base would swing round the origin too.
            spike.cone({0, 0, 0}, 0.09f, 0, 0.5f, 5, CHROME);
            Mat4 t = glm::translate(Mat4(1), base) *
                     glm::rotate(Mat4(1), -s * 1.5707963f, Vec3(0, 0, 1));
            blades.add(spike.mesh, t);
        }
    }
    v.blades.mesh = std::move(blades.mesh);

    // Must precede the moves below, which take the meshes out of the accumulators. The body keeps
    // spread UVs for the livery, while guards and gloves are each given one UV and so take a
    // single colour of the texture.
    remapUvs(body.mesh, 0, 0, 1, LIVERY_V);
    flatUv(guards.mesh, BASE_SWATCH_UV);
    flatUv(gloves.mesh, ACCENT_SWATCH_UV);
    v.innerCar.mesh = std::move(frame.mesh);
    v.body.mesh = std::move(body.mesh);
    // Here tyres means the mudguards; the rolling tyres are part of the wheel meshes in v.wheels.
    v.tyres.mesh = std::move(guards.mesh);
    v.handleBorder.mesh = std::move(handle.mesh);
    v.handleDetails.mesh = std::move(panel.mesh);
    v.speedPointer.mesh = std::move(pointer.mesh);
    v.gloves.mesh = std::move(gloves.mesh);
    v.riderBody.mesh = std::move(rider.mesh);
    v.helmet.mesh = std::move(helmet.mesh);

    // Ends up with the last wheel not marked front; where there are two, they share z and radius,
    // so either will do. Dust starts at rearZ - rearR, the rearmost point of that wheel: -1.4 -
    // 0.43 = -1.83 on the sport bike.
    float rearZ = 0, rearR = 0.4f;
    for (const WheelSpec& w : l.wheels) {
        v.wheels.push_back(
            {wheelMesh(w.radius, w.width, detail), {w.x, w.radius, w.z}, w.radius, w.front});
        if (!w.front) rearZ = w.z, rearR = w.radius;
    }
    MeshBounds all = MeshBuilder::bounds(assembled(v));
    v.attach.labels = {0, all.max.y + 0.7f, 0};
    v.attach.cameraParent = {0, 1.0f, 0};
    float dustX = std::max(0.35f, all.max.x * 0.6f);
    v.attach.dustRight = {dustX, 0.05f, rearZ - rearR};
    v.attach.dustLeft = {-dustX, 0.05f, rearZ - rearR};
    v.attach.leavesRight = {all.max.x + 0.1f, 0.3f, 0};
    v.attach.leavesLeft = {all.min.x - 0.1f, 0.3f, 0};
    v.attach.nitro = l.exhaust;
    return v;
}

// The position in this list is the vehicle index, so reordering it changes which machine an index
// means, for rivals too. Fork and axle ends follow the wheel's z and radius, and the exhaust point
// sits at or close behind the tail of the pipe: move them together.
std::vector<Layout> layouts() {
    std::vector<Layout> out;
    // Sport bike: low, wide fairing, rider tucked in.
    out.push_back(
        {"sportBike",
         {{0, 1.45f, 0.42f, 0.24f, true}, {0, -1.4f, 0.43f, 0.3f, false}},
         {0, 1.1f, -0.4f},
         {0.46f, 1.05f, 0.72f},
         {0.28f, 0.62f, 0.35f},
         {0.24f, 0.72f, -1.75f},
         hex32(0xF2F2F2),
         [](MeshAccumulator& b, MeshAccumulator& g, MeshAccumulator& f) {
             b.roundedBox({0, 0.86f, 0.35f}, {0.78f, 0.56f, 1.6f}, 0.22f, {});
             b.roundedBox({0, 0.84f, 1.25f}, {0.62f, 0.42f, 0.6f}, 0.18f, {});
             b.roundedBox({0, 1.02f, -1.0f}, {0.5f, 0.3f, 0.9f}, 0.12f, {});
             // These fins are the widest body shape, out to x 0.65, and so decide where the blades
             // sit.
             for (float s : {-1.0f, 1.0f}) b.box({s * 0.5f, 0.74f, 0.6f}, {0.3f, 0.08f, 0.6f}, {});
             b.box({0, 1.22f, 0.95f}, {0.5f, 0.22f, 0.06f}, hex32(0xAFCBEA));
             g.box({0, 0.9f, 1.45f}, {0.3f, 0.06f, 0.6f}, {});
             g.box({0, 0.9f, -1.35f}, {0.34f, 0.06f, 0.5f}, {});
             f.box({0, 1.02f, -0.45f}, {0.42f, 0.1f, 0.7f}, SEAT);
             f.box({0, 0.52f, 0}, {0.5f, 0.4f, 0.8f}, FRAME);
             for (float s : {-1.0f, 1.0f}) {
                 f.limb({s * 0.14f, 0.42f, 1.45f}, {s * 0.12f, 1.05f, 0.95f}, 0.06f, 0.06f, CHROME);
                 f.limb({s * 0.17f, 0.43f, -1.4f}, {s * 0.17f, 0.6f, -0.2f}, 0.06f, 0.1f, FRAME);
             }
             // 0.8 long around z -1.35 ends at -1.75, the layout's exhaust point, where the nitro
             // flame starts.
             f.cylinder({0.24f, 0.72f, -1.35f}, 0.09f, 0.8f, 8, Axis::Z, CHROME);
             f.box({0, 0.86f, 1.56f}, {0.24f, 0.1f, 0.04f}, LAMP);
         }});
    // Quad: four fat wheels, broad fenders.
    out.push_back({"quad",
                   {{-0.78f, 1.2f, 0.44f, 0.38f, true},
                    {0.78f, 1.2f, 0.44f, 0.38f, true},
                    {-0.78f, -1.2f, 0.46f, 0.42f, false},
                    {0.78f, -1.2f, 0.46f, 0.42f, false}},
                   {0, 1.12f, -0.3f},
                   {0.45f, 1.22f, 0.65f},
                   {0.42f, 0.62f, -0.1f},
                   {0.3f, 0.62f, -1.85f},
                   hex32(0xFFD23A),
                   [](MeshAccumulator& b, MeshAccumulator& g, MeshAccumulator& f) {
                       b.roundedBox({0, 0.88f, 0.2f}, {0.7f, 0.42f, 1.5f}, 0.18f, {});
                       b.roundedBox({0, 0.78f, 1.3f}, {1.0f, 0.3f, 0.7f}, 0.12f, {});
                       b.roundedBox({0, 0.82f, -1.15f}, {1.0f, 0.3f, 0.8f}, 0.12f, {});
                       // The fender undersides are at 0.93, just over the wheel tops at 0.88 in
                       // front and 0.92 behind.
                       for (float z : {1.2f, -1.2f}) {
                           g.roundedBox({-0.78f, 0.98f, z}, {0.5f, 0.1f, 1.0f}, 0.04f, {});
                           g.roundedBox({0.78f, 0.98f, z}, {0.5f, 0.1f, 1.0f}, 0.04f, {});
                       }
                       f.box({0, 1.08f, -0.35f}, {0.45f, 0.14f, 0.9f}, SEAT);
                       f.box({0, 0.5f, 0}, {0.6f, 0.3f, 2.4f}, FRAME);
                       f.limb({-0.75f, 0.45f, 1.75f}, {0.75f, 0.45f, 1.75f}, 0.1f, 0.1f, STEEL);
                       f.limb({-0.78f, 0.45f, 1.2f}, {0.78f, 0.45f, 1.2f}, 0.08f, 0.08f, FRAME);
                       f.limb({-0.78f, 0.46f, -1.2f}, {0.78f, 0.46f, -1.2f}, 0.1f, 0.1f, FRAME);
                       f.cylinder({0.3f, 0.62f, -1.45f}, 0.08f, 0.8f, 8, Axis::Z, CHROME);
                       for (float s : {-1.0f, 1.0f})
                           f.box({s * 0.25f, 0.82f, 1.66f}, {0.16f, 0.1f, 0.04f}, LAMP);
                   }});
    // Kart: low tray, side pods, the rider seated.
    out.push_back({"kart",
                   {{-0.82f, 1.25f, 0.28f, 0.26f, true},
                    {0.82f, 1.25f, 0.28f, 0.26f, true},
                    {-0.84f, -1.2f, 0.32f, 0.36f, false},
                    {0.84f, -1.2f, 0.32f, 0.36f, false}},
                   {0, 0.64f, -0.45f},
                   {0.24f, 0.92f, 0.5f},
                   {0.16f, 0.34f, 1.15f},
                   {0.45f, 0.5f, -1.75f},
                   hex32(0x3AD1FF),
                   [](MeshAccumulator& b, MeshAccumulator& g, MeshAccumulator& f) {
                       b.roundedBox({0, 0.28f, 0.1f}, {1.1f, 0.14f, 2.9f}, 0.05f, {});
                       b.roundedBox({0, 0.38f, 1.65f}, {1.1f, 0.3f, 0.6f}, 0.12f, {});
                       for (float s : {-1.0f, 1.0f})
                           b.roundedBox({s * 0.56f, 0.36f, 0.0f}, {0.3f, 0.28f, 1.3f}, 0.1f, {});
                       b.roundedBox({0, 0.36f, -1.62f}, {1.5f, 0.2f, 0.25f}, 0.08f, {});
                       for (float s : {-1.0f, 1.0f})
                           g.roundedBox({s * 0.82f, 0.6f, 1.25f}, {0.32f, 0.06f, 0.5f}, 0.02f, {});
                       f.box({0, 0.5f, -0.55f}, {0.46f, 0.3f, 0.46f}, SEAT);
                       f.box({0, 0.72f, -0.78f}, {0.46f, 0.46f, 0.1f}, SEAT);
                       f.box({0.45f, 0.5f, -1.1f}, {0.35f, 0.35f, 0.45f}, FRAME);
                       f.limb({0, 0.35f, 1.2f}, {0, 0.72f, 0.55f}, 0.05f, 0.05f, STEEL);
                       f.limb({-0.82f, 0.32f, -1.2f}, {0.82f, 0.32f, -1.2f}, 0.08f, 0.08f, FRAME);
                       f.cylinder({0.45f, 0.5f, -1.5f}, 0.07f, 0.5f, 8, Axis::Z, CHROME);
                   }});
    // Dirt bike: tall, long travel, rider standing on the pegs.
    out.push_back(
        {"dirtBike",
         {{0, 1.45f, 0.5f, 0.18f, true}, {0, -1.35f, 0.48f, 0.22f, false}},
         {0, 1.34f, -0.3f},
         {0.56f, 1.42f, 0.82f},
         {0.3f, 0.66f, -0.2f},
         {0.22f, 1.0f, -1.62f},
         hex32(0xFF6A1F),
         [](MeshAccumulator& b, MeshAccumulator& g, MeshAccumulator& f) {
             b.roundedBox({0, 1.16f, 0.3f}, {0.48f, 0.3f, 0.7f}, 0.12f, {});
             for (float s : {-1.0f, 1.0f})
                 b.roundedBox({s * 0.36f, 1.0f, 0.45f}, {0.22f, 0.4f, 0.45f}, 0.06f, {});
             b.roundedBox({0, 1.08f, -0.6f}, {0.5f, 0.28f, 0.7f}, 0.08f, {});
             b.box({0, 1.3f, 1.02f}, {0.38f, 0.32f, 0.05f}, {});
             g.box({0, 1.1f, 1.55f}, {0.24f, 0.05f, 0.8f}, {});
             g.limb({0, 1.18f, -0.85f}, {0, 1.05f, -1.6f}, 0.24f, 0.05f, {});
             f.box({0, 1.18f, -0.45f}, {0.3f, 0.08f, 1.0f}, SEAT);
             f.box({0, 0.68f, -0.05f}, {0.36f, 0.42f, 0.6f}, FRAME);
             for (float s : {-1.0f, 1.0f}) {
                 f.limb({s * 0.13f, 0.5f, 1.45f}, {s * 0.12f, 1.4f, 0.95f}, 0.07f, 0.07f, CHROME);
                 f.limb({s * 0.15f, 0.48f, -1.35f}, {s * 0.15f, 0.72f, -0.25f}, 0.06f, 0.1f, FRAME);
             }
             // A slanted limb instead of a cylinder along z; the layout's exhaust point lies 0.12
             // behind its end, at the same height.
             f.limb({0.22f, 0.6f, 0.1f}, {0.22f, 1.0f, -1.5f}, 0.1f, 0.1f, CHROME);
         }});
    // Trike: one wheel ahead, two behind under broad fenders.
    out.push_back(
        {"trike",
         {{0, 1.5f, 0.45f, 0.22f, true},
          {-0.76f, -1.2f, 0.48f, 0.36f, false},
          {0.76f, -1.2f, 0.48f, 0.36f, false}},
         {0, 1.1f, -0.35f},
         {0.44f, 1.16f, 0.7f},
         {0.3f, 0.58f, 0.15f},
         {0, 0.6f, -1.82f},
         hex32(0xE8E8E8),
         [](MeshAccumulator& b, MeshAccumulator& g, MeshAccumulator& f) {
             b.roundedBox({0, 0.9f, 0.85f}, {0.62f, 0.5f, 1.0f}, 0.2f, {});
             b.roundedBox({0, 0.82f, -1.1f}, {1.1f, 0.45f, 1.15f}, 0.18f, {});
             b.roundedBox({0, 0.8f, 0.05f}, {0.5f, 0.36f, 0.8f}, 0.12f, {});
             for (float s : {-1.0f, 1.0f})
                 g.roundedBox({s * 0.76f, 1.0f, -1.2f}, {0.48f, 0.1f, 1.0f}, 0.04f, {});
             g.box({0, 0.95f, 1.5f}, {0.3f, 0.06f, 0.6f}, {});
             f.box({0, 1.04f, -0.45f}, {0.5f, 0.12f, 0.7f}, SEAT);
             f.box({0, 0.5f, -0.2f}, {0.45f, 0.36f, 1.4f}, FRAME);
             for (float s : {-1.0f, 1.0f})
                 f.limb({s * 0.13f, 0.45f, 1.5f}, {s * 0.12f, 1.08f, 0.95f}, 0.06f, 0.06f, CHROME);
             f.limb({-0.76f, 0.48f, -1.2f}, {0.76f, 0.48f, -1.2f}, 0.09f, 0.09f, FRAME);
             f.cylinder({0, 0.6f, -1.6f}, 0.1f, 0.45f, 8, Axis::Z, CHROME);
         }});
    // Chopper: raked fork, ape bars, laid-back rider, saddlebags.
    out.push_back(
        {"chopper",
         {{0, 1.62f, 0.42f, 0.16f, true}, {0, -1.38f, 0.48f, 0.34f, false}},
         {0, 0.96f, -0.5f},
         {0.5f, 1.5f, 0.7f},
         {0.34f, 0.56f, 0.75f},
         {0.3f, 0.55f, -1.8f},
         hex32(0x222222),
         [](MeshAccumulator& b, MeshAccumulator& g, MeshAccumulator& f) {
             b.roundedBox({0, 1.02f, 0.45f}, {0.42f, 0.3f, 0.85f}, 0.14f, {});
             for (float s : {-1.0f, 1.0f})
                 b.roundedBox({s * 0.42f, 0.82f, -1.1f}, {0.26f, 0.36f, 0.62f}, 0.08f, {});
             g.roundedBox({0, 0.98f, -1.35f}, {0.42f, 0.12f, 0.9f}, 0.05f, {});
             g.box({0, 0.88f, 1.62f}, {0.22f, 0.05f, 0.5f}, {});
             f.box({0, 0.92f, -0.55f}, {0.42f, 0.1f, 0.6f}, SEAT);
             f.box({0, 1.18f, -0.86f}, {0.32f, 0.4f, 0.08f}, SEAT);
             for (float s : {-1.0f, 1.0f}) {
                 f.limb({s * 0.11f, 0.42f, 1.62f}, {s * 0.1f, 1.35f, 0.9f}, 0.06f, 0.06f, CHROME);
                 // Here s spreads the two engine cylinders both sideways and lengthwise: from a
                 // common foot their tops go to x 0.16, z 0.3 and to x -0.16, z -0.1, which forms
                 // a V.
                 f.limb({0, 0.45f, 0.1f}, {s * 0.16f, 0.92f, 0.1f + s * 0.2f}, 0.14f, 0.14f,
                        CHROME);
             }
             f.box({0, 0.45f, 0}, {0.3f, 0.24f, 0.7f}, FRAME);
             f.limb({0, 0.45f, -1.38f}, {0, 0.5f, 0}, 0.3f, 0.08f, FRAME);
             f.cylinder({0.3f, 0.55f, -1.1f}, 0.08f, 1.4f, 8, Axis::Z, CHROME);
             f.box({0, 1.2f, 1.0f}, {0.2f, 0.14f, 0.1f}, LAMP);
         }});
    // Scooter: small wheels, leg shield, step-through floor, big rear cowl.
    out.push_back({"scooter",
                   {{0, 1.5f, 0.32f, 0.18f, true}, {0, -1.45f, 0.33f, 0.22f, false}},
                   {0, 0.98f, -0.7f},
                   {0.44f, 1.22f, 0.95f},
                   {0.2f, 0.44f, 0.35f},
                   {0.26f, 0.37f, -1.9f},
                   hex32(0xFF8FC8),
                   [](MeshAccumulator& b, MeshAccumulator& g, MeshAccumulator& f) {
                       b.limb({0, 0.32f, 1.25f}, {0, 1.15f, 1.0f}, 0.7f, 0.14f, {});
                       // The top of this floor, 0.38 + 0.06 = 0.44, is the height of the layout's
                       // foot point, so the feet meet it.
                       b.roundedBox({0, 0.38f, 0.35f}, {0.56f, 0.12f, 1.5f}, 0.04f, {});
                       b.roundedBox({0, 0.7f, -1.05f}, {0.86f, 0.5f, 1.3f}, 0.22f, {});
                       b.roundedBox({0, 1.24f, 1.05f}, {0.5f, 0.2f, 0.25f}, 0.08f, {});
                       g.roundedBox({0, 0.6f, 1.5f}, {0.3f, 0.1f, 0.55f}, 0.04f, {});
                       f.box({0, 0.98f, -0.8f}, {0.5f, 0.12f, 0.8f}, SEAT);
                       f.box({0, 0.32f, -1.2f}, {0.3f, 0.22f, 0.5f}, FRAME);
                       f.limb({0, 0.32f, 1.5f}, {0, 1.02f, 1.1f}, 0.06f, 0.06f, CHROME);
                       f.cylinder({0.26f, 0.37f, -1.55f}, 0.07f, 0.6f, 8, Axis::Z, CHROME);
                       f.box({0, 1.26f, 1.2f}, {0.22f, 0.12f, 0.04f}, LAMP);
                       for (float s : {-1.0f, 1.0f})
                           f.box({s * 0.5f, 1.36f, 0.95f}, {0.14f, 0.08f, 0.03f}, CHROME);
                   }});
    // Muscle trike: two front wheels, one fat rear, blown engine up front.
    out.push_back(
        {"muscleTrike",
         {{-0.84f, 1.35f, 0.4f, 0.3f, true},
          {0.84f, 1.35f, 0.4f, 0.3f, true},
          {0, -1.35f, 0.5f, 0.5f, false}},
         {0, 1.1f, -0.6f},
         {0.42f, 1.16f, 0.32f},
         {0.34f, 0.6f, 0.4f},
         {0.42f, 0.62f, -1.9f},
         hex32(0xD0D4DA),
         [](MeshAccumulator& b, MeshAccumulator& g, MeshAccumulator& f) {
             b.roundedBox({0, 0.62f, 1.0f}, {1.2f, 0.34f, 1.4f}, 0.14f, {});
             b.roundedBox({0, 0.8f, -0.45f}, {0.8f, 0.5f, 1.4f}, 0.18f, {});
             b.roundedBox({0, 0.86f, -1.35f}, {0.7f, 0.36f, 0.6f}, 0.14f, {});
             for (float s : {-1.0f, 1.0f})
                 g.roundedBox({s * 0.84f, 0.86f, 1.35f}, {0.42f, 0.08f, 0.85f}, 0.03f, {});
             g.roundedBox({0, 1.06f, -1.35f}, {0.6f, 0.1f, 0.9f}, 0.04f, {});
             f.box({0, 1.04f, -0.7f}, {0.48f, 0.12f, 0.6f}, SEAT);
             f.box({0, 0.95f, 0.72f}, {0.5f, 0.3f, 0.55f}, CHROME);
             f.box({0, 1.15f, 0.78f}, {0.3f, 0.16f, 0.36f}, FRAME);
             f.limb({-0.84f, 0.4f, 1.35f}, {0.84f, 0.4f, 1.35f}, 0.1f, 0.1f, FRAME);
             // Two pipes, but the layout holds one exhaust point, at the end of the right one:
             // 0.42, 0.62, -1.9.
             for (float s : {-1.0f, 1.0f})
                 f.cylinder({s * 0.42f, 0.62f, -1.3f}, 0.08f, 1.2f, 8, Axis::Z, CHROME);
             for (float s : {-1.0f, 1.0f})
                 f.box({s * 0.4f, 0.66f, 1.71f}, {0.2f, 0.1f, 0.04f}, LAMP);
         }});
    return out;
}

const std::vector<Layout>& allLayouts() {
    static const std::vector<Layout> all = layouts();
    return all;
}

// Adds a copy of the part shifted to its place, so the merged mesh no longer needs the offset.
void appendPart(MeshData& out, const PartMesh& p) {
    MeshBuilder::append(out, p.mesh, glm::translate(Mat4(1), p.position));
}

// Body, mudguards and gloves share one mesh because all of them take their colour from the paint
// texture; the other parts go to details. The speed pointer, light bar and blades are left out.
OpponentModel rivalFrom(const PlayerVehicleModel& v, Color helmetTint) {
    OpponentModel o;
    o.name = v.name;
    appendPart(o.body, v.body);
    appendPart(o.body, v.tyres);
    appendPart(o.body, v.gloves);
    appendPart(o.details, v.innerCar);
    // Handlebar and panel are white in the player model, so they are given a fixed dark colour
    // here.
    MeshBuilder::append(o.details, v.handleBorder.mesh,
                        glm::translate(Mat4(1), v.handleBorder.position), hexColor(0x303338));
    MeshBuilder::append(o.details, v.handleDetails.mesh,
                        glm::translate(Mat4(1), v.handleDetails.position), hexColor(0x15171A));
    appendPart(o.details, v.riderBody);
    MeshBuilder::append(o.details, v.helmet.mesh, glm::translate(Mat4(1), v.helmet.position),
                        helmetTint);
    o.wheels = v.wheels;
    MeshBounds b = MeshBuilder::bounds(assembled(o));
    o.size = b.size();
    o.pointer = {0, b.max.y + 0.6f, 0};
    return o;
}

// The index must lie within SHAPES, which trafficVehicle ensures by clamping. The switch would
// take a larger one for a bus, but the table is read first.
OpponentModel buildTraffic(int index, Detail detail) {
    struct Shape {
        const char* name;
        Vec3 size;
        float wheelR;
        std::vector<float> axles;
    };
    static const Shape SHAPES[TRAFFIC_VEHICLE_COUNT] = {
        {"car", {1.9f, 1.45f, 4.2f}, 0.36f, {1.35f, -1.35f}},
        {"van", {2.05f, 2.3f, 5.0f}, 0.4f, {1.7f, -1.6f}},
        {"truck", {2.4f, 3.2f, 8.0f}, 0.5f, {2.9f, -1.6f, -2.8f}},
        {"bus", {2.5f, 3.1f, 11.0f}, 0.5f, {3.8f, -3.6f}}};
    const Shape& s = SHAPES[index];
    OpponentModel o;
    o.name = s.name;
    MeshAccumulator body, d;
    body.far = d.far = detail == Detail::Far;
    const Color32 GLASS = hex32(0x24344A), RED_LAMP = hex32(0xD0231E);
    // clear is the height the bodywork is built up from, 0.8 of the wheel radius, or 0.288 for the
    // car, so the upper part of each wheel lies inside the body.
    float hz = s.size.z * 0.5f, hx = s.size.x * 0.5f, clear = s.wheelR * 0.8f;
    switch (index) {
        case 0:  // car: lower body plus a cabin
            // Centre clear + 0.3 and height 0.6 put the underside at clear. The cabin starts 0.05
            // below the top of this lower body, so no gap shows between them.
            body.roundedBox({0, clear + 0.3f, 0}, {s.size.x, 0.6f, s.size.z}, 0.2f, {});
            body.roundedBox({0, clear + 0.85f, -0.2f}, {s.size.x * 0.86f, 0.6f, 2.2f}, 0.18f, {});
            d.box({0, clear + 0.88f, 0.92f}, {s.size.x * 0.78f, 0.42f, 0.04f}, GLASS);
            d.box({0, clear + 0.88f, -1.32f}, {s.size.x * 0.78f, 0.4f, 0.04f}, GLASS);
            // 0.432 of the width is just over the cabin's half-width of 0.43, so the panes stand
            // out a little from its sides.
            for (float x : {-1.0f, 1.0f})
                d.box({x * s.size.x * 0.432f, clear + 0.88f, -0.2f}, {0.04f, 0.38f, 1.8f}, GLASS);
            break;
        case 1:  // van: one tall box with a sloped nose
            body.roundedBox({0, clear + 0.95f, -0.3f}, {s.size.x, 1.9f, s.size.z - 0.6f}, 0.2f, {});
            body.roundedBox({0, clear + 0.5f, hz - 0.45f}, {s.size.x, 1.0f, 0.9f}, 0.2f, {});
            d.box({0, clear + 1.4f, hz - 0.92f}, {s.size.x * 0.84f, 0.7f, 0.04f}, GLASS);
            break;
        case 2: {  // truck: cab and a cargo box on a chassis
            // The cab is 2.2 long, so its centre 1.1 behind the nose gives z 1.8 to 4. The cargo
            // box ends at 1.4, which leaves a gap of 0.4 above the chassis.
            float cabZ = hz - 1.1f;
            body.roundedBox({0, clear + 1.15f, cabZ}, {s.size.x, 2.1f, 2.2f}, 0.2f, {});
            body.box({0, clear + 1.45f, -1.3f}, {s.size.x, 2.6f, 5.4f}, {});
            d.box({0, clear + 1.55f, hz - 0.02f}, {s.size.x * 0.8f, 0.8f, 0.04f}, GLASS);
            d.box({0, clear + 0.15f, 0}, {s.size.x * 0.7f, 0.3f, s.size.z - 0.4f}, FRAME);
            break;
        }
        default:  // bus: long box, a band of windows
            body.roundedBox({0, clear + 1.35f, 0}, {s.size.x, 2.6f, s.size.z}, 0.25f, {});
            for (float x : {-1.0f, 1.0f})
                d.box({x * (hx + 0.01f), clear + 1.85f, 0.3f}, {0.04f, 0.9f, s.size.z - 1.6f},
                      GLASS);
            d.box({0, clear + 1.7f, hz + 0.01f}, {s.size.x * 0.85f, 1.3f, 0.04f}, GLASS);
            break;
    }
    // Shared by all four shapes: the lamps stand out 0.03 past the table's length at nose and
    // tail.
    for (float x : {-1.0f, 1.0f}) {
        d.box({x * (hx - 0.3f), clear + 0.35f, hz + 0.01f}, {0.32f, 0.16f, 0.04f}, LAMP);
        d.box({x * (hx - 0.3f), clear + 0.4f, -hz - 0.01f}, {0.3f, 0.16f, 0.04f}, RED_LAMP);
    }
    remapUvs(body.mesh, 0, 0, 1, LIVERY_V);
    o.body = std::move(body.mesh);
    o.details = std::move(d.mesh);
    // Two wheels per axle, set in 0.25 from the side: for the car at x 0.7 and out to 0.85, within
    // the body's 0.95. Axles ahead of the middle count as front. The truck's three axles give it
    // six wheels.
    for (float z : s.axles)
        for (float x : {-1.0f, 1.0f})
            o.wheels.push_back(
                {wheelMesh(s.wheelR, 0.3f, detail), {x * (hx - 0.25f), s.wheelR, z}, s.wheelR,
                 z > 0});
    MeshBounds b = MeshBuilder::bounds(assembled(o));
    o.size = b.size();
    o.pointer = {0, b.max.y + 0.6f, 0};
    return o;
}

ArtCache<std::pair<int, Detail>, PlayerVehicleModel> players;
// Shared by rivals and traffic: rival keys are the plain index and traffic keys start at 100, so
// the two stay apart as long as there are no more than 100 rivals.
ArtCache<std::pair<int, Detail>, OpponentModel> opponents;

}  // namespace

// An index out of range gives the nearest machine, so -1 gives the first. The clamp also keeps the
// unchecked layout access in bounds, provided the table has at least PLAYER_VEHICLE_COUNT entries.
const PlayerVehicleModel& playerVehicle(int index, Detail detail) {
    int i = std::clamp(index, 0, PLAYER_VEHICLE_COUNT - 1);
    return players.get({i, detail}, [&] { return buildPlayer(allLayouts()[i], detail); });
}

// Made from the player model of the same index and detail, so the builder does a lookup in players
// while it fills opponents. The helmet colour is picked by index, so a further rival needs a
// further entry in HELMETS.
const OpponentModel& rivalVehicle(int index, Detail detail) {
    int i = std::clamp(index, 0, RIVAL_VEHICLE_COUNT - 1);
    return opponents.get({i, detail}, [&] {
        static const uint32_t HELMETS[RIVAL_VEHICLE_COUNT] = {
            0xE23B3B, 0x3B7BE2, 0x3BE26A, 0xE2C63B, 0xB43BE2, 0x3BE2D9, 0xF5F5F5, 0xE2853B};
        return rivalFrom(playerVehicle(i, detail), hexColor(HELMETS[i]));
    });
}

const OpponentModel& trafficVehicle(int index, Detail detail) {
    int i = std::clamp(index, 0, TRAFFIC_VEHICLE_COUNT - 1);
    return opponents.get({100 + i, detail}, [&] { return buildTraffic(i, detail); });
}

// Flattens the model into one mesh in vehicle space, each part shifted by its position and the
// wheels added unturned. The light bar and blades come in only with extras.
MeshData assembled(const PlayerVehicleModel& v, bool extras) {
    MeshData out;
    for (const PartMesh* p : {&v.innerCar, &v.body, &v.tyres, &v.handleBorder, &v.handleDetails,
                              &v.gloves, &v.riderBody, &v.helmet, &v.speedPointer})
        appendPart(out, *p);
    if (extras) {
        appendPart(out, v.lightBar);
        appendPart(out, v.blades);
    }
    for (const WheelMesh& w : v.wheels)
        MeshBuilder::append(out, w.mesh, glm::translate(Mat4(1), w.position));
    return out;
}

// Starts as a copy of the body. Body and details are already in vehicle space, so only the wheels
// need moving.
MeshData assembled(const OpponentModel& o) {
    MeshData out = o.body;
    MeshBuilder::append(out, o.details);
    for (const WheelMesh& w : o.wheels)
        MeshBuilder::append(out, w.mesh, glm::translate(Mat4(1), w.position));
    return out;
}

}  // namespace bendway::art
