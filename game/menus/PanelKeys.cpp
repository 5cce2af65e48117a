#include "game/menus/PanelKeys.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/content/art/ControlIcons.h"
#include "game/scenes/ArtAssets.h"

namespace bendway {

using engine::Key;
using engine::PadButton;
using engine::Vec2;

namespace {

// Panels shown now, as they came up.
std::vector<engine::Ref<PanelKeys>> shownPanels;
uint64_t nextShownOrder = 1;
// The step a panel last went away in: the key that closed it must not also
// act on the panel it uncovers, whichever of the two reads its keys first.
// Only panels shown before it went count as uncovered (a later world may
// sit at the same address and reach the same step number).
const engine::World* closedWorld = nullptr;
int64_t closedFrame = -1;
uint64_t closedOrder = 0;

constexpr float FRAME_MARGIN = 18;  // canvas units the focus frame stands out by
// Sideways distance counts this much more than distance along an arrow's way.
constexpr float ACROSS_WEIGHT = 2;

}  // namespace

engine::GameObject* PanelKeys::Entry::object() const {
    if (engine::Button* b = button.get()) return &b->gameObject();
    if (ButtonListener* l = listener.get()) return &l->gameObject();
    return nullptr;
}

bool PanelKeys::Entry::usable() const {
    if (engine::Button* b = button.get()) return b->usable();
    if (ButtonListener* l = listener.get()) return l->takesInput();
    return false;
}

void PanelKeys::Entry::press() const {
    if (engine::Button* b = button.get()) b->pointerClick();
    if (ButtonListener* l = listener.get()) l->click();
}

PanelKeys& PanelKeys::add(engine::Button& button) {
    entries_.push_back({&button, nullptr});
    readyFrameFor(button.gameObject());
    return *this;
}

PanelKeys& PanelKeys::add(ButtonListener& button) {
    entries_.push_back({nullptr, &button});
    readyFrameFor(button.gameObject());
    return *this;
}

void PanelKeys::OnEnable() {
    shownFrame_ = world().time().frameCount;
    shownOrder_ = nextShownOrder++;
    focus_ = 0;
    shownPanels.emplace_back(this);
}

void PanelKeys::OnDisable() {
    closedWorld = &world();
    closedFrame = world().time().frameCount;
    closedOrder = nextShownOrder;
    std::erase_if(shownPanels, [this](const engine::Ref<PanelKeys>& p) { return !p || p == this; });
}

int PanelKeys::sortOrder() const {
    const engine::Canvas* c = getComponentInParent<engine::Canvas>();
    return c ? c->sortOrder() : 0;
}

PanelKeys* PanelKeys::topmost(engine::World& world) {
    PanelKeys* top = nullptr;
    for (const auto& ref : shownPanels) {
        PanelKeys* p = ref.get();
        if (!p || &p->world() != &world || !p->isActiveAndEnabled()) continue;
        if (!top || p->sortOrder() > top->sortOrder() ||
            (p->sortOrder() == top->sortOrder() && p->shownOrder_ > top->shownOrder_))
            top = p;
    }
    return top;
}

engine::GameObject* PanelKeys::focused() const {
    if (focus_ < 0 || focus_ >= int(entries_.size())) return nullptr;
    return entries_[size_t(focus_)].object();
}

void PanelKeys::focusOn(const engine::GameObject& object) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].object() == &object) focus_ = int(i);
}

void PanelKeys::Update() {
    engine::World& w = world();
    int64_t frame = w.time().frameCount;
    // A panel under another keeps its focus for when it is back on top; its
    // buttons may wake only in the step after the other goes.
    bool justUncovered = closedWorld == &w && closedFrame == frame && shownOrder_ < closedOrder;
    bool onTop = topmost(w) == this && !justUncovered;
    if (onTop &&
        (focus_ < 0 || focus_ >= int(entries_.size()) || !entries_[size_t(focus_)].usable())) {
        auto first = std::find_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.usable(); });
        focus_ = first == entries_.end() ? -1 : int(first - entries_.begin());
    }
    showFocus();

    // Keys typed into a text field are not the panel's, nor the Enter that
    // ended the editing.
    bool typing = w.ui().focus() || wasTyping_;
    wasTyping_ = w.ui().focus() != nullptr;
    if (typing || frame <= shownFrame_ || !onTop) return;
    const engine::Input& in = w.input();
    auto down = [&](Key k, PadButton b) { return in.getKeyDown(k) || in.getPadButtonDown(b); };
    bool backPressed =
        std::any_of(backKeys.begin(), backKeys.end(), [&](Key k) { return in.getKeyDown(k); }) ||
        std::any_of(backPadButtons.begin(), backPadButtons.end(),
                    [&](PadButton b) { return in.getPadButtonDown(b); }) ||
        (!backAction.empty() && in.getButtonDown(backAction));
    if (backPressed) {
        if (back) back();
        return;
    }
    if (down(Key::Enter, PadButton::A)) {
        if (focus_ >= 0) entries_[size_t(focus_)].press();
        return;
    }
    if (down(Key::Left, PadButton::DpadLeft)) moveFocus({-1, 0});
    if (down(Key::Right, PadButton::DpadRight)) moveFocus({1, 0});
    if (down(Key::Up, PadButton::DpadUp)) moveFocus({0, 1});
    if (down(Key::Down, PadButton::DpadDown)) moveFocus({0, -1});
}

// To the nearest usable button the arrow points at, straight ahead counting most.
void PanelKeys::moveFocus(Vec2 direction) {
    engine::GameObject* from = focused();
    if (!from) return;
    Vec2 here(from->transform().position());
    int best = -1;
    float bestScore = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (int(i) == focus_ || !entries_[i].usable()) continue;
        Vec2 d = Vec2(entries_[i].object()->transform().position()) - here;
        float along = glm::dot(d, direction);
        if (along <= 1) continue;
        float score = along + ACROSS_WEIGHT * std::abs(d.x * direction.y - d.y * direction.x);
        if (best < 0 || score < bestScore) best = int(i), bestScore = score;
    }
    if (best >= 0) focus_ = best;
}

namespace {

// The frame in nine pieces, eight of them drawn: corners keep their size and
// the edges stretch, so a wide button gets the same frame as a square one.
void addFramePieces(engine::GameObject& frame) {
    constexpr float CORNER = 32;  // canvas units, and pixels of the frame picture
    constexpr float MIDDLE = float(art::FACE_SIZE) - 2 * CORNER;
    engine::TexturePtr picture = scenes::textureOf(art::focusFrame());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1) continue;  // the inside is see-through
            engine::GameObject& piece = frame.world().createObject("Piece", &frame.transform());
            auto& rt = piece.addComponent<engine::RectTransform>();
            const engine::Vec2 min{i == 2 ? 1.0f : 0.0f, j == 2 ? 1.0f : 0.0f};
            const engine::Vec2 max{i == 0 ? 0.0f : 1.0f, j == 0 ? 0.0f : 1.0f};
            rt.setAnchors(min, max);
            rt.setPivot({float(i) / 2, float(j) / 2});
            rt.setSizeDelta({i == 1 ? -2 * CORNER : CORNER, j == 1 ? -2 * CORNER : CORNER});
            auto& image = piece.addComponent<engine::UiImage>();
            // The picture's rows run from its top, the interface's from the bottom.
            const float x[] = {0, CORNER, CORNER + MIDDLE}, w[] = {CORNER, MIDDLE, CORNER};
            const float y[] = {CORNER + MIDDLE, CORNER, 0}, h[] = {CORNER, MIDDLE, CORNER};
            image.setSprite({picture, x[i], y[j], w[i], h[j]});
            image.raycastTarget = false;
        }
}

}  // namespace

void PanelKeys::readyFrameFor(engine::GameObject& button) {
    // The frame stands on the button in focus: room for it there, and the
    // frame made with the panel, hidden, rather than when a race first shows it.
    button.transform().reserveChildren(1);
    if (!frame_) makeFrame();
}

void PanelKeys::makeFrame() {
    engine::GameObject& g = world().createObject("FocusFrame", &transform());
    g.setActive(false);
    auto& rt = g.addComponent<engine::RectTransform>();
    rt.stretch();
    rt.setSizeDelta({FRAME_MARGIN, FRAME_MARGIN});
    addFramePieces(g);
    frame_ = rt;
}

void PanelKeys::showFocus() {
    engine::GameObject* target = focused();
    if (!target) {
        if (frame_) frame_->gameObject().setActive(false);
        return;
    }
    if (!frame_) makeFrame();  // gone with the button it stood on
    engine::Transform& t = frame_->transform();
    if (t.parent() != &target->transform()) t.setParent(&target->transform(), false);
    t.setAsLastSibling();
    frame_->gameObject().setActive(true);
}

}  // namespace bendway
