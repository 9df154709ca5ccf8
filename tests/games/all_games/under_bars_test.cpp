// Every game of this build, as a lesson holds it paused: the lesson's top bar (its back button, title and practice
// buttons) comes over the game's top edge, and what of the game's play lies there steps aside (what the game tags
// `PlayOnly`). A clock, a score, a word or a button of the game that carries no such tag would stay under the bar and
// show through it, beside the bar's own buttons.
#include "game_kit/base/game_catalogue.h"
#include "game_kit/base/play_marks.h"
#include "platform/data/json.h"
#include "platform/render/text.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "support/game_in_show.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pellomar {
namespace {

/// The lesson's top bar: the width of the screen, this high, along its top edge (the lesson screen's "topNode").
constexpr float kTopBarHeight = 90;
constexpr float kScreenWidth = 1334, kScreenHeight = 750;

/// A thing that speaks to the child: words or a number, or something to touch.
bool speaks(const Node& n) {
    if (const Text* t = n.get<Text>(); t && !t->text().empty() && t->color().a > 0 && t->enabled()) return true;
    const Selectable* s = n.get<Selectable>();
    return s && s->enabled() && s->isInteractable();
}

/// What is the play itself where it reaches the top edge, and lies under the paused game's veil there as its lowest
/// row does under the bottom bar: a part of its path, and why.
struct Excused {
    const char* part;
    const char* why;
};
constexpr Excused kThePlay[] = {
    {"/mnChordNameNode", "a score's chord names over its staff, which runs across the top of the song games"},
};

bool excused(const std::string& path) {
    for (const Excused& e : kThePlay)
        if (path.find(e.part) != std::string::npos) return true;
    return false;
}

/// What of the game still shows under the top bar once its marks there have stepped aside, as the lesson has them
/// do: its paths below the game's root.
std::vector<std::string> leftUnderTopBar(const Node& root) {
    const Rect bar{0, kScreenHeight - kTopBarHeight, kScreenWidth, kTopBarHeight};
    auto meets = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    PlayMarks underBar;
    underBar.hideUnder(root, {bar});
    std::vector<std::string> found;
    root.visit([&](const Node& n) {
        if (!n.activeInHierarchy()) return true;
        if (speaks(n) && n.get<RectTransform>() && meets(screenRectOf(n), bar) && !excused(n.path()))
            found.push_back(n.path());
        return true;
    });
    underBar.show();
    return found;
}

/// The levels of each game type's sample (the games shelf's cards of samples/games), as a host hands them over: the
/// first group's levels, its files left unfetched. A game shows its clock and score as its levels come.
std::map<int, std::string> sampleLevels() {
    std::map<int, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(PELLOMAR_SOURCE_DIR "/samples/games")) {
        auto read = [&](const std::string& name) {
            return JsonNode::parse(readTextFile((entry.path() / name).string()).value_or(""));
        };
        const JsonNode card = read("card.json");
        const int type = card["game_type"].asInt();
        if (type == 0 || out.contains(type) || !card["material"].exists()) continue;
        const JsonNode material = read(card["material"].asString());
        const JsonNode& group = material["data"]["data"][0];
        if (!group["game_data"].exists()) continue;
        JsonNode levels = JsonNode::object();
        levels.set("game_data", group["game_data"]);
        JsonNode data = JsonNode::object();
        data.set("game_type", JsonNode(type));
        data.set("game_group", std::move(levels));
        out[type] = data.dump();
    }
    return out;
}

class EveryGameHeld : public testing::GameInShow {
protected:
    EveryGameHeld() : GameInShow({}, "LittleGameBase") {}
};

TEST_F(EveryGameHeld, WhatLiesUnderALessonsTopBarStepsAside) {
    const auto types = GameCatalogue::gameTypes();
    ASSERT_FALSE(types.empty());
    const std::map<int, std::string> samples = sampleLevels();
    ASSERT_GT(samples.size(), 50u) << "the samples were read";
    for (int type : types) {
        SCOPED_TRACE("type " + std::to_string(type) + ", " + GameCatalogue::templateFile(type));
        const auto sample = samples.find(type);
        LittleGameBase* game = handOver(type, sample == samples.end() ? "" : sample->second, LittleGameMode::In_Class);
        LittleGameBase::setCallbackDone(type);
        LittleGameBase::BranchPlay(type);
        world.seconds(1);
        LittleGameBase::BranchPause(type);
        world.frames(3);
        if (game) {
            for (const std::string& path : leftUnderTopBar(game->node())) ADD_FAILURE() << path;
        }
        LittleGameBase::Remove(type, true);
        world.frames(1);
    }
}

} // namespace
} // namespace pellomar
