// The numbered-notation practice in its smallest setting: the score of the current practice record on the numbered
// layer with track 1 combined under the shown one, beats selectable, and buttons that play, pause, reset and change
// the shown track to a typed number.
#pragma once

#include "platform/scene/behaviour.h"

namespace pellomar {

template <class T>
class Type;
class InputField;
class NumberedScorePractice;
class NumberedScoreLayer;

class NSTestScene final : public Behaviour {
public:
    static void describe(Type<NSTestScene>& type);

    Ref<NumberedScorePractice> nsPractice;
    Ref<NumberedScoreLayer> nsLayer;
    Ref<InputField> trackInput;

    void onTrackButtonClick();
    void onPlayButtonClick();
    void onPauseButtonClick();
    void onResetButtonClick();
    void onBackButtonClick();

protected:
    void onCreated() override;
    void onFirstFrame() override;
};

} // namespace pellomar
