// A game filmed while the child plays it: the question before the first start, the camera (or the screen with the
// microphone, when a grown-up chose screen recording for every game) while the child plays, and at the end the take's
// preview with its save, submit, replay and finish, through `TakeShare`. A game owns one `FilmedRun`, tells it its
// parts and how to start, and asks it at each step of its own flow:
//
//   film.attach(*this, {camera, indicator, result, preview}, bind(this, &Game::StartPlayGame));
//   film.setWanted(material["is_have_record"].asBool());   // on every hand-over, then film.reset()
//   void Game::BranchPlay() { if (film.gate()) StartPlayGame(); }
//   film.finish(bind(this, &Game::submit));                // at the end: the preview, then `submit` once
//
// The camera's file reaches the preview only once the host has completed it (`TakeFinish`); the screen's once the kit
// says it is available. Either way the preview opens at least `kResultDelay` seconds after the end, and a take that
// could not be had hands the result on without a video.
#pragma once

#include "platform/base/callback.h"
#include "platform/base/lifetime.h"
#include "recording/capture/take_finish.h"
#include "recording/capture/take_share.h"
#include "recording/screen/screen_recording_kit.h"

#include <string>

namespace pellomar {

class LittleGameBase;
class Node;
class PlayPreviewVideo;
class RawImage;
class RecordVideo;

class FilmedRun : public Trackable {
public:
    static constexpr const char* kResultTimer = "result";
    static constexpr float kResultDelay = 2;

    /// The game's scene objects: the camera's picture (in a frame of its own), the record indicator, the result view
    /// and the preview player in it.
    struct Parts {
        Ref<RawImage> camera;
        Ref<Node> indicator;
        Ref<Node> result;
        Ref<PlayPreviewVideo> preview;
    };

    explicit FilmedRun(TakeShareLooks looks) : share(looks) {}

    void attach(LittleGameBase& game, Parts parts, Callback<void()> start);

    /// The material's wish: both recorders follow it, the screen only while screen recording is the app-wide choice.
    /// Joins the kit and installs the permission answers when anything will be recorded.
    void setWanted(bool wanted);
    /// Every hand-over: the wish again, and the last take deleted with its flags and view.
    void reset();
    /// Screen recording is in force; camera recording is.
    bool screen() const;
    bool camera() const { return isRecordCmera; }
    bool any() const { return screen() || camera(); }

    /// Whether the game may start now; otherwise the host asks the child first (or, with no host to ask, the game
    /// plays unrecorded at once).
    bool gate();
    void OnRecordBeginCall();
    void OnThinkAgainCall();
    void onKitState(RecordingState state, const std::string& message);

    /// The camera follows the play.
    void resumeCapture();
    void pauseCapture();
    /// Leaving the game: the camera stops, the screen's recording ends and the take is deleted.
    void leave();
    void stopCamera();

    /// The end of a recorded run: the recording stops, and the preview opens once the take is there; `submit` hands
    /// the result on, once, after the child's choice (or at once when the take could not be had).
    void finish(Callback<void()> submit);
    void SetVideo(const std::string& videoPath);
    void PauseVdieo();

    TakeShare share;
    bool isHaveRecordInitData = false, isRecordCmeraInitData = false;
    bool isHaveRecord = false, isRecordCmera = false;
    /// Run by the preview's replay; the host's replay when it has one.
    Callback<void()> onReplay;

private:
    void Init_RecordVideo();
    void showCamera(bool shown);
    void showIndicator(bool shown);
    void onTakeReady(const FinishedTake& take);
    void showTake();
    void submitOnce();
    RecordVideo* recorder() const;

    Ref<LittleGameBase> game_;
    Parts parts_;
    Callback<void()> start_, submit_;
    Ref<RecordVideo> recordVideo_;
    bool takeReady_ = false, resultDue_ = false, submitted_ = true;
};

} // namespace pellomar
