// A player car with a trigger box and the effect templates its contacts
// copy, on the standing race of the vehicle fixture; items and cars are
// dropped onto it and one step lets the physics report the contact.
#pragma once

#include <string>

#include "engine/physics/BoxCollider.h"
#include "tests/game/vehicles/RaceFixture.h"

namespace bendway::vehicletests {

inline engine::Template markerTemplate(const char* name) {
    return {name, [name](engine::World& w) -> engine::GameObject& { return w.createObject(name); }};
}

struct CollisionFixture : RaceFixture {
    static constexpr engine::Vec3 CAR_SIZE{2, 1, 4};
    Player* car = nullptr;
    engine::MaterialPtr black = engine::Material::make({0, 0, 0, 1});

    void SetUp() override {
        RaceFixture::SetUp();
        resetRaceStatics();
        car = &makePlayer([&](Player& p) {
            p.gameObject()
                .addComponent<engine::BoxCollider>(engine::Vec3(0, 0.5f, 0), CAR_SIZE)
                .isTrigger = true;
            p.blackMaterial = black;
            p.dashEffectTemplate = markerTemplate("Flash");
            p.crashEffect = markerTemplate("Smoke");
            p.coinEffectTemplate = markerTemplate("CoinSparkle");
            p.fuelEffectTemplate = markerTemplate("FuelSparkle");
            p.nitroEffectTemplate = markerTemplate("NitroSparkle");
        });
        steps(1);
    }

    // A trigger box with a tag, at a world position.
    engine::GameObject& item(const std::string& tag, engine::Vec3 at,
                             engine::Vec3 size = {1, 1, 1}) {
        engine::GameObject& o = world.createObject(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>(engine::Vec3(0, 0.5f, 0), size).isTrigger = true;
        return o;
    }

    void placeCar(float x, float z = 0) { car->transform().setPosition({x, 0, z}); }

    bool crashLook() { return car->body->getComponent<engine::MeshRenderer>()->material == black; }

    // Copies of an effect anywhere in the world.
    int count(const std::string& name) {
        int n = 0;
        for (auto& o : world.objects()) n += o->name() == name && !o->isDestroying();
        return n;
    }
};

}  // namespace bendway::vehicletests
