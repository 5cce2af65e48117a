/*
 * Runs the vehicle screen over the progress store. shown_, counted from 1, is the vehicle on view,
 * and show() is the one place that changes it, switching the models before refresh() rereads
 * ownership, coins and upgrades. Purchases go through the shop functions, which change the store
 * first; tell() then turns their outcome into a message and redraws. Paint is one setting for all
 * vehicles, so it is applied separately. A video reward arrives later, through an event and the
 * fields of ServiceBridge.
 */
#include "game/menus/VehicleSelection.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "game/services/AdsHandlerEvents.h"
#include "game/services/ServiceBridge.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"

namespace bendway {

using engine::Key;
using engine::PadButton;

engine::Ref<VehicleSelection> VehicleSelection::agent;

namespace {

constexpr const char* RACE_SCENE = "GamePlay";
constexpr const char* LEVELS_SCENE = "LevelSelection";

// Skips unset labels, so refresh() and tell() work on a screen that lacks some of them.
void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

void VehicleSelection::Awake() {
    agent = this;
}

void VehicleSelection::Start() {
    if (loading) loading->setActive(false);
    AdsHandlerEvents::OnRewardVideoClosed.subscribe(
        Delegate<>::of<&VehicleSelection::onRewardVideoClosed>(*this));
    // A missing or out-of-range number shows vehicle 1, which keeps every shown_ - 1 index valid.
    // The store is not corrected here; StartGame() writes it.
    int selected = keys::readInt(world().prefs(), keys::SELECTED_CAR, 1);
    show(selected >= 1 && selected <= shop::VEHICLE_COUNT ? selected : 1);
    applyPaint();
}

void VehicleSelection::Update() {
    engine::World& w = world();
    // Scaled by the frame time, the turn takes nine seconds for a full circle (360 / 40) at any
    // frame rate.
    if (turntable) turntable->transform().rotate({0, 1, 0}, TURN_SPEED * w.time().deltaTime);
    engine::Input& in = w.input();
    if (in.getKeyDown(Key::Left) || in.getPadButtonDown(PadButton::DpadLeft)) PreviousVehicle();
    if (in.getKeyDown(Key::Right) || in.getPadButtonDown(PadButton::DpadRight)) NextVehicle();
    // The video offers itself only while one is loaded and the vehicle is for sale.
    if (videoButton)
        videoButton->interactable =
            AdsHandlerEvents::isRewardVideoLoaded && !shop::owned(w.prefs(), shown_);
}

void VehicleSelection::OnDestroy() {
    // The delegate is built from the same method and object as in Start(), so that it matches the
    // subscription; left in place, it would call into a destroyed screen.
    AdsHandlerEvents::OnRewardVideoClosed.unsubscribe(
        Delegate<>::of<&VehicleSelection::onRewardVideoClosed>(*this));
    // Cleared only while it still points here, since another instance's Awake() may already have
    // replaced it.
    if (agent == this) agent = nullptr;
}

// Counted from 1. A stored number beyond the list gives 1, and so does an empty list, so callers
// still check the size before indexing.
int VehicleSelection::paint() const {
    int stored = keys::readInt(world().prefs(), keys::PLAYER_TEXTURE, 1);
    return stored >= 1 && stored <= int(paints.size()) ? stored : 1;
}

void VehicleSelection::NextVehicle() {
    // Wraps while counting from 1: 3 % 8 + 1 is 4, and 8 % 8 + 1 is back to 1.
    show(shown_ % shop::VEHICLE_COUNT + 1);
    SoundBase::play(&SoundBase::whooshSound);
}

void VehicleSelection::PreviousVehicle() {
    // Taking 2 off converts to counting from 0 and steps back once; adding the count first keeps
    // the remainder from going negative. From 1: (1 + 8 - 2) % 8 + 1 = 8. From 5: 11 % 8 + 1 = 4.
    show((shown_ + shop::VEHICLE_COUNT - 2) % shop::VEHICLE_COUNT + 1);
    SoundBase::play(&SoundBase::whooshSound);
}

void VehicleSelection::BuyVehicle() {
    tell(shop::buy(world().prefs(), shown_));
}

void VehicleSelection::Upgrade(shop::Stat stat) {
    tell(shop::upgrade(world().prefs(), shown_, stat));
}

void VehicleSelection::ChangePaint() {
    // Also guards the remainder below against division by zero.
    if (paints.empty()) return;
    world().prefs().setInt(keys::PLAYER_TEXTURE, paint() % int(paints.size()) + 1);
    applyPaint();
    SoundBase::play(&SoundBase::click);
}

void VehicleSelection::WatchVideoAd() {
    if (!videoHandler || shop::owned(world().prefs(), shown_)) return;
    ServiceBridge::vehicleNum = shown_;
    videoHandler->WatchVideoAd();
}

void VehicleSelection::StartGame() {
    // The choice is stored only for an owned vehicle and only on starting, so browsing leaves the
    // last raced one selected.
    if (!shop::owned(world().prefs(), shown_)) return;
    world().prefs().setInt(keys::SELECTED_CAR, shown_);
    load(RACE_SCENE);
}

void VehicleSelection::GoToLevels() {
    load(LEVELS_SCENE);
}

void VehicleSelection::load(const char* scene) {
    if (loading) loading->setActive(true);
    world().scenes().load(scene);
    SoundBase::play(&SoundBase::click);
}

void VehicleSelection::show(int car) {
    shown_ = car;
    for (int i = 0; i < shop::VEHICLE_COUNT; ++i)
        if (models[size_t(i)]) models[size_t(i)]->setActive(i + 1 == car);
    // Drops a refusal that concerned the previous vehicle. refresh() leaves this label alone,
    // which lets tell() set its message before redrawing.
    setText(messageLabel, "");
    refresh();
}

// Everything written on the screen follows the store, so a purchase, an
// upgrade or a granted video shows at once.
void VehicleSelection::refresh() {
    const engine::PrefStore& prefs = world().prefs();
    bool owns = shop::owned(prefs, shown_);
    // Names default to null, and a std::string must not be built from a null pointer.
    setText(nameLabel, vehicleNames[size_t(shown_ - 1)] ? vehicleNames[size_t(shown_ - 1)] : "");
    setText(statusLabel,
            owns ? "OWNED" : std::to_string(shop::VEHICLE_PRICES[size_t(shown_ - 1)]) + " COINS");
    setText(coinsLabel, std::to_string(shop::coins(prefs)));
    for (size_t s = 0; s < 3; ++s) {
        auto stat = shop::Stat(s);
        const shop::StatRule& r = shop::rule(stat);
        // The bar shows the value against its fully upgraded top, so it is never empty at stock:
        // speed starts at 35 / (35 + 5 * 3) = 0.7 and one step makes it 38 / 50 = 0.76.
        if (statBars[s])
            statBars[s]->setFillAmount(float(shop::statValue(prefs, shown_, stat)) /
                                       float(r.stock + shop::UPGRADE_STEPS * r.step));
        int cost = shop::nextUpgradeCost(prefs, shown_, stat);
        setText(upgradeLabels[s], cost == 0 ? "MAX" : "+ " + std::to_string(cost));
        // A cost of 0 means capped. A shortage of coins does not disable the button; the press is
        // answered with a message by tell(). The buy button below works the same way.
        if (upgradeButtons[s]) upgradeButtons[s]->interactable = owns && cost > 0;
    }
    if (buyButton) buyButton->interactable = !owns;
    setText(buyLabel, owns ? "OWNED" : "BUY");
    if (startButton) startButton->interactable = owns;
}

void VehicleSelection::applyPaint() {
    // paint() is at least 1, so the subtraction cannot wrap. The size checks leave textures as
    // they are when a list is empty or the handle list is shorter than the paints.
    size_t i = size_t(paint() - 1);
    for (auto& m : paintMaterials)
        if (i < paints.size()) m->texture = paints[i];
    for (auto& m : handleMaterials)
        if (i < handlePaints.size()) m->texture = handlePaints[i];
}

// Redraws after refusals too, so the screen matches the store whatever the outcome.
void VehicleSelection::tell(shop::Outcome outcome) {
    switch (outcome) {
        case shop::Outcome::Done:
            setText(messageLabel, "");
            SoundBase::play(&SoundBase::unlockLevel);
            break;
        case shop::Outcome::NotEnoughCoins:
            setText(messageLabel, "NOT ENOUGH COINS");
            SoundBase::play(&SoundBase::checkpoint);
            break;
        case shop::Outcome::AlreadyOwned:
            setText(messageLabel, "ALREADY OWNED");
            break;
        case shop::Outcome::NotOwned:
            setText(messageLabel, "BUY IT FIRST");
            break;
        case shop::Outcome::Capped:
            setText(messageLabel, "FULLY UPGRADED");
            break;
    }
    refresh();
}

// The video asked for from this screen grants the vehicle it was asked for.
void VehicleSelection::onRewardVideoClosed() {
    // Any other result or request type returns with the status untouched, leaving it for whichever
    // listener it belongs to.
    if (ServiceBridge::rewardVideoStatus != RewardVideoStatus::giveReward ||
        ServiceBridge::requestType != UNLOCK_VEHICLE_REQUEST)
        return;
    // Taken from the request and not from shown_, because the player may have moved to another
    // vehicle meanwhile.
    int car = ServiceBridge::requestNumber;
    if (car < 1 || car > shop::VEHICLE_COUNT) return;
    // Used up before granting, so a later close event cannot grant the same reward again.
    ServiceBridge::rewardVideoStatus = RewardVideoStatus::none;
    shop::grant(world().prefs(), car);
    world().log().line("vehicle unlocked " + std::to_string(car));
    SoundBase::play(&SoundBase::unlockLevel);
    refresh();
}

}  // namespace bendway
