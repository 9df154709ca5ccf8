/*
 * Reads a take's material from the game data and decides, with no state of its own, how far the
 * take has come, when it ends and what follows a pause or an upload.
 */
#include "games/show/body_rhythm_rules.h"

#include <algorithm>
#include <cmath>

namespace pellomar::show {

BodyRhythmMaterial readBodyRhythmMaterial(const JsonNode& data) {
    const JsonNode& m = data["game_data"][0]["material_data"][0];
    BodyRhythmMaterial out;
    out.resultBgUrl = m["result_bg_url"].asString();
    out.demoVideoUrl = m["demo_video_url"].asString();
    const float seconds = m["record_time"].asFloat();
    // Against NaN or infinity, takeLongEnough would never hold and the take could not end; 0 ends
    // it at once.
    out.recordTime = std::isfinite(seconds) ? seconds : 0;
    return out;
}

float recordProgress(float recorded, float recordTime) {
    if (recordTime <= 0) return 1;
    return std::clamp(recorded / recordTime, 0.0f, 1.0f);
}

bool takeLongEnough(float recorded, float recordTime) { return recorded >= recordTime; }

ResumeStep resumeStepAfterPause(ShowPhase phase) {
    switch (phase) {
    case ShowPhase::Tip:
    case ShowPhase::CountDown: return ResumeStep::BackToTip;
    case ShowPhase::Recording: return ResumeStep::ResumeCapture;
    case ShowPhase::WaitingForFile:
    case ShowPhase::Result: break;
    }
    return ResumeStep::GoOn;
}

UploadOutcome uploadOutcome(bool uploaded, bool wantedShare, bool homework) {
    if (!uploaded) return {2, false, false, true};
    // A wanted share wins over homework: with both set, the key is shared and not handed in.
    return {1, !wantedShare && homework, wantedShare, false};
}

} // namespace pellomar::show
