// Waiting for a camera take's file. The host completes the file some time after the capture was ended and then tells
// every record-finish subscriber "1", or "0" when it could not write it; a screen that previews, uploads or hands in
// the take waits for that notice instead of guessing a delay. `TakeFinish` waits for one take at a time and answers
// once: with the take's path when the host said "1" and the file is there, and with a failure on "0", on a file that
// is missing or empty, or when the host says nothing within the wait.
//
//   recorder.finishTake(bind(this, &Game::onTakeReady));       // a game filming through `RecordVideo`
//
//   VideoProcess::endCapture();                                // a screen driving the camera process itself
//   finish.wait(path, bind(this, &Screen::onTakeReady));
//
//   void Game::onTakeReady(const FinishedTake& take) { if (take.ok) preview(take.path); else ... }
#pragma once

#include "platform/base/callback.h"
#include "platform/base/lifetime.h"

#include <memory>
#include <string>

namespace pellomar {

class Timer;

/// What a finished take came to.
struct FinishedTake {
    bool ok = false;
    /// The take's file; kept on failure too, so that a caller can delete what is left of it.
    std::string path;
};

/// Whether the host's record-finish notice and the file on disk make a usable take.
bool takeFinished(const std::string& notice, const std::string& path);
/// Whether a take's file is on disk with something in it: a result offers to share, preview or upload only then.
bool takeOnDisk(const std::string& path);

class TakeFinish : public Trackable {
public:
    /// How long the host may take to complete a file, in real seconds.
    static constexpr float kWaitSeconds = 10;
    using Done = Callback<void(const FinishedTake& take)>;

    TakeFinish() = default;
    TakeFinish(const TakeFinish&) = delete;
    TakeFinish& operator=(const TakeFinish&) = delete;
    ~TakeFinish() override;

    /// Waits for the notice of the take at `path`, whose capture the caller has just ended. A wait already running
    /// is dropped unanswered. The answer never comes inside this call.
    void wait(std::string path, Done done, float seconds = kWaitSeconds);
    /// Answers at once from what is on disk, without a notice: for a take that was ended earlier, or one that
    /// the host will never tell of (no camera process).
    void settle(std::string path, Done done);
    /// Answers a failure a frame later: for a take that was never written.
    void refuse(std::string path, Done done);
    /// Drops the wait unanswered.
    void cancel();
    bool waiting() const { return static_cast<bool>(done_); }

private:
    void later(std::string path, Done done, bool fromDisk);
    void onNotice(const std::string& text);
    void answer(bool ok);
    void leaveHost();

    std::string path_;
    Done done_;
    std::shared_ptr<Timer> timer_;
    bool joined_ = false;
};

} // namespace pellomar
