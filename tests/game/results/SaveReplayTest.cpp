// SAVE REPLAY on both end screens, pressed by mouse, by the keys and by
// touch on a phone: the run so far goes to the replays folder as a replay
// this build reads back, and the screen says where in one line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/ReplayFile.h"
#include "engine/input/RecordingInput.h"
#include "game/scenes/RaceCompletePanel.h"
#include "game/scenes/ResultsScreen.h"
#include "game/scenes/SaveReplayButton.h"
#include "game/vehicles/Vehicle.h"
#include "tests/game/results/EndScene.h"

using namespace engine;
using namespace bendway;

using test::EndScene;

namespace {

TEST(SaveReplay, EachEndScreenSavesTheRunSoFarAndSaysWhere) {
    struct Case {
        bool carousel;
        EndScene::How how;
        Platform platform;
    };
    const Case cases[] = {
        {false, EndScene::Mouse, Platform::Desktop}, {false, EndScene::Keys, Platform::Desktop},
        {false, EndScene::Touch, Platform::Phone},   {true, EndScene::Mouse, Platform::Desktop},
        {true, EndScene::Keys, Platform::Desktop},   {true, EndScene::Touch, Platform::Phone},
    };
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("bendway-save-replay-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.carousel ? "results screen" : "race-complete panel") + ", by " +
                     (c.how == EndScene::Mouse  ? "mouse"
                      : c.how == EndScene::Keys ? "keys"
                                                : "touch"));
        fs::remove_all(folder);
        EndScene s(GameType::LAP_RACE, c.platform);
        if (c.carousel) s.world.prefs().setInt(keys::LEVEL_MAP_FORM, 1);
        s.world.input().setBackend(
            std::make_unique<RecordingInput>(s.world, std::make_unique<ScriptedInput>(),
                                             headerText(ReplayHeader{}), folder.string(), 0));
        s.race();
        s.end(Reached::FINISHED, 6);  // off the podium: the results screen counts at once
        // Standing still, the car burns no fuel, and the results screen's count ends.
        Vehicle& me = *GamePlay::playerCar();
        me.speed = {0, 0, 0};
        me.maxSpeed = 0;
        GameObject& screen =
            *s.world.find(c.carousel ? scenes::RESULTS_SCREEN : scenes::RACE_COMPLETE_PANEL);
        GameObject* button = &screen.transform().find(scenes::SAVE_REPLAY_BUTTON)->gameObject();
        const Text& line =
            *screen.transform().find(scenes::SAVE_REPLAY_LINE)->gameObject().getComponent<Text>();
        // The results screen brings it in with its other buttons, after the count.
        for (int i = 0; i < 4000 && !button->activeInHierarchy(); ++i) s.world.step();
        ASSERT_TRUE(button->activeInHierarchy());
        s.steps(60);
        EXPECT_EQ(line.text(), "");
        if (c.how == EndScene::Keys) {
            // Left of every other button, and last in the focus order.
            for (int i = 0; i < 3; ++i) s.key(Key::Left);
            s.key(Key::Enter);
        } else if (c.how == EndScene::Mouse) {
            s.click(*button);
        } else {
            s.tap(*button);
        }
        const std::string said = "Replay saved: " + folder.string() + "/racing-L5-19700101-000";
        ASSERT_EQ(line.text().substr(0, said.size()), said);
        std::string path = line.text().substr(std::string("Replay saved: ").size());
        EXPECT_EQ(path.substr(path.size() - 7), ".replay");
        std::string problem;
        auto replay = readReplay(path, &problem);
        ASSERT_TRUE(replay) << problem;
        EXPECT_GT(replay->tape.length, 60);
        EXPECT_LE(replay->tape.length, s.world.time().frameCount);
    }
    fs::remove_all(folder);
}

}  // namespace
