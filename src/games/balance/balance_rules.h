// The balance game's rules as plain data and functions: the table of its three looks, reading rounds from game
// data, the free-ball layout, weight comparison, the count-down display, grading and the result document.
#pragma once

#include "game_kit/base/game_result.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class JsonNode;

/// Where a look finds the rounds of the lesson path.
enum class BalanceRoundsSource {
    GameData,              // "game_data"
    GameGroup,             // "game_group" then "game_data"
    GameDataElseGameGroup, // "game_data"; when it reads as empty text, "game_group" then "game_data"
};

/// What differs between the three looks of the game. Everything else is one implementation.
struct BalanceLook {
    int gameType = 0;
    const char* assetFolder = "";
    /// Balls are named this prefix followed by their index in the round.
    const char* ballPrefix = "";
    /// Colours the balls may take.
    int colourCount = 3;
    /// Index of the ball within its home slot; a look with 1 has a decoration as child 0.
    int ballChild = 0;
    /// Colours come from each material's "idx" rather than cycling from a random start.
    bool colourByIndex = false;
    /// Small layouts hide the fixed balls' slot and decoration and show balls at their picture's size.
    bool sizeByBallCount = false;
    /// The lesson path's rounds.
    BalanceRoundsSource lessonRounds = BalanceRoundsSource::GameData;
    /// Each round's "material_data" holds one entry with "count", "bg" and "materials".
    bool nestedMaterials = false;
    /// `InitData` may take the mini-game path (by the framework's mode).
    bool miniGameFromInitData = false;
    /// The host may register a result-record callback, which then replaces the plain one.
    bool reportsRecord = false;
    /// A round's background picture ("bg") is shown.
    bool hasBackground = false;
};

/// The look of a game type; the first look for an unknown type.
const BalanceLook& balanceLook(int gameType);

struct BalanceMaterial {
    std::string url;
    float value = 0;
    int idx = 0;
};

/// One round: its first `count` materials are the fixed balls on the left pan, the rest the free balls.
struct BalanceRound {
    int count = 0;
    std::vector<BalanceMaterial> materials;
    int freeCount() const { return static_cast<int>(materials.size()) - count; }
};

struct BalanceRounds {
    std::vector<BalanceRound> rounds;
    std::string guideVideo;
    /// The last round's background picture (looks with a background only).
    std::string background;
    /// The document had neither rounds array; logged by the caller.
    bool malformed = false;
};

/// Slots per pan; a round never has more fixed balls than this.
inline constexpr int kBalancePanSlots = 5;
/// Home slots in each of the two tray rows.
inline constexpr int kBalanceTraySlots = 9;

/// Reads the rounds of a document. Counts and indexes from the data are brought into range: a fixed-ball count lies
/// within the round's materials and the pan's slots, a colour index within the look's colours, a weight is finite;
/// a round without materials is left out.
BalanceRounds readBalanceRounds(const BalanceLook& look, const JsonNode& document, bool lessonPath);

/// The number of free balls that chooses the tray layout: 2 to 9, anything else 2.
int balanceLayoutCount(int freeBalls);
/// Which home slot the i-th free ball takes, for a layout count and a rotation drawn for the round.
int balanceHomeSlot(int layoutCount, int rotation, int i);
/// Whether the even row of home slots serves a layout count.
inline bool balanceUsesEvenRow(int layoutCount) { return layoutCount % 2 == 0; }

/// Pan weights are sums of decimal weights; they balance when they agree to well within the smallest weight used.
bool balanceWeightsEqual(float left, float right);

/// The count-down as shown: "00:30" before counting, then "00:29" to "00:00".
std::string balanceClockText(int tens, float seconds);

struct BalanceGrade {
    int points = 0;
    const char* word = "";
    const char* firstStar = "";
    const char* secondStar = "";
};
/// The grade of a pass by the tens digit of the time left.
BalanceGrade balanceGradeFor(int tens);
/// Extra points for a pass that used every free ball of a tray of at least five.
inline constexpr int kBalanceAllBallsBonus = 10;

/// The report for the host: {"resultArr":[1,1,0],"time_consumed":[95]}.
std::string balanceResultDocument(const std::map<int, int>& passResults, float seconds);

/// How the child got there: the rounds balanced straight (no ball that tipped the right pan past the left, no
/// time-out in the round) and the wrong tries (such balls and time-outs) over the whole run.
struct BalanceTries {
    int straight = 0;
    int tooHeavy = 0;
    int timeOuts = 0;
};

/// What the end card says of a run: won when every round balanced (status 0) and the child knew, not tried its way
/// there (`knewAnswers` with `guessShare`, how often a round balances straight by chance, `balanceGuessShare`: more
/// rounds straight than luck gives but rarely, `kRarelyByLuck`, no more wrong tries than rounds), so that balls
/// dropped at random, which balance a pan now and then, do not pass; with three rounds only a run of three straight
/// does. Stars from the rounds
/// balanced straight, three only without a wrong try, not from the rounds reached (a round that ran out of time counts
/// as reached); the points when above 0. A run that balanced every round but not straight enough is lost, with its
/// wrong tries named.
GameVerdict balanceVerdict(int status, const std::map<int, int>& passResults, int allCount, int score,
                           BalanceTries tries, float guessShare = 0);

/// How often balls dropped on the pan in a random order balance a round straight, over the rounds: for each round,
/// the share of the orders of its free balls whose running weight meets the fixed balls' before it passes them; 0
/// for no round. A round of more than `kMostGuessedBalls` free balls has too many orders to count and is left out.
inline constexpr int kMostGuessedBalls = 8;
float balanceGuessShare(const std::vector<BalanceRound>& rounds);

/// The status to post: a run that balanced every round (0) by trying, as its card tells, is posted as lost (1).
int balancePostedStatus(int status, const GameVerdict& verdict);

} // namespace pellomar
