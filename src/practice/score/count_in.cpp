/*
 * Counts in before play and plays the spoken tips. Begin() works out the number and length of the
 * beats and starts the routine count(), which shows, reports and clicks each beat and then runs
 * the done action. Pause() stops that routine while the beats, tempo and actions stay stored,
 * which is what lets Resume() start the count anew. The tips are separate: a type leads to a name,
 * a packaged path and a sound, unless the setting turns them off.
 */
#include "practice/score/count_in.h"

#include "core/audio/audio_manager.h"
#include "engines/midi/midi_toolbox.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "practice/score/score_practice_rules.h"

namespace pellomar {

namespace {

constexpr const char* kTipsKey = "ttsPlayToggle";
constexpr int kFirstClick = 76, kClick = 71, kClickTrack = 1;

// nameOf() indexes this table with the PlayType value, so the order must match the enum.
const char* const kTipNames[] = {"xk_endTip_A",      "xk_endTip_C",   "xk_endTip_F",   "xk_enter",
                                 "xk_enter_pingce",  "xk_enter_shipu", "xk_enter_tisheng", "xk_tip_pingce",
                                 "xk_tip_shipu",     "xk_tip_tisheng", "xk_tip_warning"};

} // namespace

void ZqCountDownUtil::describe(Type<ZqCountDownUtil>& type) {
    type.field("countDownText", &ZqCountDownUtil::countDownText)
        .method("Cancel", &ZqCountDownUtil::Cancel)
        .method("Pause", &ZqCountDownUtil::Pause)
        .method("Resume", &ZqCountDownUtil::Resume);
}

void ZqCountDownUtil::Begin(int tempo, int numerator, int denominator, std::function<void()> doneCallback,
                            CountDownDelegate updateCallback, bool isSpeak) {
    // A second count-in replaces the one running.
    stopRoutines();
    running_ = false;
    _doneCallback = std::move(doneCallback);
    _updateCallback = std::move(updateCallback);
    _isSpeak = isSpeak;
    if (tempo <= 0 || denominator <= 0) {
        logError("Countdown with tempo = {} denominator = {}: no count-in", tempo, denominator);
        node().setActive(false);
        // A copy is run, so a done action that calls Begin() again does not replace the function
        // while it executes.
        if (auto done = _doneCallback) done();
        return;
    }
    node().setActive(true);
    node().setAsLastSibling();
    _countDownTimes = scorepractice::countInBeats(numerator);
    _perTempoTime = scorepractice::countInBeatSeconds(tempo, denominator);
    logWarning("Countdown with tempo = {} _perTempoTime={} ", tempo, _perTempoTime);
    running_ = true;
    startRoutine(count(), "count");
}

Routine ZqCountDownUtil::count() {
    for (int i = _countDownTimes; i >= 1; --i) {
        if (Text* label = countDownText.get()) label->setText(std::to_string(i));
        if (_updateCallback) _updateCallback(i, _perTempoTime);
        MidiToolbox::midiToolbox_playNode(Array<int>({i == _countDownTimes ? kFirstClick : kClick}), Array<int>({127}),
                                         kClickTrack, -1);
        // The wait follows the last beat too: with 4 beats the label shows 4, 3, 2, 1 and the done
        // action comes four beat lengths after the first click.
        co_await wait::seconds(_perTempoTime);
    }
    // Cleared before the done action, so a count-in started from inside it stays marked as
    // running.
    running_ = false;
    if (_doneCallback) {
        node().setActive(false);
        auto done = _doneCallback;
        done();
    }
}

void ZqCountDownUtil::Cancel() {
    stopRoutines();
    running_ = false;
    node().setActive(false);
}

void ZqCountDownUtil::Pause() {
    stopRoutines();
    running_ = false;
}

void ZqCountDownUtil::Resume() {
    // The beat length is 0 until a valid Begin() has set it, so there is nothing to start again.
    if (_perTempoTime <= 0) return;
    stopRoutines();
    node().setActive(true);
    running_ = true;
    startRoutine(count(), "count");
}

const char* TTSPlayUtil::nameOf(PlayType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(kTipNames)) ? kTipNames[i] : kTipNames[0];
}

std::string TTSPlayUtil::pathOf(PlayType type) {
    return packagedFile(std::string("mp3/Org_PianoMp3/") + nameOf(type) + ".mp3");
}

void TTSPlayUtil::Play(PlayType type, std::function<void()> endCallback) {
    Settings& settings = Settings::shared();
    // The first tip stores the setting as on, so the key exists from then on.
    if (!settings.has(kTipsKey)) settings.setInt(kTipsKey, 1);
    if (settings.getInt(kTipsKey, 1) == 0) {
        if (endCallback) endCallback();
        return;
    }
    AudioManager* sound = AudioManager::Instance();
    if (!sound) return;
    AudioManager::Action end;
    if (endCallback) end = detached([endCallback] { endCallback(); });
    sound->PlayMp3(pathOf(type), {}, std::move(end), 1);
}

} // namespace pellomar
