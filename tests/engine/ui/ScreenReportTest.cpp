// The screen report lists what a player could read: hidden, transparent or
// shrunk texts are left out; live buttons come with their state.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ScreenReport.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

struct ScreenReportTest : UiFixture {
    // Texts made here share one place and size, inside the screen, so position is never the reason
    // one is missing from the report.
    Text& text(const std::string& name, const std::string& words) {
        auto& t = element(name, {10, 10}, {200, 40}).gameObject().addComponent<Text>();
        t.setText(words);
        return t;
    }
};

}  // namespace

TEST_F(ScreenReportTest, ListsOnlyTheTextsAPlayerCanSeeAndTheLiveButtons) {
    text("Shown", "LAP: 1/2");
    text("Transparent", "ghost").setColor({1, 1, 1, 0});
    // Scale zero leaves the text enabled and opaque but with no extent.
    text("Shrunk", "pop").transform().setLocalScale({0, 0, 0});
    text("Off", "off").setEnabled(false);
    text("Hidden", "hidden").gameObject().setActive(false);
    // An empty string counts as nothing to read, although the component is live.
    text("Empty", "");
    GameObject& go = element("Go", {300, 10}, {100, 40}).gameObject();
    go.addComponent<UiImage>();
    // A button that cannot be pressed must still be listed, with its state as false.
    go.addComponent<Button>().interactable = false;

    Json r = screenReport(world.ui());
    std::string texts = r.find("texts")->dump();
    // The count rules out the five other texts at once; the dump is printed on failure to show
    // which slipped in.
    EXPECT_EQ(r.find("texts")->size(), 1u) << texts;
    // The quotes make this match a whole JSON string, here the object's name.
    EXPECT_NE(texts.find("\"Shown\""), std::string::npos) << texts;
    EXPECT_NE(texts.find("LAP: 1/2"), std::string::npos) << texts;
    std::string buttons = r.find("buttons")->dump();
    EXPECT_EQ(r.find("buttons")->size(), 1u) << buttons;
    EXPECT_NE(buttons.find("\"Go\""), std::string::npos) << buttons;
    // Matches the dump's text exactly, including the space after the colon.
    EXPECT_NE(buttons.find("\"interactable\": false"), std::string::npos) << buttons;
    EXPECT_EQ(r.find("canvases")->dump(), Json(Json::Array{Json("Canvas")}).dump());
}
