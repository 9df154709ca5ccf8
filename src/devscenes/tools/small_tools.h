// Small developer tools, each a scene of its own: `GetDataTest` fetches one question's detail (the scene's
// "question_id") and checks the answer's shape; `TunerLayer` drives the guitar and ukulele tuner by buttons (start,
// stop, a typed test frequency, the instrument switch).
#pragma once

#include "platform/ui/immediate_gui.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class GuitarTuner;

/// What a question's answer text says about itself: "" when it is well formed, else the line the test logs.
std::string questionReplyFault(const std::string& replyText);

class GetDataTest : public GuiPage {
public:
    static void describe(Type<GetDataTest>& type);
    void backScene();

protected:
    void onFirstFrame() override;
    void onGui(ImmediateGui& gui) override;

private:
    std::string said_ = "…";
};

/// The tuner's rule after `presses` presses of the switch: the ukulele on odd counts, the guitar with the
/// string-1 practice rule on the first even ones, and without a rule from the fifth press on.
struct TunerSwitch {
    int instrument = 0;
    int strings = 6;
    bool practiceRule = true;
};
TunerSwitch tunerSwitchAt(int presses);

class TunerLayer : public GuiPage {
public:
    static void describe(Type<TunerLayer>& type);

    void startRecord();
    void stopRecord();
    void backScene();

    /// The practice rule handed to the tuner: string 1 only.
    std::vector<int> practiceRuleArr{1, 0, 0, 0, 0, 0};
    /// Switches so far; their parity picks the instrument.
    int instrument = 0;
    /// The typed test frequency.
    std::string fre;
    Ref<GuitarTuner> tuner;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onGui(ImmediateGui& gui) override;

private:
    void testFrequency();
    void switchInstrument();
};

} // namespace pellomar
