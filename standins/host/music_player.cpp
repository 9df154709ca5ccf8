/*
 * Plays audio tracks for script through the shared mixer. A method name picks the action; a track
 * is downloaded or read from disk, decoded whole and given to a single mixer voice, and progress
 * is told to a listener object by method name. A generation counter lets a load that was overtaken
 * by a later load or a stop throw its sound away. The end of a track is noticed when script asks
 * whether the player is playing, so completion depends on that polling.
 */
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_decode.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer.h"
#include "platform/base/callback.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/net/http.h"
#include "platform/scene/object.h"
#include "platform/script/type.h"
#include "standins/host/host_parts.h"
#include "standins/host/standin_host.h"

#include <filesystem>
#include <fstream>

namespace pellomar::standin {

namespace {
/// Host player states, as the player reports them to its listener.
enum PlayerState { Idle = 0, Preparing = 1, Playing = 2, Paused = 3, Stopped = 4, Completed = 5 };
} // namespace

// Shared ownership lets a download's callback hold on to this state until the response has been
// handled, even if the player is destroyed first.
struct MusicPlayer::Impl {
    Value listener;
    std::vector<JsonNode> tracks;
    int index = 0;
    int playType = 0;
    VoiceHandle voice{};
    bool hasVoice = false;
    std::shared_ptr<PcmData> pcm;
    bool playing = false;
    bool created = false;
    // Raised by each load and by stop or free; decoded sound is played only if its ticket still
    // equals this.
    int generation = 0;

    void tell(const std::string& method, ValueList args) {
        Object* target = listener.asObject();
        // Without a listener object that has type information the player simply works in silence.
        if (!target || !target->typeInfo()) return;
        target->typeInfo()->call(*target, method, args);
    }

    void state(int code) { tell("OnStateChangedCallback", {Value(code)}); }

    void setList(const std::string& json) {
        tracks.clear();
        const JsonNode list = JsonNode::parse(json);
        for (auto& item : list.items())
            if (item.isObject()) tracks.push_back(item);
        // Entries that are not objects were left out above, so indexes count the kept tracks. A
        // voice that is sounding is not touched.
        index = 0;
    }

    // Tells the listener nothing, so callers report the state themselves. `pcm` stays, which is
    // why getDuration still answers after a stop.
    void stopVoice() {
        if (hasVoice) {
            mixer().stop(voice);
            mixer().release(voice);
            hasVoice = false;
        }
        playing = false;
    }

    void startPcm(std::shared_ptr<PcmData> data) {
        stopVoice();
        pcm = std::move(data);
        voice = mixer().acquire();
        hasVoice = true;
        mixer().setClip(voice, pcm);
        mixer().play(voice);
        playing = true;
        state(Playing);
    }

    // `self` must be the shared owner of this same Impl. The old voice sounds on while the new
    // track loads, since it is startPcm that replaces it.
    void load(const std::string& url, const std::shared_ptr<Impl>& self) {
        const int ticket = ++generation;
        state(Preparing);
        auto decoded = [self, ticket, url](std::span<const std::byte> bytes) {
            // If next is called twice during a download, the tickets are, say, 5 and 6; when the
            // bytes for 5 arrive, `generation` is 6 and they are dropped.
            if (ticket != self->generation) return;
            auto clip = decodeAudio(url, bytes);
            // A clip that cannot be decoded and one without samples are treated alike: the error
            // first, then Idle.
            if (!clip || clip->samples() == 0) {
                self->tell("OnErrorCallback", {Value(-1), Value("cannot play " + url)});
                self->state(Idle);
                return;
            }
            self->startPcm(clip->pcm());
        };
        // Anything that does not begin with "http" is taken as a path and read at once, so a local
        // file is decoded before load returns.
        if (url.rfind("http", 0) == 0) {
            auto request = HttpRequest::create(HttpMethod::Get, url);
            request->timeout(60);
            request->send(detached([decoded, self, url](const HttpResponse& r) {
                if (!r.ok()) {
                    self->tell("OnErrorCallback", {Value(r.status), Value("download failed: " + url)});
                    return;
                }
                decoded(std::as_bytes(std::span(r.body.data(), r.body.size())));
            }));
        } else {
            std::ifstream in(url, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            decoded(std::as_bytes(std::span(bytes.data(), bytes.size())));
        }
    }

    void playIndex(int i, const std::shared_ptr<Impl>& self) {
        if (tracks.empty()) return;
        // An index outside the list falls back to the first track. The listener hears of the index
        // only when it differs from the current one, and before Preparing.
        if (i < 0 || i >= static_cast<int>(tracks.size())) i = 0;
        const bool changed = i != index;
        index = i;
        if (changed) tell("OnIndexChangedCallback", {Value(index)});
        load(tracks[static_cast<std::size_t>(index)]["url"].asString(), self);
    }
};

MusicPlayer::MusicPlayer() : impl_(std::make_shared<Impl>()) {}
MusicPlayer::~MusicPlayer() = default;

Value MusicPlayer::call(StandinHost&, const std::string& method, const ValueList& args) {
    Impl& m = *impl_;
    auto textAt = [&](std::size_t i) {
        return i < args.size() && args[i].kind() == Value::Kind::Text ? args[i].asText() : std::string();
    };
    auto intAt = [&](std::size_t i) {
        return i < args.size() && args[i].isNumber() ? static_cast<int>(args[i].asNumber()) : 0;
    };
    if (method == "getInstance") return Value();
    if (method == "create") {
        m.stopVoice();
        m.created = true;
        // Here the list is the second argument, while setList takes it as the first.
        m.setList(textAt(1));
        return Value();
    }
    if (method == "setCallback") {
        m.listener = args.empty() ? Value() : args[0];
        return Value();
    }
    if (method == "setPlayType") {
        m.playType = intAt(0);
        return Value();
    }
    if (method == "setList") {
        m.setList(textAt(0));
        return Value();
    }
    if (method == "play") {
        // A voice that is held but not playing is started again without loading, which covers a
        // paused track and one that has completed. Without a voice the current track is loaded;
        // while playing, the call does nothing.
        if (m.hasVoice && !m.playing) {
            mixer().play(m.voice);
            m.playing = true;
            m.state(Playing);
        } else if (!m.hasVoice) {
            m.playIndex(m.index, impl_);
        }
        return Value();
    }
    if (method == "pause") {
        if (m.hasVoice && m.playing) {
            mixer().pause(m.voice);
            m.playing = false;
            m.state(Paused);
        }
        return Value();
    }
    if (method == "stop" || method == "free") {
        // Raised even when no voice is held, so that a stop during a download keeps the track from
        // starting later. Stopped is told only if there was a voice to stop.
        ++m.generation;
        const bool was = m.hasVoice;
        m.stopVoice();
        if (was) m.state(Stopped);
        return Value();
    }
    if (method == "seek") {
        if (m.hasVoice) mixer().setPosition(m.voice, intAt(0));
        return Value();
    }
    if (method == "playWithUrl") {
        m.load(textAt(0), impl_);
        return Value();
    }
    if (method == "playWithIndex") {
        m.playIndex(intAt(0), impl_);
        return Value();
    }
    if (method == "playNext" || method == "playPrevious") {
        if (!m.tracks.empty()) {
            const int n = static_cast<int>(m.tracks.size());
            // Adding n - 1 steps back without a negative remainder: with 3 tracks at index 0,
            // previous gives (0 + 2) % 3 = 2. A single track is loaded again, without an index
            // message.
            m.playIndex((m.index + (method == "playNext" ? 1 : n - 1)) % n, impl_);
        }
        return Value();
    }
    if (method == "getCurrentIndex") return Value(m.index);
    if (method == "getCurrentId")
        return Value(m.tracks.empty() ? 0 : m.tracks[static_cast<std::size_t>(m.index)]["id"].asInt());
    if (method == "isPlaying") {
        // `playing` is what was asked for, and the mixer knows what still sounds; when they
        // differ, the clip has run out. The flag is cleared before the listener is told, so one
        // ending is reported once.
        if (m.hasVoice && m.playing && !mixer().playing(m.voice)) {
            // Reached the end since the last question.
            m.playing = false;
            m.tell("OnCompletionCallback", {});
            m.state(Completed);
        }
        return Value(m.playing);
    }
    // Whole seconds, rounded down: 100000 frames at 44100 a second give 2. Before the first clip
    // has been decoded the answer is 0.
    if (method == "getDuration")
        return Value(m.pcm && m.pcm->sampleRate > 0
                         ? static_cast<int>(m.pcm->frames() / static_cast<std::size_t>(m.pcm->sampleRate))
                         : 0);
    if (method == "getCurrentTimePlayed") return Value(m.hasVoice ? static_cast<int>(mixer().position(m.voice)) : 0);
    throw ScriptError("the host player has no method " + method);
}

} // namespace pellomar::standin
