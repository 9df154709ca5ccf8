// The score practice that stave branches open in. Score practices live above the lesson player, so the layer that
// has one installs its maker here; without one, stave branches show nothing and can only be closed.
#pragma once

#include "lesson/model/resource_objects.h"

#include <functional>
#include <string>

namespace pellomar {

class IStaveBranchPractice {
public:
    virtual ~IStaveBranchPractice() = default;

    virtual void ShowAsBranchTimeline(Node& parent, ZIR::IBITResourceObject* staveLayer,
                                      const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& event,
                                      ZIR::OnBranchBackCallBack backCallback, const std::string& lessonId,
                                      bool isOnLive) = 0;
    virtual void Hidden() = 0;
    virtual bool isActive() = 0;
    virtual Node& GetGameObject() = 0;
    /// Told when the practice starts or stops playing.
    virtual void setPlayStatesChange(Callback<void(bool)> callback) = 0;

    // What the lesson screen's buttons ask of an open practice; a practice without the control leaves it.
    virtual void BranchPause() {}
    virtual void BranchPlay() {}
    /// Closes the practice; timelineClick when the learner pressed the lesson's slider.
    virtual void OnBackButtonClick(bool timelineClick) { Hidden(); }
    virtual void OnReplayButtonClick() {}
    virtual void OnVideoRecordButtonClick() {}
    virtual void OnExpandButtonClick() {}

    /// Makes the practice for a lesson screen, hidden; null until a score layer installed a maker.
    static IStaveBranchPractice* Create(Node& parent);
    static void installMaker(std::function<IStaveBranchPractice*(Node& parent)> maker);
};

} // namespace pellomar
