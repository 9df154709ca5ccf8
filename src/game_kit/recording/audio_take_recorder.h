// Recording a practice take of the microphone: a WAV file while the child plays, an MP3 once the take is over, and
// then the take's own upload. Each take is a record of its own (id, files, upload key and token), so a take that is
// still being encoded when its screen closes, or whose key arrives after the MP3 is done, is still uploaded with
// what belongs to it, whichever of the two comes first.
//
// The engine's recorder reports a finished encoding on its own thread; that notice touches nothing but the pending
// encodings (under a lock), the take's two files and the main-thread queue. Everything else happens on the main
// thread: takes are kept in a table there until they are uploaded or given up.
#pragma once

#include "platform/base/event.h"
#include "platform/base/lifetime.h"

#include <functional>
#include <string>

namespace pellomar {

/// One recorded take. Files live under the writable folder + "/AudioRecord/" + user id + "/", named by the id
/// (the time the take started, in milliseconds).
struct AudioTake {
    std::string id, directory, wavPath, mp3Path;
    /// Upload key and token, once the server has handed them out.
    std::string key, token;
    bool encoded = false;
};

class AudioTakeRecorder : public Trackable {
public:
    /// What uploads an encoded take, run on the main thread once its MP3 exists.
    using Upload = std::function<void(const AudioTake& take)>;

    ~AudioTakeRecorder();

    /// Creates the engine's recorder for this owner; `release` (or destruction) frees it again.
    void create();
    void release();
    bool created() const { return created_; }

    /// Starts a new take into a new WAV file, or resumes the take being recorded.
    void start();
    void pause();
    /// Stops recording; the take stays current until `encode` or `discard`.
    void stop();
    /// Stops and encodes the current take to MP3 (when its WAV exists) and hands it to the take table: its id, or
    /// empty when there was no take. The WAV is deleted once the MP3 is complete.
    std::string encode();
    /// Stops the current take and deletes its WAV.
    void discard();

    bool recording() const { return recording_; }
    /// The take being recorded (or stopped and not yet encoded); empty id when none.
    const AudioTake& current() const { return current_; }

    /// Uploads a take through the host ("uploadVideo") with its own key and token, as soon as its MP3 exists; a take
    /// that is not known (never encoded, or already uploaded) is left alone. Empty key or token: nothing.
    static void uploadVideo(const std::string& takeId, const std::string& key, const std::string& token);
    /// Uploads a take some other way, as soon as its MP3 exists.
    static void upload(const std::string& takeId, Upload upload);
    /// Takes handed over and not yet uploaded or given up.
    static std::size_t pendingTakes();
    /// Forgets every pending take (their files stay).
    static void forgetTakes();

    /// A take's MP3 is complete (main thread). Owners bind to it with `bind(this, ...)`.
    static inline Event<const AudioTake&> onEncoded;
    /// A take's encoding left no MP3 (main thread); its WAV stays.
    static inline Event<const AudioTake&> onEncodeFailed;

private:
    static void encodeDone();
    static void encodedOnMain(const std::string& takeId, bool ok);
    static void tryUpload(const std::string& takeId);

    AudioTake current_;
    bool created_ = false;
    bool recording_ = false;
};

} // namespace pellomar
