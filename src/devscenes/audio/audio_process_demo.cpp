/*
 * Drives the audio engine from two immediate-mode pages: one with sections for tracks, volume,
 * tuner, chords and events, and one that mutes and resumes two backing tracks. Both start the
 * engine on their first frame and release it when destroyed, through the same two helpers. On the
 * first page a start button registers a callback and switches the calculation on; the callback
 * stores its latest result in a member, and the next onGui draws it. Buttons act inside the
 * drawing pass, so what they change can show further down in the same frame.
 */
#include "devscenes/audio/audio_process_demo.h"

#include "core/scenes/zq_scene_manager.h"
#include "devscenes/audio/audio_demo_rules.h"
#include "engines/audio/audio_process.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/script/type.h"

#include <fmt/core.h>

namespace pellomar {

namespace {
constexpr float kSampleRate = 32000;
constexpr int kAccompanimentMode = 83;
constexpr int kSessionMode = 12;
constexpr int kTrackDuration = 30;
// Each value goes with one delegate type in audioCallBackWith: CallBackDelegate,
// TuneCallBackDelegate and ChordCallBackDelegateLocal, in that order. Keep the pairs together when
// adding a receiver.
constexpr int kStaveResults = 1, kTunerResults = 2, kChordResults = 16;
constexpr float kSectionSpace = 50;

/// Accompaniment and recognition: the engine at 32000 Hz in mode 83.
void startEngine() {
    AudioProcess::resetAudioSession(kSessionMode);
    AudioProcess::create(kSampleRate, kAccompanimentMode, 0);
    AudioProcess::audioInit();
    AudioProcess::start();
    AudioProcess::debugFree(1);
}

// Calculation goes off and the engine pauses before free(), which must come last because the other
// two calls still work on the engine.
void stopEngine() {
    AudioProcess::enableCal(0);
    AudioProcess::pause();
    AudioProcess::free();
}

std::string track(const char* name) { return packagedFile(std::string("mp3/") + name); }

// Leaves centred alignment and font size 24 behind for the controls that follow, so a section's
// buttons need not set them. The first section skips the gap above its title.
void section(ImmediateGui& gui, const std::string& title, bool first = false) {
    if (!first) gui.space(kSectionSpace);
    gui.setFontSize(28);
    gui.setAlignment(GuiAlign::Left);
    gui.label(title);
    gui.setAlignment(GuiAlign::Center);
    gui.setFontSize(24);
}
} // namespace

// ---- the demo page ----

void AudioProcessDemo::describe(Type<AudioProcessDemo>& type) {
    type.field("beatIndexDemo", &AudioProcessDemo::beatIndexDemo).method("backScene", &AudioProcessDemo::backScene);
}

void AudioProcessDemo::backScene() { ZqSceneManager::Instance()->BackScene(); }

void AudioProcessDemo::onFirstFrame() {
    startEngine();
    // Remembered so that a page destroyed before its first frame does not pause and free an engine
    // it never started.
    started_ = true;
}

void AudioProcessDemo::onDestroyed() {
    if (started_) stopEngine();
}

void AudioProcessDemo::recordVolumeCallback(float data) {
    logInfo("recordVolumeCallback={}", data);
    _curVolume = data;
}

void AudioProcessDemo::tuneCallBack(float fre, float) {
    logInfo("tuneCallBack={}", fre);
    _curFre = fre;
}

// Takes results as raw tone data, where chordResultCallback takes them in separate pieces; both
// end in showChord, so the log and the label read the same either way.
void AudioProcessDemo::chordTuneCallback(const void* toneDataArrPtr, int length) {
    // A null pointer or a length of 0 or less never reaches the conversion; it becomes an empty
    // array, which chordSummary reports as no result.
    if (!toneDataArrPtr || length <= 0) {
        showChord(Array<ToneData>::emptyArray());
        return;
    }
    showChord(AudioProcess::convertToneDataArr(toneDataArrPtr, length));
}

void AudioProcessDemo::chordResultCallback(Array<int> statusArr, Array<float> freArr, int status, int length,
                                           int validStatus) {
    // Packs the pieces into a single ToneData, because chordSummary reads an array and looks at
    // its first element only.
    ToneData tone;
    tone.chord_statusArr = std::move(statusArr);
    tone.chord_freArr = std::move(freArr);
    tone.chord_status = status;
    tone.chord_length = length;
    tone.chord_validStatus = validStatus;
    showChord(Array<ToneData>(std::vector<ToneData>{std::move(tone)}));
}

// A tone with status 1, validStatus 0 and the one frequency 261.5 is logged as a success and shown
// as "status=1 valid=0 freArr=[261.5,]".
void AudioProcessDemo::showChord(const Array<ToneData>& tones) {
    const devscenes::ChordSummary s = devscenes::chordSummary(tones);
    logInfo("{}", s.logLine);
    chordTuneResult = s.result;
}

// The second argument is printed under the label "index"; the last two are accepted only to fit
// the delegate and are dropped.
void AudioProcessDemo::audioEventCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int, int) {
    audioEventResult =
        fmt::format("status={} index={} isExistEndPoint={} offsetTime={}", status, reserve, isExistEndPoint, offsetTime);
    logInfo("audioCallBack {}", audioEventResult);
}

void AudioProcessDemo::onGui(ImmediateGui& gui) {
    gui.setFontSize(34);
    gui.label("音频引擎演示 Audio engine", {.height = 56, .name = "Title"});
    gui.beginScroll("Page", {.height = 600});
    tracksSection(gui);
    volumeSection(gui);
    tuneSection(gui);
    chordSection(gui);
    eventSection(gui);
    // Leaves room under the last result label at the end of the scrolled content.
    gui.space(kSectionSpace);
    gui.endScroll();
}

void AudioProcessDemo::tracksSection(ImmediateGui& gui) {
    section(gui, "Audio Track播放背景音乐相关 ", true);
    gui.beginRow();
    gui.setFill(palette::sky);
    if (gui.button("addAudioTrackFiles")) {
        // Clearing first keeps indices 0 and 1, which the other buttons use, on these two files;
        // without it a second press would add to the earlier pair.
        AudioProcess::clearAllTracks();
        AudioProcess::addAudioTrackFileName(track("gameNum1.mp3"), kTrackDuration, {});
        AudioProcess::addAudioTrackFileName(track("gameNum2.mp3"), kTrackDuration, {});
    }
    if (gui.button("playAllTracks()")) {
        // Both tracks get the same start time, 0, so that they run in step.
        AudioProcess::setTrackStartTime(0, 0);
        AudioProcess::setTrackStartTime(1, 0);
        AudioProcess::playAllTracks();
    }
    if (gui.button("silentTrack(0)")) {
        // Muting one track always resumes the other, so these two buttons switch between the
        // tracks rather than silence both.
        AudioProcess::silentTrack(0);
        AudioProcess::resumeSilentTrack(1);
    }
    if (gui.button("silentTrack(1)")) {
        AudioProcess::silentTrack(1);
        AudioProcess::resumeSilentTrack(0);
    }
    if (gui.button("setTrackSpeed(0.5f)")) AudioProcess::setTrackSpeed(0.5f);
    gui.setFill(palette::coral);
    if (gui.button("stopAllTracks()")) AudioProcess::stopAllTracks();
    gui.endRow();
}

void AudioProcessDemo::volumeSection(ImmediateGui& gui) {
    section(gui, "Audio RecordVolume录音音量相关");
    gui.beginRow();
    gui.setFill(palette::grass);
    if (gui.button("startRecordVolume()")) {
        // The receiver is set before recording starts and calculation is switched on last, so the
        // first result already has somewhere to go.
        AudioProcess::setRecordVolumeCallback(RecordVolumeDelegate(bind(this, &AudioProcessDemo::recordVolumeCallback)));
        AudioProcess::startRecordVolume();
        AudioProcess::enableRecordVolumeCal(1);
        AudioProcess::enableCal(1);
    }
    // The fixed width keeps the stop button in place as the number's length changes.
    gui.label(fmt::format("_curVolume={}", _curVolume), {.width = 300, .name = "Volume"});
    gui.setFill(palette::coral);
    // Only the volume calculation goes off. The general enableCal switch stays as it is, since the
    // tuner, chord and event sections depend on it too.
    if (gui.button("stopRecordVolume()")) AudioProcess::enableRecordVolumeCal(0);
    gui.endRow();
}

void AudioProcessDemo::tuneSection(ImmediateGui& gui) {
    section(gui, "Audio Tune调音相关");
    gui.beginRow();
    gui.setFill(palette::grass);
    if (gui.button("startTune()")) {
        AudioProcess::audioCallBackWith(TuneCallBackDelegate(bind(this, &AudioProcessDemo::tuneCallBack)),
                                        kTunerResults);
        AudioProcess::startTune();
        AudioProcess::enableTuneCal(1);
        AudioProcess::enableCal(1);
    }
    gui.label(fmt::format("_curFre={}", _curFre), {.width = 300, .name = "Fre"});
    gui.setFill(palette::coral);
    if (gui.button("stopTune()")) AudioProcess::enableTuneCal(0);
    gui.endRow();
}

void AudioProcessDemo::chordSection(ImmediateGui& gui) {
    section(gui, "Audio ChordTune调音相关");
    gui.beginRow();
    gui.setFill(palette::grass);
    if (gui.button("startChordTune()")) {
        // The receiver delivers chord results in its own shape; the page takes them there.
        AudioProcess::audioCallBackWith(
            ChordCallBackDelegateLocal(bind(this, &AudioProcessDemo::chordResultCallback)), kChordResults);
        AudioProcess::startChordTune();
        // Chord calculation stays off until "setChordFreArr()" supplies a chord to compare with,
        // so that button has to follow this one, also after a restart. enableCal(0) acts on the
        // switch the other sections share, so their results are held back meanwhile as well.
        AudioProcess::enableChordCal(0);
        AudioProcess::enableCal(0);
        // The same four pitches as devscenes::ukuleleTuning(); change both together, or chords and
        // events would assume different tunings.
        AudioProcess::setChordInfor(Array<int>(std::vector<int>{69, 64, 60, 67}), 0, 0);
    }
    gui.setFill(palette::sun);
    if (gui.button("setChordFreArr()")) {
        // Frets 3, 0, 0, 0 are the C major chord that demoAudioEvent writes as string and fret
        // pairs.
        AudioProcess::setChordFreArr(AudioProcess::fretArrToDataArr(Array<int>(std::vector<int>{3, 0, 0, 0}), 0, -1),
                                     true);
        AudioProcess::enableChordCal(1);
        AudioProcess::enableCal(1);
    }
    gui.setFill(palette::coral);
    if (gui.button("stopChordTune()")) AudioProcess::enableChordCal(0);
    gui.endRow();
    gui.label("识别结果" + chordTuneResult, {.name = "ChordResult"});
}

void AudioProcessDemo::eventSection(ImmediateGui& gui) {
    section(gui, "Audio AudioEvnet识别相关");
    gui.beginRow();
    gui.setFill(palette::grass);
    if (gui.button("startAuioTune()")) {
        // Receiver and recognition settings come first; recognition and the general calculation
        // are switched on last, so that they start with these settings in place.
        AudioProcess::audioCallBackWith(CallBackDelegate(bind(this, &AudioProcessDemo::audioEventCallBack)),
                                        kStaveResults);
        AudioProcess::setPlayType(1);
        AudioProcess::enableES(1);
        AudioProcess::setRecognizeType(0);
        AudioProcess::startTune();
        AudioProcess::enableRecognize(1);
        AudioProcess::enableCal(1);
    }
    gui.setFill(palette::sun);
    if (gui.button("dispatchAudioEvent()")) {
        // The event is stamped with the engine's own time at the moment of the press, not with a
        // time kept by the page.
        AudioProcess::audioDispatch(devscenes::demoAudioEvent(beatIndexDemo, AudioProcess::getTimeStamp()));
        logInfo("dispatchAudioEvent beatIndex={}", beatIndexDemo);
        // Raised after the dispatch, so the event and the log carry the old index. With
        // beatIndexDemo at 1 the event is marked as the first; the next press sends 2, unmarked.
        beatIndexDemo += 1;
    }
    gui.endRow();
    gui.label("识别结果" + audioEventResult, {.name = "EventResult"});
}

// ---- the two-track test ----

void AudioPlayerTest::describe(Type<AudioPlayerTest>& type) {
    // Callers by name depend on these exact strings, "siletAll" included, so renaming a method
    // here must not change its string.
    type.field("Ison", &AudioPlayerTest::Ison)
        .method("PlayMusic", &AudioPlayerTest::PlayMusic)
        .method("PlayAllTracks", &AudioPlayerTest::PlayAllTracks)
        .method("silentTrack", &AudioPlayerTest::silentTrack)
        .method("siletAll", &AudioPlayerTest::siletAll)
        .method("resumeTrack", &AudioPlayerTest::resumeTrack)
        .method("backScene", &AudioPlayerTest::backScene);
}

void AudioPlayerTest::onFirstFrame() { AudioInit(); }

void AudioPlayerTest::AudioInit() {
    startEngine();
    started_ = true;
}

void AudioPlayerTest::onDestroyed() {
    if (started_) stopEngine();
}

void AudioPlayerTest::backScene() { ZqSceneManager::Instance()->BackScene(); }

// After the clear, "0.mp3" is track 0 and "demo.mp3" is track 1, the order the mute methods and
// their messages rely on.
void AudioPlayerTest::PlayMusic() {
    AudioProcess::clearAllTracks();
    AudioProcess::addAudioTrackFileName(track("0.mp3"), kTrackDuration, {});
    AudioProcess::addAudioTrackFileName(track("demo.mp3"), kTrackDuration, {});
    PlayAllTracks();
}

void AudioPlayerTest::PlayAllTracks() {
    AudioProcess::setTrackStartTime(0, 0);
    AudioProcess::setTrackStartTime(1, 0);
    AudioProcess::playAllTracks();
}

// Alternates between the tracks. With Ison false it mutes track 0, resumes track 1 and sets Ison
// to true; the next call does the reverse.
void AudioPlayerTest::silentTrack() {
    const bool was = Ison;
    Ison = !Ison;
    AudioProcess::silentTrack(was ? 1 : 0);
    AudioProcess::resumeSilentTrack(was ? 0 : 1);
    said_ = was ? "第二轨静音" : "第一轨静音";
}

// Leaves Ison alone, so a following silentTrack() carries on the alternation and makes one of the
// two tracks audible again.
void AudioPlayerTest::siletAll() {
    AudioProcess::silentTrack(0);
    AudioProcess::silentTrack(1);
    said_ = "两轨都静音";
}

void AudioPlayerTest::resumeTrack() {
    AudioProcess::resumeSilentTrack(0);
    AudioProcess::resumeSilentTrack(1);
    said_ = "两轨都有声音";
}

void AudioPlayerTest::onGui(ImmediateGui& gui) {
    gui.setFontSize(34);
    gui.label("伴奏双轨测试 Two tracks", {.height = 56, .name = "Title"});
    gui.setFontSize(26);
    gui.beginRow();
    gui.setFill(palette::grass);
    if (gui.button("播放 PlayMusic", {.name = "PlayMusic"})) {
        PlayMusic();
        // Set here because PlayMusic() leaves the message alone, unlike the three mute and resume
        // methods, which set it themselves.
        said_ = "两轨一起播放";
    }
    gui.setFill(palette::sky);
    if (gui.button("静音一轨 silentTrack", {.name = "silentTrack"})) silentTrack();
    gui.setFill(palette::coral);
    if (gui.button("全静音 siletAll", {.name = "siletAll"})) siletAll();
    gui.setFill(palette::sun);
    if (gui.button("恢复 resumeTrack", {.name = "resumeTrack"})) resumeTrack();
    gui.endRow();
    gui.label(said_.empty() ? "按播放开始" : said_, {.name = "Said"});
}

} // namespace pellomar
