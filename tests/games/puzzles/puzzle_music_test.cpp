// The puzzles' background music, in the game show's host: each hand-over of data brings the music it names, looped,
// and never the one an earlier material brought.
#include "games/puzzles/exchange_puzzle_main.h"
#include "games/puzzles/fill_color_game_main.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "support/game_in_show.h"

#include <string>

namespace pellomar {
namespace {

std::string sound(const char* name) { return std::string(PELLOMAR_BINARY_DIR) + "/assets/mp3/" + name; }

std::string colouring(const std::string& music) {
    return R"({"game_type":40,"game_group":{"game_data":[{"material_data":[{"mainImg":"bird.png","bgMusic":")" +
           music + R"(","colors":["#7CC8F2","#FFC845"]}]}]}})";
}

std::string swapPuzzle(const std::string& music) {
    std::string list;
    for (int i = 0; i < 4; ++i) list += std::string(i ? "," : "") + R"({"img":"p)" + std::to_string(i) + R"(.png"})";
    return R"({"game_type":44,"game_group":{"game_data":[{"material_data":[{"countdown":90,"finishImg":"f.png",)"
           R"("bgMusic":")" + music + R"(","imgList":[)" + list + "]}]}]}}";
}

class PuzzleMusicTest : public testing::GameInShow {
protected:
    PuzzleMusicTest() : GameInShow({40, 44}, "FillColorGameMain") {}

    /// The clip on the game's own audio source once `data` has been handed over and its music fetched.
    const AudioClip* musicAfter(int type, const std::string& data) {
        LittleGameBase* game = handOver<LittleGameBase>(type, data, LittleGameMode::Homework);
        EXPECT_TRUE(game) << type;
        if (!game) return nullptr;
        world.seconds(0.5f);
        const AudioSource* source = game->node().get<AudioSource>();
        EXPECT_TRUE(source) << type;
        if (source) EXPECT_TRUE(!source->clip() || source->loop()) << "the music loops";
        return source ? source->clip() : nullptr;
    }
};

TEST_F(PuzzleMusicTest, NewDataBringsItsOwnMusic) {
    const struct {
        int type;
        std::string (*data)(const std::string&);
    } games[] = {{40, colouring}, {44, swapPuzzle}};
    for (const auto& g : games) {
        const AudioClip* first = musicAfter(g.type, g.data(sound("Open.mp3")));
        ASSERT_TRUE(first) << g.type;
        const float firstLength = first->length();
        const AudioClip* second = musicAfter(g.type, g.data(sound("demo.mp3")));
        ASSERT_TRUE(second) << g.type;
        EXPECT_NE(second->length(), firstLength) << g.type << ": the second material's music, not the first's";
        EXPECT_FALSE(musicAfter(g.type, g.data(""))) << g.type << ": a material without music plays none";
    }
}

} // namespace
} // namespace pellomar
