// The bell games through the framework: a play of the backing track played before keeps the stave's layout, and the
// older game's small bells on the notes off the staff keep their ledger lines on the staff's own, so that a child sees
// one line under a low Do and not two side by side; and each bell wears the colour its notes are drawn in.
#include "game_kit/base/little_game_base.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/gamenodes/mn_beat_node.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "pellomar_dirs.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"
#include "support/game_in_show.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pellomar {
namespace {

constexpr int kBells = 91, kOlderBells = 70;

std::string material(const std::string& mp3, int beatWidth) {
    return R"({"game_data":[{"game_id":91,"passRate":50,"material_data":[{"qvt":"tune.qvt","mp3":")" + mp3 +
           R"(","mode":2,"beatWidth":)" + std::to_string(beatWidth) + "}]}]}";
}

class BellBoard : public testing::GameInShow {
protected:
    BellBoard() : GameInShow({kBells, kOlderBells}, "LittleGameBase") {
        std::filesystem::create_directories(
            std::filesystem::path(LittleGameBase::lessonPath("tune.qvt")).parent_path());
    }
    ~BellBoard() override {
        for (int type : types) LittleGameBase::Remove(type, true);
        world.frames(1);
    }

    /// Hands a bell game its data, with the score of a sample's, and lets it lay the score out.
    LittleGameBase* open(int type, const std::string& sample, const std::string& data) {
        if (sample != scoreOf) {
            std::filesystem::copy_file(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/" + sample + "/tune.qvt",
                                       LittleGameBase::lessonPath("tune.qvt"),
                                       std::filesystem::copy_options::overwrite_existing);
            scoreOf = sample;
        }
        LittleGameBase* game = LittleGameBase::SetData(type, data, hostNode(), LittleGameMode::Homework);
        world.frames(2);
        return game;
    }

    /// Hands the new game its data and gives the note width its stave was laid out with.
    float laidOutWidth(const std::string& data) {
        LittleGameBase* game = open(kBells, "bells-91", data);
        if (!game) return -1;
        const auto* layer = game->node().getInChildren<MusicalNotationGameLayer>(true);
        return layer ? layer->mnRenderInfor.baseNoteWidth : -1;
    }

    std::string scoreOf;
};

TEST_F(BellBoard, AReplayOfTheSameBackingTrackKeepsTheLayout) {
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
    for (const Case& c : cases) EXPECT_FLOAT_EQ(laidOutWidth(c.data), c.laidOutWidth) << c.what;
}

TEST_F(BellBoard, AFirstPlayWithoutItsBackingTrackIsLaidOut) {
    EXPECT_FLOAT_EQ(laidOutWidth(material("missing.mp3", 70)), 70);
}

/// A line as drawn: its centre and length, in world units.
struct Line {
    glm::vec2 centre;
    float length = 0;
};

/// The line a flat piece draws, from the local rectangle it fills.
Line drawnLine(const Node& piece, glm::vec2 localCentre, float localLength) {
    const Transform& t = piece.transform();
    const glm::vec3 left = t.transformPoint({localCentre.x - localLength / 2, localCentre.y, 0});
    const glm::vec3 right = t.transformPoint({localCentre.x + localLength / 2, localCentre.y, 0});
    return {glm::vec2(left + right) / 2.f, glm::distance(left, right)};
}

/// The ledger lines the staff drew for a beat: its node's bars of the unit glyph, flat and wider than high.
std::vector<Line> staffLedgers(const Node& beat) {
    const Sprite* unit = MNSpriteSet::Instance().unit44.get();
    std::vector<Line> lines;
    for (std::size_t i = 0; i < beat.childCount(); ++i) {
        const Node& part = beat.child(i);
        const auto* r = part.get<SpriteRenderer>();
        if (!r || r->sprite() != unit) continue;
        const glm::vec2 size = r->sprite()->bounds(), centre = (glm::vec2(0.5f) - r->sprite()->pivot()) * size;
        const glm::vec3 scale = part.transform().localScale();
        if (size.x * scale.x > 2 * size.y * scale.y) lines.push_back(drawnLine(part, centre, size.x));
    }
    return lines;
}

/// The line a small bell's ledger draws, from its rectangle.
Line bellLedger(const Node& ledger) {
    const RectTransform* rt = RectTransform::of(ledger);
    return rt ? drawnLine(ledger, rt->rect().center(), rt->rect().width) : Line{};
}

TEST_F(BellBoard, EveryLedgerBehindASmallBellLiesOnTheStaffsOwn) {
    const std::string data = R"({"game_data":[{"game_id":70,"passRate":50,"wxp":1,"yf":1,"ph":1,"xjx":1,"gc":0,)"
                             R"("material_data":[{"qvt":"tune.qvt","mp3":"tune.mp3","mode":2}]}]})";
    LittleGameBase* game = open(kOlderBells, "bells-70", data);
    ASSERT_NE(game, nullptr);
    const Node* track = game->node().find("mnPractice/mnLayer/content/track-0");
    ASSERT_NE(track, nullptr);
    const Node* beats = track->find("beatContentNode");
    ASSERT_NE(beats, nullptr);
    int ledgers = 0;
    track->visit([&](const Node& n) {
        if (n.name() != "RhythmClockNodeLine(Clone)" || !n.activeInHierarchy()) return true;
        ++ledgers;
        // The small bell's holder hangs in a node named for its beat, as the beat's own node is.
        const Node* holder = n.parent();
        const Node* beat = holder && holder->parent() ? beats->find(holder->parent()->name()) : nullptr;
        EXPECT_NE(beat, nullptr) << "the beat of a small bell's ledger";
        if (!beat) return true;
        const Line mine = bellLedger(n);
        bool onOne = false;
        std::string staffs;
        for (const Line& staff : staffLedgers(*beat)) {
            onOne = onOne ||
                    (std::abs(staff.centre.x - mine.centre.x) < 0.01f &&
                     std::abs(staff.centre.y - mine.centre.y) < 0.01f && std::abs(staff.length - mine.length) < 0.01f);
            staffs += " (" + std::to_string(staff.centre.x) + ", " + std::to_string(staff.centre.y) + ") of length " +
                      std::to_string(staff.length);
        }
        EXPECT_TRUE(onOne) << beat->name() << ": a ledger at (" << mine.centre.x << ", " << mine.centre.y
                           << ") of length " << mine.length << "; the staff's:" << staffs;
        return true;
    });
    // "Twinkle" opens on two low Dos, each on a ledger line under the staff.
    EXPECT_GE(ledgers, 2);
}

/// The colour of a bell's picture in its upper body, below its crown and right of its shine.
Color bodyColour(const Node& bell) {
    const auto* image = bell.get<Image>();
    const Sprite* sprite = image ? image->sprite() : nullptr;
    if (!sprite) return {};
    const Rect r = sprite->rect();
    return sprite->texture().pixel(static_cast<int>(r.x + r.width * 0.5f),
                                   static_cast<int>(r.y + r.height * (1 - 0.3f)));
}

/// The degree (1 to 7) whose note colour lies nearest to `c`.
int nearestDegree(Color c) {
    int best = 0;
    float bestDistance = 1e9f;
    for (int degree = 1; degree <= 7; ++degree) {
        NoteRender note;
        note.numbered1 = static_cast<std::uint8_t>(degree);
        const Color n = MusicalNotation::MNBeatNode::getGameBeatColor(note);
        const float d = (c.r - n.r) * (c.r - n.r) + (c.g - n.g) * (c.g - n.g) + (c.b - n.b) * (c.b - n.b);
        if (d < bestDistance) bestDistance = d, best = degree;
    }
    return best;
}

TEST_F(BellBoard, EveryBellIsTheColourOfItsNotes) {
    LittleGameBase* game = open(kBells, "bells-91", material("tune.mp3", 60));
    ASSERT_NE(game, nullptr);
    const char* names[] = {"Clock_Do", "Clock_Re", "Clock_Mi", "Clock_Fa", "Clock_Sol", "Clock_La", "Clock_Ti"};
    for (int degree = 1; degree <= 7; ++degree) {
        const std::string name = names[degree - 1];
        // The bell the child presses, and the small one the board hangs beside each note of its degree.
        for (const std::string& path : {"clocks/" + name + "/body", "Pieces/RhythmPressClockSpr/" + name}) {
            const Node* bell = game->node().find(path);
            ASSERT_NE(bell, nullptr) << path;
            const Color c = bodyColour(*bell);
            EXPECT_GT(c.a, 0.9f) << path << ": the body is drawn where it is looked at";
            EXPECT_EQ(nearestDegree(c), degree) << path << " (" << c.r << ", " << c.g << ", " << c.b << ")";
        }
    }
}

} // namespace
} // namespace pellomar
