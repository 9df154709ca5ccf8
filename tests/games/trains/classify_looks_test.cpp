// The classification train's two looks: each shows its own backdrop, train and card backs, the second's pictures
// drawn only once a material asks for it.
#include "app/wiring/app_start.h"
#include "game_kit/base/little_game_base.h"
#include "pellomar_dirs.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace pellomar {
namespace {

// Builds one group with a right and a wrong card. The version is the one part that varies, so a
// change of pictures between two materials can come from nothing else.
std::string material(int version) {
    return R"({"game_type":20,"game_data":[{"game_id":1,"material_data":[{"version":)" + std::to_string(version) +
           R"(,"name":"分类","groupArr":[{"pageAudio":"","instrumentList":[{"img":"","audio":"","isTrue":1},)"
           R"({"img":"","audio":"","isTrue":0}]}]}]}]})";
}

class ClassifyLooks : public ::testing::Test {
protected:
    ClassifyLooks() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        // The registry is shared by the whole process, so one known type is looked up to tell
        // whether an earlier test has already registered the set.
        if (!Registry::global().find("InstrumentClassify")) app::registerAllTypes(Registry::global());
        screen = &TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
        world.frames(1);
    }
    // The body runs before the members are destroyed, so the game is removed while its world still
    // exists.
    ~ClassifyLooks() override { LittleGameBase::Remove(20, true); }

    // A missing node, a node without an Image and an Image without a sprite all give empty text,
    // so the test reports a wrong path instead of crashing.
    static std::string shown(Node& game, const std::string& path) {
        Node* n = game.find(path);
        Image* image = n ? n->get<Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->path() : "";
    }

    testing::TestWorld world;
    Node* screen = nullptr;
};

TEST_F(ClassifyLooks, EachLookShowsItsOwnPictures) {
    // Look 0 comes round again after look 1, which shows that a change of look can also be undone.
    const struct {
        int version;
        const char *backdrop, *train;
    } cases[] = {{0, "kit/art/backdrop_meadow", "games/trains/art/train_v0"},
                 {1, "kit/art/backdrop_beach", "games/trains/art/train_v1"},
                 {0, "kit/art/backdrop_meadow", "games/trains/art/train_v0"}};
    for (const auto& c : cases) {
        // Nothing is removed between the cases, so each material is laid over the game that the
        // previous one set up.
        LittleGameBase* game = LittleGameBase::SetData(20, material(c.version), screen->find("Host"),
                                                       LittleGameMode::MiniGame);
        ASSERT_NE(game, nullptr);
        world.frames(2);
        EXPECT_EQ(shown(game->node(), "Bg"), c.backdrop) << c.version;
        EXPECT_EQ(shown(game->node(), "Train/Bg"), c.train) << c.version;
    }
}

} // namespace
} // namespace pellomar
