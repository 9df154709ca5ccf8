// The screen-recording kit: films what the app draws, with the microphone, into one MP4 file (the preview), which
// can then be played, saved to the album or thrown away. One for the process; games and the record scene ask it to
// start and stop and hear how it went through its state handlers.
//
// Everything here is main-thread only. Pictures are copied at the end of a drawn frame (25 a second) and encoded on
// a worker; the file is completed on the worker after `stopRecording`, and `Available` comes once it is, through the
// main-thread queue, like every other state notice. A failed start, a refused microphone or a file that could not be
// written is `Failed` with a message for the log.
//
//   ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
//   kit.addStateHandler(bind(this, &Game::DidRecordingStateChange));
//   kit.startRecording(true);          // Started, a frame later
//   ...
//   kit.stopRecording();               // Stopped at once, Available once the file is complete
//   play(kit.previewFilePath());
#pragma once

#include "platform/base/callback.h"
#include "platform/base/lifetime.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pellomar {

class Texture;

enum class RecordingState { Started = 0, Stopped = 1, Failed = 2, Available = 3 };
enum class InitialiseState { Success = 0, Failure = 1 };

class ScreenRecordingKit final : public Trackable {
public:
    static constexpr int kFps = 25;
    /// Under the writable folder; each recording is "<Unix ms>.mp4" there.
    static constexpr const char* kFolder = "/ScreenRecord/";

    using StateHandler = Callback<void(RecordingState state, const std::string& message)>;
    using InitialiseHandler = Callback<void(InitialiseState state, const std::string& message)>;
    using SaveHandler = Callback<void(const std::string& error)>;

    static ScreenRecordingKit& Instance();
    ScreenRecordingKit();
    ~ScreenRecordingKit() override;

    /// Prepares the kit; `done` hears through the queue whether recording can work here. Initialising again only
    /// reports again.
    void initialise(InitialiseHandler done = {});
    bool isInitialised() const { return initialised_; }
    /// Whether this device can record its screen: it draws its frames.
    bool isRecordingAvailable() const;

    /// Adds a handler of state changes; one already added is not added twice.
    void addStateHandler(StateHandler handler);
    void removeStateHandler(const StateHandler& handler);

    bool isRecording() const { return writer_ != nullptr && recording_; }
    /// Starts a new recording (the previous preview is thrown away); with `microphone` the sound is what the
    /// microphone hears, asked for first. Does nothing while a recording runs.
    void startRecording(bool microphone);
    /// Ends the recording; its file becomes the preview.
    void stopRecording();
    /// Throws the recording away: a running one ends without a file, a finished one's file is deleted.
    void discardRecording();

    /// Whether a finished recording's file is there to play.
    bool isPreviewAvailable() const;
    /// The finished recording's file, or empty.
    const std::string& previewFilePath() const { return previewPath_; }
    /// Saves the preview to the album as "<Unix s>.mp4"; `done` hears an empty error on success.
    void savePreview(SaveHandler done);

    /// Recordings made so far whose files were completed (for the scenario words and tests).
    int recordingsFinished() const { return finished_; }

private:
    struct Take;
    void frame(const std::shared_ptr<Texture>& picture, double seconds);
    void heard(std::span<const float> frames);
    void detach();
    void fileDone(std::uint64_t generation, bool ok);
    void tell(RecordingState state, const std::string& message);

    bool initialised_ = false;
    bool recording_ = false;
    std::unique_ptr<Take> writer_;
    std::vector<std::unique_ptr<Take>> finishing_;
    std::uint64_t generation_ = 0;
    std::string previewPath_;
    std::vector<StateHandler> handlers_;
    int finished_ = 0;
};

} // namespace pellomar
