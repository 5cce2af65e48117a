#include "app/demo/DemoScene.h"

#include <string>

#include "app/demo/Mover.h"
#include "app/demo/Pulser.h"
#include "engine/core/World.h"

namespace bendway {

using namespace engine;

void buildDemoScene(World& world) {
    auto& movers = world.createObject("Movers");
    for (int i = 0; i < 8; ++i) {
        auto& m = world.createObject("Mover" + std::to_string(i), &movers.transform());
        m.transform().setLocalPosition({0, 0, float(i) * 5});
        m.addComponent<Mover>().speed = 0.25f + 0.05f * float(i);
    }
    auto& pulser = world.createObject("Pulser").addComponent<Pulser>();

    Ref<GameObject> moversRef = movers;
    Ref<Pulser> pulserRef = pulser;
    world.report().add("demo", [moversRef, pulserRef]() {
        Json d = Json::object();
        Json list = Json::array();
        if (moversRef)
            for (Transform* t : moversRef->transform().children()) {
                Json m = Json::object();
                m["name"] = t->gameObject().name();
                m["x"] = t->position().x;
                m["z"] = t->position().z;
                list.push(std::move(m));
            }
        d["movers"] = std::move(list);
        d["pulses"] = pulserRef ? pulserRef->pulses : -1;
        return d;
    });
}

}  // namespace bendway
