// The decisions of the notation practice lesson resource, as plain functions: where a play event starts the score
// and how much count-in is left, when a recorded scroll has played the score out, what the overlay's play and
// recognise buttons do in and out of a live class, where the staff sits, how a take ends and where its score goes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pellomar {

/// Seconds of count-in before a take of a branch.
inline constexpr int kBranchCountIn = 4;
/// A scroll past this share of the score ends the take.
inline constexpr float kScrollEndShare = 0.996f;

/// Where a play event starts the score, `curTime` ms into the lesson (negative: no time given).
struct PlayStart {
    /// Share of the score, 0..1.
    float position = 0;
    /// Whole seconds of count-in still to run; none once the count-in is over.
    std::optional<int> countIn;
};
/// A play event at `absoluteTime` with its start `x` and `countdown` seconds of count-in, over a score of
/// `totalSeconds`. Past the count-in the position has moved on by the time since; a score without length stays at x.
PlayStart playEventStart(int absoluteTime, int curTime, float x, int countdown, float totalSeconds);

/// What a play event does: only place the score (not playing), count in, or play from where the score stands.
enum class PlayEventAction { Place, CountIn, Play };
PlayEventAction playEventAction(const PlayStart& start, bool isPlay, int inLiveMode);

/// A scroll that reaches this far has played the score out.
inline bool scrolledToEnd(float x) { return x > kScrollEndShare; }

/// What the overlay's play button does.
struct PlayButtonAction {
    bool pause = false;
    /// Reset first when the take is over.
    bool restart = false;
    bool play = false;
    bool raisePlay = false;
    bool raisePause = false;
    bool raiseClearData = false;
    /// The overlay's play status afterwards; unchanged when none.
    std::optional<int> playStatus;
};
/// In a lesson the button plays and pauses; in a live class (mode 2 and up) a student who follows the teacher's
/// recognition (recognise mode 1) asks the class to play or pause instead.
PlayButtonAction playButtonAction(int inLiveMode, int recognizeMode, bool inSyncByStudent, bool running);

/// Whether the recognise button may switch: the guarding state is the live class's play status (recognise mode 1),
/// the layer's (mode 0) or nothing (any other mode); a playing take refuses until it is over.
bool recognizeSwitchAllowed(int recognizeMode, int playStatus, bool running, bool isGameOver);

/// The staff's bottom inset under the lesson screen: high above a teacher's video, at the bottom without one. Shown
/// on the main timeline the staff sits as high as over a video.
float branchLayerBottom(bool hasVideo, int showType);
float timelineLayerBottom(bool isNotationType, int showType);

/// How a take ends: reported to a live class, moving a teacher's demonstration on, or graded.
enum class TakeEnd { Live, TeacherDemo, Graded };
TakeEnd takeEnd(int inLiveMode, bool isTeacherPlayMode);

/// Where a graded take's score goes.
enum class ScoreRoute {
    /// A lesson branch: "students/play_score/" + id.
    LessonBranch,
    /// A practice-list take: "students/practice_score_new" with the list's own fields.
    PracticeList,
    /// A practice-list take posted as a lesson score: "students/play_score/" + id with the list's fields.
    PracticeListAsLesson,
    /// A score practice of a signed-in child: "score/playresult".
    PlayResult,
    /// Nothing is posted; the panel opens a moment later.
    None,
};
ScoreRoute scoreRoute(const std::string& lessonId, int resourceId, int practiceMode, bool loggedIn,
                      const std::string& scoreId);

} // namespace pellomar
