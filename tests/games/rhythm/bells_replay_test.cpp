// The new bell game through the framework: a play of the backing track played before keeps the stave's layout.
#include "app/wiring/app_start.h"
#include "game_kit/base/little_game_base.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

constexpr int kBells = 91;

// Only the backing track and the beat width vary; the score stays the same, so a difference in
// layout can come from these two alone.
std::string material(const std::string& mp3, int beatWidth) {
    return R"({"game_data":[{"game_id":91,"passRate":50,"material_data":[{"qvt":"tune.qvt","mp3":")" + mp3 +
           R"(","mode":2,"beatWidth":)" + std::to_string(beatWidth) + "}]}]}";
}

// Brings up a host screen and the sample score for each test, and takes the game away again
// afterwards.
class NewBells : public ::testing::Test {
protected:
    NewBells() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        // The registry is global and outlives one test, so the types are registered only if an
        // earlier test has not done it.
        if (!Registry::global().find("LittleGameBase")) app::registerAllTypes(Registry::global());
        screen = &TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
        world.frames(1);
        const std::filesystem::path qvt = LittleGameBase::lessonPath("tune.qvt");
        std::filesystem::create_directories(qvt.parent_path());
        // The folder must exist before the copy, and overwriting is needed because the file from
        // an earlier test may still be there.
        std::filesystem::copy_file(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/bells-91/tune.qvt", qvt,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~NewBells() override {
        LittleGameBase::Remove(kBells, true);
        // One more frame lets the removal take effect while the world, a member destroyed after
        // this body, still exists.
        world.frames(1);
    }

    /// Hands the game its data and gives the note width its stave was laid out with.
    float laidOutWidth(const std::string& data) {
        LittleGameBase* game = LittleGameBase::SetData(kBells, data, screen->find("Host"), LittleGameMode::Homework);
        if (!game) return -1;
        // The stave is read only after two frames, which give the game time to lay it out. A
        // missing game or layer gives -1, which no expected width equals.
        world.frames(2);
        const auto* layer = game->node().getInChildren<MusicalNotationGameLayer>(true);
        return layer ? layer->mnRenderInfor.baseNoteWidth : -1;
    }

    testing::TestWorld world;
    Node* screen = nullptr;
};

TEST_F(NewBells, AReplayOfTheSameBackingTrackKeepsTheLayout) {
    // The files hold only three letters: this test needs them to be present, not to be playable.
    for (const char* name : {"first.mp3", "second.mp3"}) std::ofstream(LittleGameBase::lessonPath(name)) << "ID3";
    struct Case {
        const char* what;
        std::string data;
        float laidOutWidth;
    } cases[] = {
        {"a first play", material("first.mp3", 60), 60},
        {"the same backing track again", material("first.mp3", 90), 60},
        {"another backing track", material("second.mp3", 90), 90},
        {"a backing track that is missing, after a play", material("gone.mp3", 120), 90},
    };
    // The cases run in order on one game without removing it. The second asks for 90 but keeps 60
    // from the first; the third changes the track and gets 90; the fourth names a missing file,
    // asks for 120 and keeps 90.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(laidOutWidth(c.data), c.laidOutWidth) << c.what;
}

TEST_F(NewBells, AFirstPlayWithoutItsBackingTrackIsLaidOut) {
    // Without an earlier layout to keep, a missing track must not stop the stave from taking the
    // requested width.
    EXPECT_FLOAT_EQ(laidOutWidth(material("missing.mp3", 70)), 70);
}

} // namespace
} // namespace pellomar
