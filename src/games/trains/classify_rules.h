// The rules of the instrument-classification train, as plain functions over plain data: reading a material into
// its groups of cards, the level strip's size, where the cards of a group stand, which compartment slot a card
// fills, how the groups follow each other, the run's record and how the run ends.
#pragma once

#include "game_kit/base/game_result.h"
#include "platform/data/json.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellomar::trains {

/// One card of a group: its sound, its picture (empty: the template's) and whether it belongs in the train.
struct ZqGameInstrumentData {
    std::string audioUrl;
    std::string imgUrl;
    bool isCorrect = false;

    friend bool operator==(const ZqGameInstrumentData&, const ZqGameInstrumentData&) = default;
};

/// The groups by their index in the material's "groupArr"; a group without cards is not kept, so keys may skip.
using ClassifyGroups = std::map<int, std::vector<ZqGameInstrumentData>>;

/// What a classification material holds, as the game reads it.
struct ClassifyMaterial {
    bool found = false;
    int version = 0;
    std::string name;
    std::string guideAudio;
    std::string bg;
    /// The background and the first group's spoken tip are both given: the new background and the voice-tip button.
    bool changeGameMode = false;
    /// The spoken tip of each group that has one, by group index (groups without cards too).
    std::map<int, std::string> pageAudio;
    ClassifyGroups groups;
};

/// Reads the first material of the first entry: `entries` is the list of entries (the "game_data" array, or the
/// handed-over node itself in a stand-alone mini-game).
ClassifyMaterial readClassifyMaterial(const JsonNode& entries);

/// The level strip and its status background, sized for `groups` slots (six fit the full strip).
struct LevelStrip {
    float stripWidth = 0;
    float stripX = 0;
    float backWidth = 0;
    float backX = 0;
};
LevelStrip levelStripFor(int groups);

/// The x of card `index` of `count` cards `width` wide, the row centred with `gap` between cards.
float cardX(int index, int count, float width, float gap = 100);

/// The width of a row of `count` cards `width` wide with `gap` between them.
float cardRowWidth(int count, float width, float gap = 100);
/// The scale that fits a row `rowWidth` wide into `available`: at most 1, and 1 for an empty row.
float cardRowScale(float rowWidth, float available);

/// The compartment slot the next card fills: slots fill from the last towards the first.
int compartmentSlotFor(int maxCapacity, int currentCapacity);

/// The group played after `index`, skipping indexes that hold no group; none after the last.
std::optional<int> nextGroup(const ClassifyGroups& groups, int index);
/// The first group; none when there is none.
std::optional<int> firstGroup(const ClassifyGroups& groups);
/// The status slot of a group: its place among the groups kept; -1 for an index that holds none.
int groupSlot(const ClassifyGroups& groups, int index);

/// The share of drags that were not wrong drops, in whole percent (halves to even); 0 when nothing was dragged.
int classifyPercentage(int wrongNum, int dragNum);

/// What the end card says once every card of the groups has boarded: `boarded` cards dropped on the train were
/// right, `wrong` were cards that do not belong. Passed with at most one wrong drop for every six cards boarded, stars
/// from the share of right drops: dragging cards at random boards them all in the end, but passes about one run in a
/// hundred, as a group holds only a few cards to choose among.
GameVerdict classifyVerdict(int boarded, int wrong);

/// The run's counts, and its record.
struct ClassifyCounts {
    float totalTime = 0;
    std::string gameId;
    int mode = 0;
    int clickNum = 0;
    int dragNum = 0;
    int wrongNum = 0;
};
/// The kind's record: "game_type" is 25, whatever the table calls the game.
std::string classifyResultJson(const ClassifyCounts& counts);

/// How the run ends once the train has left, by the look and where the game runs.
struct ClassifyEndCase {
    int version = 0;
    bool challenge = false;
    /// A wrong card ended the challenge's attempt.
    bool gameError = false;
    /// Plays in a row, from outside, and those done.
    int totalIndex = 0;
    int gameCount = 0;
    bool testLibrary = false;
};
enum class ClassifyEndKind {
    Report,       // report the record with the flags below
    PlayAgain,    // set up again and play on; nothing is reported
    AskAgainOrOn, // the again/continue dialog: the record goes with the child's choice to go on
    Numbers,      // the record goes on the numbers channel
    None,         // an unknown look reports nothing
};
struct ClassifyEnd {
    ClassifyEndKind kind = ClassifyEndKind::None;
    bool isShowDefaultPanel = true;
    bool isPostToServer = true;
    bool isCanNext = false;
    /// The plays in a row go on: the count after this one.
    int gameCount = 0;
};
ClassifyEnd classifyEndFor(const ClassifyEndCase& c);

} // namespace pellomar::trains
