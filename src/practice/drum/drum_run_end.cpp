#include "practice/drum/drum_run_end.h"

#include "bridge/share/play_data.h"
#include "content/records/result_data.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/user_helper.h"
#include "game_kit/results/pass_rule.h"
#include "game_kit/results/result_posts.h"

namespace pellomar {

namespace {
/// The kind of a practice outside a lesson, as the result panel knows it.
constexpr int kInClassResult = 2;

std::string sceneParam(const char* key) {
    ZqSceneManager* scenes = ZqSceneManager::Instance();
    return scenes ? scenes->GetParams(key).value_or("") : "";
}
} // namespace

void endInClassRun(LessonRunEnd& runEnd, int resourceId, const GradedTake& take,
                   const ResultData::ButtonCallback& showPanel) {
    ResultData& result = ResultData::Instance();
    const std::string practiceId = sceneParam("practiceId");
    result.resultTypeInt = kInClassResult;
    result.scoreId = practiceId;
    // The card says what the post says: a take below the pass share is not passed, and offers no way on.
    result.passed = inClassPass(take.right) == "1";
    // Its next action leaves the scene whatever the take: a child who did not pass still sees the way home.
    result.leaveOffered = !result.passed;
    if (auto post = inClassScorePost(sceneParam("lessonId"), practiceId, resourceId, take)) {
        PlayData::Instance().id = practiceId;
        runEnd.send(*post, showPanel);
    } else {
        runEnd.panelLater(showPanel);
    }
}

void showScoreResultPanel() {
    Tipsmanager::Instance().HideTips();
    ResultData::Instance().hasRecordVideo = false;
    PanelManager::Instance().ShowPanel("NewResultRankPanel");
}

void collectScorePlayData(std::optional<bool> musicOn, bool clearStatuses) {
    if (!UserHelper::Instance().isLogin()) return;
    PlayData& play = PlayData::Instance();
    const ResultData& result = ResultData::Instance();
    if (musicOn) {
        play.game_music_on = *musicOn;
        play.game_speed = 1;
    }
    play.game_repeat_on = false;
    play.game_mode = 2;
    play.play_duration = play.total_time;
    play.play_score = result.scoreInt;
    play.play_level = result.levelStr;
    play.track_index = 0;
    play.play_measure_start_index = 0;
    play.play_beat_in_measure_index = 0;
    play.play_beat_start = 0;
    play.play_beat_end = play.beats_count - 1;
    play.play_beats_count = static_cast<int>(play.play_beats_status_arr.size());
    if (clearStatuses) play.play_beats_status_arr.clear();
}

} // namespace pellomar
