// The body-rhythm show's rules as plain functions: what its material says, how far a take has come, when it is
// long enough, which phase the panel is in and what its buttons may do there.
#pragma once

#include "platform/data/json.h"

#include <string>

namespace pellomar::show {

/// The first `material_data` of the first `game_data`.
struct BodyRhythmMaterial {
    std::string resultBgUrl, demoVideoUrl;
    /// Seconds a take lasts; a missing key gives 0 (a take that ends on its first frame).
    float recordTime = 0;
};
BodyRhythmMaterial readBodyRhythmMaterial(const JsonNode& data);

/// The progress bar of a take, 0..1: full once the take is long enough (at once for a length of 0 or less).
float recordProgress(float recorded, float recordTime);
/// A take ends on the first frame on which its whole length has been counted (≥, not >).
bool takeLongEnough(float recorded, float recordTime);

/// Where the panel is, as its flags tell it.
enum class ShowPhase { Tip, CountDown, Recording, WaitingForFile, Result };

/// What a pause from the host leaves behind, and so what the next play does: a pause before the child began or during
/// the count-down goes back to the tip with its begin button (the next begin runs the count-down and starts a new
/// capture); a pause in a running capture resumes that capture; any other phase only goes on.
enum class ResumeStep { BackToTip, ResumeCapture, GoOn };
ResumeStep resumeStepAfterPause(ShowPhase phase);

/// What the host hears when an upload has finished and what follows on the panel.
struct UploadOutcome {
    /// The job statistic's status: 1 after an upload, 2 after a failed one.
    int statistic;
    /// Hand the key in as homework (only a real key of a finished upload is ever handed in).
    bool submit;
    /// Open the share panel.
    bool share;
    /// Tell the child the upload failed and offer it again.
    bool offerAgain;
};
UploadOutcome uploadOutcome(bool uploaded, bool wantedShare, bool homework);

} // namespace pellomar::show
