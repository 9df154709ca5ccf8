// The tuner probe: brings the audio engine up in its tuner mode at 32000 Hz and logs, and shows, every frequency it
// hears. Leaving the probe frees the engine, so that the next screen starts one of its own.
#pragma once

#include "platform/ui/immediate_gui.h"

namespace pellomar {

template <class T>
class Type;

class DoorFre : public GuiPage {
public:
    static void describe(Type<DoorFre>& type);

    void initAudioProcess();
    void startTune();
    void stopTune();
    void backScene();

    /// The last probe that started.
    static inline Ref<DoorFre> instance;

protected:
    void onFirstFrame() override;
    void onDestroyed() override;
    void onGui(ImmediateGui& gui) override;

private:
    void tuneCallBack(float fre, float amp);
    float heard_ = 0;
    int count_ = 0;
};

} // namespace pellomar
