/*
 * Passes play commands and queries to the host's player by method name and brings the player's
 * events back to the app. Until Create has run, commands do nothing and queries answer 0 or false.
 * Events arrive at the listener that state() owns, and each one posts the handler held there to
 * the engine's queue. Create builds a listener with empty handlers, so a handler reaches it
 * through a setter called after Create.
 */
#include "bridge/music/zq_audio_player.h"

#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/host/host.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"

#include <memory>

namespace pellomar {

namespace {
constexpr const char* kPlayer = "PlayerControl";

// One instance serves the whole process. It owns the listener; the host gets a Ref made from the
// raw pointer in Create.
struct PlayerState {
    bool created = false;
    std::unique_ptr<PlayerEventListenerImpl> listener;
};
PlayerState& state() {
    static PlayerState s;
    return s;
}

Value player(std::string_view method, ValueList args = {}) { return hostCall(kPlayer, method, args); }

// Cuts toward zero, so 41.9 becomes 41. A reply that is not a number becomes 0, the same answer
// the getters give before Create.
int toInt(const Value& v) { return v.isNumber() ? static_cast<int>(v.asNumber()) : 0; }

/// Runs a listener call on the main thread, whatever thread the host calls from.
void onMain(std::function<void()> work) {
    // Without an engine there is no queue to post to, so the event is dropped together with its
    // log line.
    if (Engine::exists()) engine().queue().post(std::move(work));
}
} // namespace

void PlayerEventListenerImpl::describe(Type<PlayerEventListenerImpl>& type) {
    type.method("OnCompletionCallback", &PlayerEventListenerImpl::OnCompletionCallback)
        .method("OnErrorCallback", &PlayerEventListenerImpl::OnErrorCallback)
        .method("OnStateChangedCallback", &PlayerEventListenerImpl::OnStateChangedCallback)
        .method("OnIndexChangedCallback", &PlayerEventListenerImpl::OnIndexChangedCallback);
}

void PlayerEventListenerImpl::OnCompletionCallback() {
    // The handler is copied on the calling thread and the posted work holds that copy, not the
    // listener. The work can therefore run after the listener has been replaced, and a handler set
    // in the meantime does not affect an event already posted. The other three callbacks work the
    // same way.
    auto handler = onCompletionCallback;
    onMain([handler] {
        if (handler) handler();
        logInfo("OnCompletionCallback");
    });
}

void PlayerEventListenerImpl::OnErrorCallback(int code, const std::string& des) {
    auto handler = onErrorCallback;
    // des is captured by value, because the reference need not outlive the host's call while the
    // work waits in the queue.
    onMain([handler, code, des] {
        if (handler) handler(code, des);
        logInfo("OnErrorCallback{}==={}", code, des);
    });
}

void PlayerEventListenerImpl::OnStateChangedCallback(int status) {
    auto handler = onStateChanged;
    onMain([handler, status] {
        if (handler) handler(status);
        logInfo("OnStateChangedCallback{}", status);
    });
}

void PlayerEventListenerImpl::OnIndexChangedCallback(int index) {
    auto handler = onIndexChangedCallback;
    onMain([handler, index] {
        if (handler) handler(index);
        logInfo("OnStateChangedCallback{}", index);
    });
}

bool ZqAudioPlayer::created() { return state().created; }

// Uses player() directly, since created() is still false on the first run. The listener has to
// exist before setCallback, which hands it to the host.
void ZqAudioPlayer::Create(const std::string& listJson) {
    player("getInstance");
    player("create", {Value("activity"), Value(listJson)});
    state().listener = std::make_unique<PlayerEventListenerImpl>();
    state().created = true;
    player("setCallback", {Value(Ref<Object>(state().listener.get()))});
}

void ZqAudioPlayer::SetPlayType(int type) {
    if (created()) player("setPlayType", {Value(type)});
}
void ZqAudioPlayer::SetList(const std::string& listJson) {
    if (created()) player("setList", {Value(listJson)});
}
void ZqAudioPlayer::Play() {
    if (created()) player("play");
}
void ZqAudioPlayer::Pause() {
    if (created()) player("pause");
}
void ZqAudioPlayer::Stop() {
    if (created()) player("stop");
}
void ZqAudioPlayer::Seek(float secend) {
    // Drops the fraction toward zero, as the host is sent an int: 12.9 becomes 12, and -3.7
    // becomes -3 through ceil.
    if (created()) player("seek", {Value(static_cast<int>(secend < 0 ? std::ceil(secend) : std::floor(secend)))});
}
void ZqAudioPlayer::PlayWithUrl(const std::string& url) {
    if (created()) player("playWithUrl", {Value(url)});
}
void ZqAudioPlayer::PlayWithIndex(int index) {
    if (created()) player("playWithIndex", {Value(index)});
}
void ZqAudioPlayer::PlayNext() {
    if (created()) player("playNext");
}
void ZqAudioPlayer::PlayPrevious() {
    if (created()) player("playPrevious");
}
void ZqAudioPlayer::Free() {
    if (created()) player("free");
}
int ZqAudioPlayer::GetCurrentIndex() { return created() ? toInt(player("getCurrentIndex")) : 0; }
int ZqAudioPlayer::GetCurrentId() { return created() ? toInt(player("getCurrentId")) : 0; }
bool ZqAudioPlayer::IsPlaying() {
    if (!created()) return false;
    const Value v = player("isPlaying");
    // Only a Bool reply counts; a number such as 1 reads as not playing.
    return v.kind() == Value::Kind::Bool && v.asBool();
}
int ZqAudioPlayer::GetDuration() { return created() ? toInt(player("getDuration")) : 0; }
int ZqAudioPlayer::GetCurrentTimePlayed() { return created() ? toInt(player("getCurrentTimePlayed")) : 0; }

void ZqAudioPlayer::SetOnCompletionCallback(OnCompletionCallbackDelegate handler) {
    // Copied first and moved second, so both places get the handler. Events read only the
    // listener's copy, so assigning the static field directly does not change what they call.
    onCompletionCallback = handler;
    if (state().listener) state().listener->onCompletionCallback = std::move(handler);
}
void ZqAudioPlayer::SetOnErrorCallback(OnErrorCallbackDeleate handler) {
    onErrorCallback = handler;
    if (state().listener) state().listener->onErrorCallback = std::move(handler);
}
void ZqAudioPlayer::SetOnPlayStateChanged(OnStateChangedDelegate handler) {
    onStateChanged = handler;
    if (state().listener) state().listener->onStateChanged = std::move(handler);
}
void ZqAudioPlayer::SetIndexChangedCallback(OnIndexChangedCallbackDelegate handler) {
    onIndexChangedCallback = handler;
    if (state().listener) state().listener->onIndexChangedCallback = std::move(handler);
}

} // namespace pellomar
