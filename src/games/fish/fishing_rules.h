// The rules of the fishing game as plain functions over plain data: what a material holds and whether it can be
// played, the chords of its score, the fish that scroll past the net, the count-down, the rounds and the score, and
// the listening and ending flags of a run. `GWait_FishingGame` connects them to its scene.
#pragma once

#include "engines/score/render_tree.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {
class JsonNode;
}

namespace pellomar::fishing {

/// A material as read: every value the text it was given, the two addresses still addresses.
struct FishingGameMainJsonData {
    std::string qvtUrl;
    std::string countdown;
    std::string maxRound;
    std::string notePlayNum;
    std::string fishDistance;
    std::string bgMusic;
};

/// The first material of the first level; none when the data has neither.
std::optional<FishingGameMainJsonData> readMaterial(const JsonNode& data);

/// The four numbers a game needs, each a whole number above 0.
struct FishingNumbers {
    int countdown = 0;
    int maxRound = 0;
    int notePlayNum = 0;
    int fishDistance = 0;
};
/// The numbers of a material; none, with why in `why`, when one is missing, no whole number or not above 0.
std::optional<FishingNumbers> readNumbers(const FishingGameMainJsonData& material, std::string& why);

/// The named chords of a track, in score order (a record without a name is no chord).
std::vector<ChordRender> namedChords(const Array<ChordRender>& chords);

/// The count-down as the child sees it: whole minutes and seconds, two digits each ("01:05"); never below "00:00".
std::string countdownText(float seconds);

/// Where fish `k` is on the scroll: `fishDis` × k − `moveDis`.
float fishPosition(int k, float fishDis, float moveDis);

/// The scroll's counters: the next fish to spawn, to recycle, to enter and to leave the net zone.
struct FishStream {
    int fishIndex = 0;
    int recyleNoteIndex = 0;
    int inNetCount = 0;
    int outNetCount = 0;
};
/// Where the scroll's lines lie, in the fishes' own measure.
struct StreamLines {
    float fishDis = 400;
    /// A fish comes on below this.
    float spawnAt = 100;
    /// A fish goes back to the pool below this: −(screen width) − 100.
    float recycleAt = -1434;
    /// The net zone's right and left edges.
    float rightFishingTranX = 0;
    float leftFishingTranX = 0;
};
/// What one frame of scrolling does: at most one fish of each kind of change, by index; −1 for none.
struct StreamStep {
    int spawn = -1;
    int recycle = -1;
    int enter = -1;
    int leave = -1;
};
StreamStep advance(FishStream& stream, const StreamLines& lines, float moveDis);

/// The kind of a fish (1 to 6) from the last character of its picture's name; 0 when that is no kind.
int fishKind(std::string_view pictureName);

/// The chord background that goes with a diagram's border picture.
enum class ChordBackground { Rows4, Rows5, Rows6 };
ChordBackground chordBackgroundFor(std::string_view borderSprite);

/// The flags of one run.
struct FishingRun {
    bool isGaming = false;
    bool isGameEnd = false;
    bool isRight = false;
    bool isPass = false;
    bool isAudioPrecssBegin = false;
    bool isAudioPrecssEnd = false;
    int rightTimes = 0;
    int fishedCount = 0;
    float countDownTime = 300;
};

/// A chord result counts: playing, listening, no catch or haul under way, and the run not over.
bool hearsChords(const FishingRun& run);
/// A level counts: playing and no catch or haul under way.
bool hearsLevels(const FishingRun& run);
/// A frame of the count-down; true on the frame the time runs out (the run is then lost).
bool tickCountdown(FishingRun& run, float dt);
/// Every round is done: as many as asked, or every chord of the score played.
bool roundsDone(int rightTimes, int maxRound, int chordCount);
/// A haul adds the fish it brought.
int scoreAfterHaul(int shown, int caught);

/// How long a wrong chord must sound, without the right one or silence between, before it counts.
inline constexpr float kWrongChordSeconds = 0.5f;

/// What the net hears of the chords played: each strum of the right chord catches once, and a wrong chord held for
/// `kWrongChordSeconds` counts once, so that strumming every chord in turn, or one chord on and on, cannot fill the
/// net. The first frames of a right strum, before all its strings sound, are too short to count as wrong.
class ChordEar {
public:
    enum class Heard { Nothing, Right, Wrong };
    /// A frame at game time `now`: `judged` when it had signal enough, `right` when it was the chord asked for.
    Heard hear(bool judged, bool right, float now);
    /// A fish was caught: the chord must be struck anew, after a frame that was not it, to catch the next.
    void caught() { armed_ = false; }
    /// A chord is shown: what was heard wrong before it counts no more.
    void reset();

private:
    std::optional<float> wrongSince_;
    bool wrongCounted_ = false;
    bool armed_ = true;
};

/// The count-down of a live class: it does not end.
inline constexpr float kLiveSeconds = 86400;

} // namespace pellomar::fishing
