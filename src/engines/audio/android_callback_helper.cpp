/*
 * Turns the host's text messages into typed calls on the callbacks that scenes register. Each
 * handler drops an empty text, parses the rest and checks its shape, and the stave, tuner and
 * chord handlers also require their own audio mode. The callbacks and the mode live in the one
 * shared instance, so a new registration replaces the last one; delay receivers instead pile up
 * until they are cleared.
 */
#include "engines/audio/android_callback_helper.h"

#include "platform/base/log.h"
#include "platform/data/text.h"
#include "platform/io/settings.h"
#include "platform/script/type.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pellomar {

namespace audio_messages {

std::vector<std::string> split(const std::string& text, char separator) {
    const auto pieces = splitAll(text, std::string_view(&separator, 1));
    return std::vector<std::string>(pieces.begin(), pieces.end());
}

namespace {
// Succeeds only when the whole text is one number: "12a", "" and "+" fail. The plus sign is
// skipped by hand because std::from_chars does not accept one.
bool parseInt(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last && first != last;
}
// std::from_chars also reads "inf" and "nan", so the finite check is what keeps those out of the
// callbacks.
bool parseFloat(const std::string& text, float& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last && first != last && std::isfinite(out);
}
} // namespace

int readInt(const std::string& text) {
    int value = 0;
    // The result of parseInt decides, not the value: for "12a" the 12 is already stored when the
    // parse fails, and 0 must come back.
    return parseInt(text, value) ? value : 0;
}

float readFloat(const std::string& text) {
    float value = 0;
    return parseFloat(text, value) ? value : 0;
}

} // namespace audio_messages

using namespace audio_messages;

void AndroidCallbackHelper::describe(Type<AndroidCallbackHelper>& type) {
    type.method("init", &AndroidCallbackHelper::init)
        .method("setAudioMode", &AndroidCallbackHelper::setAudioMode)
        .method("playCallFromJava", &AndroidCallbackHelper::playCallFromJava)
        .method("staveCallFromJava", &AndroidCallbackHelper::staveCallFromJava)
        .method("tunerCallFromJava", &AndroidCallbackHelper::tunerCallFromJava)
        .method("chordCallFromJava", &AndroidCallbackHelper::chordCallFromJava)
        .method("volumeCallFromJava", &AndroidCallbackHelper::volumeCallFromJava)
        .method("audioDelayCallFromJava", &AndroidCallbackHelper::audioDelayCallFromJava)
        .method("volumeChangeFromJava", &AndroidCallbackHelper::volumeChangeFromJava)
        .method("headsetStatusCallFromJava", &AndroidCallbackHelper::headsetStatusCallFromJava)
        .field("audioMode", &AndroidCallbackHelper::audioMode);
}

AndroidCallbackHelper& AndroidCallbackHelper::instance() {
    AndroidCallbackHelper& helper = *Instance();
    // The host addresses its messages by this name.
    helper.node().setName("AndroidCallbackHelper");
    return helper;
}

void AndroidCallbackHelper::init() { logInfo("AndroidCallbackHelper____________Init"); }

void AndroidCallbackHelper::addDelayTimeCallback(TuneCallBackDelegate callback) {
    delayTimeCallback.push_back(std::move(callback));
}

void AndroidCallbackHelper::playCallFromJava(const std::string& text) {
    if (text.empty()) return;
    auto pieces = split(text, '-');
    // "3-12.5" gives index 3 and time 12.5; a text with any other number of pieces is dropped
    // without a log line.
    if (pieces.size() != 2) return;
    int index = readInt(pieces[0]);
    float time = readFloat(pieces[1]);
    logInfo("____AudioProcess___  playCallFromJava____________ index={} time={}", index, time);
    if (playOverCallback) playOverCallback(index, time);
}

void AndroidCallbackHelper::staveCallFromJava(const std::string& text) {
    if (text.empty()) return;
    // With '*' between the numbers a minus sign stays part of its number: "1*-2*3*4*5*6" delivers
    // -2 as the second value. A piece that cannot be read becomes 0 and the message still goes
    // out.
    auto pieces = split(text, '*');
    logInfo("staveCallFromJava______Mode{}____________{}", audioMode, text);
    // The mode is checked after the log line, so a result that arrives in another mode is logged
    // but not delivered.
    if (audioMode != StaveMode || pieces.size() != 6) return;
    int v[6];
    for (size_t i = 0; i < 6; ++i) v[i] = readInt(pieces[i]);
    if (!staveCallback) {
        logInfo("staveCallback_____________________NULL");
        return;
    }
    staveCallback(v[0], v[1], v[2], v[3], v[4], v[5]);
}

void AndroidCallbackHelper::tunerCallFromJava(const std::string& text) {
    if (text.empty()) return;
    auto pieces = split(text, '-');
    if (audioMode != TunerMode || pieces.size() != 2) return;
    float fre = readFloat(pieces[0]), amp = readFloat(pieces[1]);
    if (!tunerCallback) {
        logInfo("tunerCallback_____________________NULL");
        return;
    }
    tunerCallback(fre, amp);
}

void AndroidCallbackHelper::chordCallFromJava(const std::string& text) {
    if (text.empty()) return;
    auto pieces = split(text, '-');
    // The five pieces are status, length, validStatus and two comma lists: "1-2-3-1,0-220.5,330"
    // gives status 1, length 2, validStatus 3, statuses 1 and 0, and frequencies 220.5 and 330.
    if (audioMode != ChordMode || pieces.size() != 5) return;
    int status = readInt(pieces[0]), length = readInt(pieces[1]), validStatus = readInt(pieces[2]);
    auto statuses = split(pieces[3], ','), frequencies = split(pieces[4], ',');
    // An empty list is no entries, not one empty one.
    if (pieces[3].empty()) statuses.clear();
    if (pieces[4].empty()) frequencies.clear();
    // Keeps the loop below inside both lists. Lists longer than the length pass and their extra
    // entries are ignored; length 0 with two empty lists also passes and delivers empty arrays.
    if (length < 0 || statuses.size() < size_t(length) || frequencies.size() < size_t(length)) {
        logError("chordCallFromJava: the lists do not hold {} entries: {}", length, text);
        return;
    }
    std::vector<int> statusArr(static_cast<size_t>(length));
    std::vector<float> freArr(static_cast<size_t>(length));
    for (size_t i = 0; i < size_t(length); ++i) {
        statusArr[i] = readInt(statuses[i]);
        freArr[i] = readFloat(frequencies[i]);
    }
    if (!chordCallback) {
        logInfo("chordCallback_____________________NULL");
        return;
    }
    chordCallback(Array<int>(std::move(statusArr)), Array<float>(std::move(freArr)), status, length, validStatus);
}

void AndroidCallbackHelper::volumeCallFromJava(const std::string& text) {
    if (text.empty()) return;
    float db = 0;
    // Parsed whole, without a split at '-', so a negative level such as "-35.5" keeps its sign.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), db);
    // A level that cannot be read is no level: passing it on as a made-up one would let a silent microphone pass.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(db)) {
        logWarning("volumeCallFromJava: not a level: {}", text);
        return;
    }
    logInfo("volumeCallFromJava  db = {}", db);
    if (volumeCallback) volumeCallback(db);
}

void AndroidCallbackHelper::audioDelayCallFromJava(const std::string& text) {
    if (text.empty()) return;
    auto pieces = split(text, '-');
    if (pieces.size() != 2) return;
    float percent = readFloat(pieces[0]), delay = readFloat(pieces[1]);
    logInfo("audioDelayCallFromJava delayTime={}", delay);
    // Receivers may close the page that registered them; run a copy.
    auto receivers = delayTimeCallback;
    for (auto& receiver : receivers)
        if (receiver) receiver(percent, delay);
    Settings::shared().setString("AndroidDelayTime", fmt::format("{}", delay));
}

void AndroidCallbackHelper::volumeChangeFromJava(const std::string& text) {
    if (text.empty()) return;
    int volume = 0;
    // Parsed here and not through readInt, whose 0 for unreadable text would reach the calibration
    // page as a volume that is too low.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), volume);
    if (error != std::errc() || end != text.data() + text.size()) {
        logError("volumeChangeFromJava: not a volume: {}", text);
        return;
    }
    if (onVolumeChange) onVolumeChange(volume);
}

void AndroidCallbackHelper::headsetStatusCallFromJava(const std::string& text) {
    if (text.empty()) return;
    int status = 0;
    // An unreadable status must not turn into 0, which the calibration page takes as the headset
    // being gone and answers by offering the start button again.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), status);
    if (error != std::errc() || end != text.data() + text.size()) {
        logError("headsetStatusCallFromJava: not a status: {}", text);
        return;
    }
    if (onHeadStatusCallback) onHeadStatusCallback(status);
}

} // namespace pellomar
