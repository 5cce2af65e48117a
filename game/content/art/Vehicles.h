// Vehicle models: the player's eight ridden machines as named parts, and the
// simpler rival and traffic models. Local space: x right, y up, z forward,
// origin on the ground under the vehicle's centre; a vehicle is about 2 wide
// and 4 long.
//
// Player part tree: the root holds `innerCar` at the origin (it yaws with the
// steering about y); every other part is a child of innerCar at its
// `position`, with its vertices relative to that position. Painted parts use
// the paint layout of Paints.h: `body` the livery, `tyres` (the mudguards
// hugging the wheels) the base swatch, `gloves` the accent swatch.
// `handleBorder` takes handlePaint(), `handleDetails` takes handleDetails().
#pragma once

#include <string>
#include <vector>

#include "engine/content/MeshData.h"
#include "engine/core/Math.h"

namespace bendway::art {

struct PartMesh {
    engine::MeshData mesh;
    engine::Vec3 position{0.0f};
};

// A wheel's mesh is centred on its own axle, so it spins about its local x.
struct WheelMesh {
    engine::MeshData mesh;
    engine::Vec3 position{0.0f};  // axle centre
    float radius = 0;
    bool front = false;
};

// Attachment points in the vehicle's root space.
struct VehicleAttachPoints {
    engine::Vec3 labels;                   // above the rider: position, lap and score labels
    engine::Vec3 cameraParent;             // the race camera hangs here
    engine::Vec3 dustLeft, dustRight;      // behind the rear tyres, on the ground
    engine::Vec3 leavesLeft, leavesRight;  // outer sides, for roadside leaves
    engine::Vec3 nitro;                    // exhaust outlet; flames blow toward -z
};

struct PlayerVehicleModel {
    std::string name;
    PartMesh innerCar;       // frame, seat, engine, exhaust: vertex colours
    PartMesh body;           // paint
    PartMesh tyres;          // mudguards: paint (base swatch)
    PartMesh handleBorder;   // handlebar and dash surround: handle paint
    PartMesh handleDetails;  // dash panel facing the rider, UVs 0..1
    PartMesh gloves;         // paint (accent swatch)
    PartMesh riderBody;      // vertex colours
    PartMesh helmet;         // vertex colours
    // Needle on the dash dial; it points up (+y) at angle 0 and turns about
    // its local z. Its pivot sits on the dial of handleDetails().
    PartMesh speedPointer;
    // Police light bar, red left and blue right, near white so a pulsing
    // material colour reads as flashing.
    PartMesh lightBar;
    PartMesh blades;  // spiky blade set for smash mode
    std::vector<WheelMesh> wheels;
    VehicleAttachPoints attach;
};

// Simpler model of a rival or traffic vehicle: one painted mesh, one detail
// mesh with vertex colours (frame, rider, glass, lamps), and wheels.
struct OpponentModel {
    std::string name;
    engine::MeshData body;     // paint layout of Paints.h
    engine::MeshData details;  // vertex colours
    std::vector<WheelMesh> wheels;
    engine::Vec3 pointer;  // over the roof: target marker and name label
    engine::Vec3 size;     // overall box, for the collider
};

inline constexpr int PLAYER_VEHICLE_COUNT = 8;
inline constexpr int RIVAL_VEHICLE_COUNT = 8;
inline constexpr int TRAFFIC_VEHICLE_COUNT = 4;

// Far: the stand-in for a vehicle a few pixels tall, built the same way with
// square edges and fewer segments, the wheels' hubs and spokes and the speed
// needle left out; its parts match the full model's in place, paint layout
// and size.
enum class Detail { Full, Far };

// 0 sport bike, 1 quad, 2 kart, 3 dirt bike, 4 trike, 5 chopper, 6 scooter,
// 7 muscle trike. Indices are clamped.
const PlayerVehicleModel& playerVehicle(int index, Detail detail = Detail::Full);
// Rival looks follow the same eight machines, in one painted mesh each.
const OpponentModel& rivalVehicle(int index, Detail detail = Detail::Full);
// 0 car, 1 van, 2 truck, 3 bus.
const OpponentModel& trafficVehicle(int index, Detail detail = Detail::Full);

// Every mesh of the model placed in root space, for bounds and previews;
// the light bar and blades only when asked.
engine::MeshData assembled(const PlayerVehicleModel& model, bool extras = false);
engine::MeshData assembled(const OpponentModel& model);

}  // namespace bendway::art
