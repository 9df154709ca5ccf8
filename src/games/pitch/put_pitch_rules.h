// The put-pitch games' rules as plain functions: how a round's sounds are read, which pillars a round of n sounds
// stands on, how a layout is judged, how the game moves on in each of its three forms, and what it reports.
#pragma once

#include "game_kit/base/game_result.h"
#include "game_kit/rules/tried_run.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar {
class JsonNode;
}

namespace pellomar::putpitch {

/// A round plays at most this many sounds, and needs at least two to be a round.
inline constexpr int kMostSounds = 7;
inline constexpr int kLeastSounds = 2;

/// One round: the sounds' file names (the part of the address after its last "/") and addresses, in pillar order.
struct GameDate {
    std::vector<std::string> audicName;
    std::vector<std::string> url;
    bool operator==(const GameDate&) const = default;
};

/// The rounds of a "game_data" list, and the positions of the rounds left out (fewer than two sounds).
struct Rounds {
    std::vector<GameDate> rounds;
    std::vector<int> skipped;
};
/// Reads each round's "material_data" ("data" of each entry; with `nested`, of the entries of its first inner list),
/// keeping a round's first seven sounds.
Rounds readRounds(const JsonNode& gameData, bool nested);

/// Which x shift a layout of pillars and figures takes.
enum class Shift { None, TwoOrFour, Six };
struct Layout {
    /// Positions among the template's seven pillars (and seven figure roots), left to right.
    std::vector<int> slots;
    Shift shift = Shift::None;
};
/// The layout of a round of `sounds` sounds (2 to 7; others give no slots). `twoAtLeft` puts a round of two on
/// the first two pillars instead of the middle ones.
Layout layoutFor(int sounds, bool twoAtLeft);

/// The x shifts of even layouts for a screen of this width / height.
struct Shifts {
    float faceTwoOrFour, faceSix, pillarTwoOrFour, pillarSix;
};
Shifts shiftsFor(float aspect);

/// A judged layout: for each pillar, whether the figure on it belongs there.
struct Evaluation {
    std::vector<bool> right;
    int rightCount = 0;
    /// Right pillars of all pillars; 0 for none.
    float passRate = 0;
    bool allRight() const { return !right.empty() && rightCount == static_cast<int>(right.size()); }
};
/// `onPillar[k]` is the weight (data position) of the figure on pillar k, or -1 for none.
Evaluation evaluate(const std::vector<int>& onPillar);

/// Where the game is played, which decides how it moves on and what it reports.
enum class PlayForm { MiniGame, InClass, AfterClass };

/// The progression of one run.
struct Progress {
    int Customs = 0;
    int currentCustom = 0;
    int currentScreen = 0;
    int screen = 1;
    int AllGameNum = 0;
    int passGameNum = 0;
    int NumOfGame = 0;
    int ThreeChanceNum = 0;
    int MiniGamePassCount = 0;
    std::map<int, int> passResultList;
    std::vector<int> ReplayData;
    int ReplatCustom = 0;
    bool isReplat = false;
    bool isGameOver = false;
};

/// How one evaluation compares its rate with the threshold: the mini-game form passes above it, the class forms
/// at it or above.
bool passes(PlayForm form, float rate, float threshold);

/// Moves the run on after an evaluation of `rate`. `noRetries`: a failed round moves on at once (a challenge).
void advance(Progress& progress, PlayForm form, float rate, float threshold, bool noRetries = false);

/// What the host is told at the end.
struct ReportRow {
    int status = 0;
    int passCut = 0;
    int allCut = 0;
    /// The result record goes with it (the success path).
    bool withJson = false;
    bool operator==(const ReportRow&) const = default;
};
/// The report of a run that ended after a success (`afterSuccess`) or after the demonstration of a failed round.
/// In class a run reports status 2 with the given-up rounds taken off, whichever way it ended.
ReportRow reportRow(const Progress& progress, PlayForm form, bool afterSuccess);

/// The result record: "resultArr" (pass marks of rounds 0, 1, ...) and "time_consumed" (whole seconds).
std::string resultJson(const std::map<int, int>& passResultList, float seconds);

/// Rounds the run counts as passed, for what the child is told: marked passed (mini-game form), not given up (in
/// class), not left to replay (after class).
int roundsPassed(const Progress& progress, PlayForm form);

/// What a run reported as `row` posts as its status, given the card's verdict: a run the card calls lost (rounds put
/// right only by trying, or by luck) is not posted as passed but as a run with a round not passed (2).
int postedStatus(const ReportRow& row, const GameVerdict& verdict);

/// The ways each round's sounds can stand on its pillars (2 for two sounds, 6 for three): one of them is right, so a
/// child who lays a round out at random gets it right at its first row one time in so many.
std::vector<int> orderings(const std::vector<GameDate>& rounds);

/// The end card of a run reported as `row`, `passed` of `all` rounds put right: won when every round was, and by a
/// child who knew: more rounds right at their first row (`firstTryRounds`) than a child laying them out at random
/// (`orderings`) gets but one run in two hundred (`knewAnswers` with `kRarelyByLuck`), so that rounds put right by
/// trying again and again, or by luck, do not win. Its stars count the rounds put right, but a row judged wrong on the
/// way (`wrongRows`, the first tries included) keeps them under three and is named on the card.
GameVerdict endVerdict(const ReportRow& row, int passed, int all, int wrongRows, int firstTryRounds,
                       const std::vector<int>& orderings = {});

} // namespace pellomar::putpitch
