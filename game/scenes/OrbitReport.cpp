/*
 * Copies an orbit camera's fields into a JSON object, with positions as arrays of x, y and z.
 */
#include "game/scenes/OrbitReport.h"

#include <utility>

#include "game/race/CameraOrbit.h"

namespace bendway::scenes {

using engine::Json;

namespace {

Json point(const engine::Vec3& p) {
    Json out = Json::array();
    for (float v : {p.x, p.y, p.z}) out.push(v);
    return out;
}

}  // namespace

Json orbitState(const CameraOrbit* orbit) {
    if (!orbit) return nullptr;
    Json out = Json::object();
    out["xDeg"] = orbit->xDeg;
    out["yDeg"] = orbit->yDeg;
    out["distance"] = orbit->currentDistance;
    out["desiredDistance"] = orbit->desiredDistance;
    out["position"] = point(orbit->position);
    // Without a target an empty Json goes in, so the key is present and no transform is read
    // through null.
    out["target"] = orbit->target ? point(orbit->target->transform().position()) : Json();
    return out;
}

}  // namespace bendway::scenes
