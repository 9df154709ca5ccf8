/*
 * Records speech while a node is held down, trims and amplifies the result, and can then play it,
 * pack it into bytes or write it as a WAV file. Press starts the microphone and lift stops it; the
 * stop step produces the clip that playing, packing and saving work on, so these have nothing to
 * use before the first completed recording. One recorder is shared through a static pointer. The
 * separate location query runs as a routine on a host and reports through a callback on each of
 * its exits.
 */
#include "utils/engine/microphone_tools.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/data/format.h"
#include "platform/data/text.h"
#include "platform/input/location.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "utils/engine/ui_tools.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace pellomar {

CMicroPhone* CMicroPhone::instance = nullptr;

CMicroPhone* CMicroPhone::Get(Node* go, Callback<void()> onPress, Callback<void()> onLift) {
    // An existing recorder wins: the node and both callbacks of a later call are ignored until the
    // recorder is destroyed.
    if (instance) return instance;
    if (!go) {
        instance = &createNode("C_MicroPhoneInput").add<CMicroPhone>();
        instance->o_isShowGUIButton = true;
        return instance;
    }
    instance = &go->add<CMicroPhone>();
    CMicroPhone* recorder = instance;
    CUGUI& relay = CUGUI::Get(*go, 0);
    // The caller's press callback runs before the microphone starts. On lift the order is
    // reversed, so the lift callback already finds the finished clip.
    relay.onPress = bind(recorder, [recorder, onPress](CUGUI&) {
        onPress();
        recorder->S_StartRecord开始录音();
    });
    relay.onLift = bind(recorder, [recorder, onLift](CUGUI&) {
        recorder->S_StopRecord停止录音();
        if (onLift) {
            Log::i(tag, "dddddddddddddddddddd");
            onLift();
        }
    });
    return instance;
}

void CMicroPhone::onDestroyed() {
    // Clearing the pointer lets the next Get build a new recorder. The comparison keeps a
    // different instance from wiping the current one.
    if (instance == this) instance = nullptr;
}

void CMicroPhone::onFirstFrame() {
    o_audio = node().get<AudioSource>();
    if (!o_audio) o_audio = &node().add<AudioSource>();
    o_deviceNumber = static_cast<int>(microphone().devices().size());
    Log::i(tag, "录音设备数量:" + std::to_string(o_deviceNumber));
}

void CMicroPhone::S_StartRecord开始录音() {
    Log::i(tag, "设备最小频率 = " + std::to_string(Microphone::kMinRate) +
                    " 最大频率 = " + std::to_string(Microphone::kMaxRate));
    microphone().start(true, kSeconds, kRate);
    // Must be set by the time awaitFirstSample tests it, or the wait would end at once and a
    // silent microphone would go unnoticed.
    recording_ = true;
    startRoutine(awaitFirstSample());
}

Routine CMicroPhone::awaitFirstSample() {
    // A microphone that never delivers must not hold the recorder for ever.
    double until = Time::unscaledNow() + kFirstSampleWait;
    // Ends in one of three ways: the first sample arrives, a stop request clears recording_, or
    // the deadline passes. Unscaled time keeps a slowed or paused game from stretching the
    // deadline.
    while (recording_ && microphone().position() <= 0) {
        if (Time::unscaledNow() > until) {
            Log::E(tag, "麦克风没有声音数据,停止录音");
            microphone().end();
            // With the flag down, the later lift returns early from the stop method, so clip_
            // keeps the previous recording.
            recording_ = false;
            co_return;
        }
        co_await wait::frame();
    }
}

void CMicroPhone::S_StopRecord停止录音() {
    // Makes a second stop, or a stop after the timeout, harmless to the clip already held.
    if (!recording_) return;
    recording_ = false;
    microphone().end();
    if (o_audio) o_audio->stop();
    AudioClip* recorded = microphone().recording();
    clip_ = recorded ? C_声音处理::S_修剪开头与结尾的静音(*recorded, kSilence) : nullptr;
    // The source gets a raw pointer while clip_ owns the sound, so it must be re-pointed whenever
    // clip_ is replaced. A wholly quiet recording leaves null here.
    if (o_audio) o_audio->setClip(clip_.get());
}

void CMicroPhone::S_PrintRecord保存() {
    if (recording_) {
        Log::E(tag, "保存失败:585");
        return;
    }
    // Writes GGD.wav into the writable folder and replaces an earlier one. Without a clip nothing
    // is written or logged.
    if (clip_) C_声音处理::S_SaveLoacl("GGD", *clip_, folders().writable);
}

void CMicroPhone::S_PlayRecord播放录音() {
    // Playing during a recording is refused, because clip_ still holds the previous sound until
    // the stop.
    if (recording_ || !clip_ || !o_audio) return;
    o_audio->setClip(clip_.get());
    o_audio->play();
}

std::vector<uint8_t> CMicroPhone::S_Get数据() const { return C_声音处理::S_音频到数据(clip_.get()); }

namespace {
std::vector<float> valuesOf(const AudioClip& clip) {
    // The sample count is per channel, so the buffer needs that count times the channels.
    std::vector<float> values(clip.samples() * static_cast<size_t>(clip.channels()));
    clip.getData(values, 0);
    return values;
}
} // namespace

std::vector<uint8_t> CMicroPhone::C_声音处理::S_音频到数据(const AudioClip* clip) {
    if (!clip) return {};
    std::vector<float> values = valuesOf(*clip);
    std::vector<uint8_t> out(4 + values.size() * 4);
    auto count = static_cast<uint32_t>(clip->samples());
    // The highest byte goes first: a count of 300 (0x0000012C) is stored as 00 00 01 2C.
    for (int n = 0; n < 4; ++n) out[static_cast<size_t>(n)] = static_cast<uint8_t>(count >> (8 * (3 - n)));
    for (size_t n = 0; n < values.size(); ++n) {
        uint32_t bits;
        // Copies the float's bit pattern without converting its value. The shifts then fix the
        // byte order on any machine: 1.0f (0x3F800000) becomes 00 00 80 3F.
        std::memcpy(&bits, &values[n], 4);
        for (int b = 0; b < 4; ++b) out[4 + n * 4 + static_cast<size_t>(b)] = static_cast<uint8_t>(bits >> (8 * b));
    }
    return out;
}

std::unique_ptr<AudioClip> CMicroPhone::C_声音处理::S_数据到音频(const std::vector<uint8_t>& zData) {
    if (zData.size() < 4) return nullptr;
    uint32_t count = (uint32_t(zData[0]) << 24) | (uint32_t(zData[1]) << 16) | (uint32_t(zData[2]) << 8) | zData[3];
    // Whole floats that are really present; one to three leftover bytes are dropped by the
    // division.
    size_t values = (zData.size() - 4) / 4;
    std::vector<float> samples(std::max<size_t>(count, 1), 0.0f);
    // The stored count sets the clip's length, not the number of bytes. With a count of 3 and 12
    // bytes in total, two floats are read and the third sample stays 0; floats beyond the count
    // are ignored.
    for (size_t n = 0; n < values && n < samples.size(); ++n) {
        uint32_t bits = 0;
        for (int b = 0; b < 4; ++b) bits |= uint32_t(zData[4 + n * 4 + static_cast<size_t>(b)]) << (8 * b);
        std::memcpy(&samples[n], &bits, 4);
    }
    samples.resize(count);
    return AudioClip::fromSamples("TempClip", std::move(samples), 1, kRate);
}

std::unique_ptr<AudioClip> CMicroPhone::C_声音处理::S_修剪开头与结尾的静音(const AudioClip& clip, float threshold) {
    std::vector<float> values(clip.samples());
    clip.getData(values, 0);
    // Loudness is judged by absolute value, so a negative peak also starts the sound. A sample
    // exactly at the threshold still counts as quiet.
    auto first = std::find_if(values.begin(), values.end(), [&](float v) { return std::fabs(v) > threshold; });
    values.erase(values.begin(), first);
    // Besides reporting silence, this return keeps size() - 1 below from wrapping round on an
    // empty vector.
    if (values.empty()) return nullptr;
    size_t last = 0;
    for (size_t n = values.size() - 1; n >= 1; --n)
        if (std::fabs(values[n]) > threshold) {
            last = n;
            break;
        }
    values.resize(last);
    // The gain may not push a sample past full scale: it would wrap round when written as 16 bits.
    for (float& v : values) v = std::clamp(v * kGain, -1.0f, 1.0f);
    if (values.empty()) return nullptr;
    return AudioClip::fromSamples("TempClip", std::move(values), clip.channels(), clip.frequency());
}

bool CMicroPhone::C_声音处理::S_SaveLoacl(const std::string& fileName, const AudioClip& clip,
                                          const std::string& folder) {
    std::string name = fileName;
    // The check ignores case, so "a.WAV" keeps its name and "a" becomes "a.wav".
    if (!lowerAscii(name).ends_with(".wav")) name += ".wav";
    std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code ignored;
    // A failure here needs no handling of its own: the file then cannot be opened and the result
    // is false.
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::vector<float> values = valuesOf(clip);
    size_t n = clip.samples();
    uint16_t channels = static_cast<uint16_t>(clip.channels());
    uint32_t rate = static_cast<uint32_t>(clip.frequency());
    std::vector<uint8_t> out(44 + 2 * n);
    // WAV numbers are little-endian; writing them byte by byte keeps the file the same on any
    // machine.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int b = 0; b < 4; ++b) out[at + static_cast<size_t>(b)] = static_cast<uint8_t>(v >> (8 * b));
    };
    auto put16 = [&](size_t at, uint16_t v) {
        out[at] = static_cast<uint8_t>(v);
        out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    std::memcpy(out.data(), "RIFF", 4);
    // The RIFF size leaves out the first eight bytes: 1000 mono samples make a file of 2044 bytes
    // and a stored size of 2036.
    put32(4, static_cast<uint32_t>(out.size() - 8));
    std::memcpy(out.data() + 8, "WAVE", 4);
    std::memcpy(out.data() + 12, "fmt ", 4);
    // Describes the format block: 16 bytes long, format 1 for plain PCM. The byte rate below is
    // channels * 2 * rate, which gives 28200 for mono at 14100.
    put32(16, 16);
    put16(20, 1);
    put16(22, channels);
    put32(24, rate);
    put32(28, channels * 2u * rate);
    put16(32, static_cast<uint16_t>(channels * 2));
    put16(34, 16);
    std::memcpy(out.data() + 36, "data", 4);
    put32(40, static_cast<uint32_t>(channels * 2u * n));
    for (size_t i = 0; i < n && i < values.size(); ++i)
        put16(44 + 2 * i, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(values[i], -1.0f, 1.0f) * 32767)));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // The stream remembers a failed open as well as a failed write, so one test covers both.
    return static_cast<bool>(file);
}

void CGPS::GetUserPosi(Behaviour& host, Callback<void(float, float)> callback) {
    struct Query {
        // The callback is a by-value parameter, so the coroutine frame owns it and it outlives
        // GetUserPosi, which returns before the answer is known.
        static Routine run(Callback<void(float, float)> callback) {
            Log::i(tag, "开始获取GPS信息", true);
            if (!location::isEnabledByUser()) {
                Log::i(tag, "位置服务不可用");
                callback(0, 0);
                co_return;
            }
            Log::i(tag, "启动位置服务");
            location::start();
            int waits = kStartWaits;
            // Polls once a second and leaves early as soon as the status changes; an exhausted
            // counter is what marks the timeout below.
            while (location::status() == location::Status::Initializing && waits > 0) {
                Log::i(tag, "Initializing>>>" + std::to_string(waits));
                co_await wait::seconds(1);
                --waits;
            }
            if (waits <= 0) {
                Log::i(tag, "服务初始化超时");
                callback(0, 0);
                co_return;
            }
            if (location::status() == location::Status::Failed) {
                Log::i(tag, "无法确定设备位置");
                callback(0, 0);
                co_return;
            }
            // The fix is held by value, so the log and the callback report the same reading.
            const location::Fix fix = location::lastData();
            Log::i(tag, "Location: \r\n纬度：" + floatText(fix.latitude) + "\r\n经度：" + floatText(fix.longitude) +
                            "\r\n海拔：" + floatText(fix.altitude) + "\r\n水平精度：" +
                            floatText(fix.horizontalAccuracy) + "\r\n垂直精度：" + floatText(fix.verticalAccuracy) +
                            "\r\n时间戳：" + doubleText(fix.timestamp));
            callback(fix.latitude, fix.longitude);
            location::stop();
        }
    };
    host.startRoutine(Query::run(std::move(callback)));
}

} // namespace pellomar
