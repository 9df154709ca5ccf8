// The two generations of the stage game as one layer and a table of their differences: the newer one (type 105)
// adds a demo mode, a result video, a homework submit and an upload progress panel; the older one (type 80) is the
// newer one's classic mode with a few old habits.
#pragma once

namespace pellomar::stage {

struct StageLooks {
    int gameType;
    /// What the performer label adds to the child's name.
    const char* performing;
    /// The accompaniment is heard from the start (the older game) or only when the child switches it on.
    bool accompanimentStartsOn;
    /// A demo video in the data selects the demo mode.
    bool hasDemoMode;
    /// A homework material is uploaded and submitted from the result.
    bool hasSubmit;
    /// The upload shows its progress in a panel.
    bool hasProgressPanel;
    /// The camera preview is switched off while it waits in the small box.
    bool disablesPreviewAside;
};

inline constexpr StageLooks kStageNew{105, " 小朋友正在表演", false, true, true, true, true};
inline constexpr StageLooks kStageOld{80, " 小朋友正在演奏", true, false, false, false, false};

} // namespace pellomar::stage
