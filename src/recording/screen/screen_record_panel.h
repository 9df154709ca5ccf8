// The grown-ups' page of screen recording (script panel "ScreenRecordPanel"): a switch that makes the games that can
// film the screen do so while a child plays, and a try-out that films the page itself with the microphone, then
// plays the take, keeps it in the album or throws it away.
#pragma once

#include "platform/scene/behaviour.h"
#include "recording/screen/screen_recording_kit.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class Text;

class ScreenRecordPanel : public Behaviour {
public:
    static void describe(Type<ScreenRecordPanel>& type);

    void StartRecording();
    void StopRecording();
    void PlayRecording();
    void SaveRecording();
    void DiscardRecording();
    /// Turns screen recording in games on or off.
    void SwitchForGames();
    void Leave();

    Ref<Node> backButton, forGamesButton, recordButton, stopButton, playButton, saveButton, discardButton, hopper;
    Ref<Text> statusText;

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void DidRecordingStateChange(RecordingState state, const std::string& message);
    /// Shows the buttons that fit what the kit has now, and `status`.
    void show(const std::string& status);
    float hopTime_ = 0;
};

} // namespace pellomar
