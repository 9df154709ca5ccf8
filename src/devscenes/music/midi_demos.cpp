/*
 * Loads a packaged score through loadScore, passes the rendered score's native handle to
 * MidiPlayer, and turns button presses or bound methods into player and toolbox calls. The parser,
 * the player and the toolbox are reached through static functions, so the components work on
 * shared engine state and not on instances of their own. The order matters: the render yields the
 * handle and the track count, the player is created from the handle, and tracks are switched after
 * that. The loaded_ flags keep teardown from running when the first frame did not get through the
 * load.
 */
#include "devscenes/music/midi_demos.h"

#include "core/scenes/zq_scene_manager.h"
#include "engines/midi/midi_player.h"
#include "engines/midi/midi_toolbox.h"
#include "engines/score/qvt_parse.h"
#include "notation/glyphs/music_notation_config.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "utils/engine/platform_util.h"
#include "utils/text/typed_number.h"

#include <fmt/core.h>

namespace pellomar {

namespace {
constexpr float kViewWidth = 1334, kViewHeight = 750, kSpaceHeight = 30;
constexpr float kDemoNoteWidth = 60.090088f;
constexpr int kWholeTrack = -1;
// 127 is the highest velocity a MIDI note can carry, since the value has seven bits.
constexpr int kFullVelocity = 127;
constexpr float kNoteSeconds = 1.0f, kArpeggioGap = 0.3f;
// These numbers follow the setup order in createMidiToolbox: the instrument from create comes
// first, then the two addTrack calls. Reordering those calls means changing these constants too.
constexpr int kMelodyTrack = 0, kDrumTrack = 1, kViolinTrack = 2;
constexpr float kRowSpace = 50, kTopSpace = 100;

/// A row's title stands at the left above its row.
void rowTitle(ImmediateGui& gui, const char* title) {
    // Alignment is gui state that outlasts the label, so it goes back to Center for the buttons of
    // the row that follows.
    gui.setAlignment(GuiAlign::Left);
    gui.label(title);
    gui.setAlignment(GuiAlign::Center);
}

std::string soundFont() { return packagedFile("MIDI/default.sf2"); }

// Takes the vector by value and moves it on, which lets callers write a braced list such as
// ints({60, 62, 64}).
Array<int> ints(std::vector<int> v) { return Array<int>(std::move(v)); }
// Gives one velocity per pitch, so n has to equal the length of the pitch array passed beside it:
// three pitches go with velocities(3).
Array<int> velocities(std::size_t n) { return ints(std::vector<int>(n, kFullVelocity)); }

/// Parses and renders a score; the rendered score's native handle is taken after the render, which sets it.
MusicScoreRender loadScore(const std::string& path, int headNum, const RenderInfor& layout, const Array<int>& indexArr,
                           void*& handle) {
    QvtConfig options(headNum);
    // The parse result stays inside QVTParse: render receives neither the path nor a score, so it
    // works on what was parsed last. Another parse between these two calls would change what gets
    // rendered.
    QVTParse::parse(path, &options);
    MusicScoreRender score = QVTParse::render(layout, indexArr, Array<int>(), -1, 1);
    handle = QVTParse::currentMSRenderPtr();
    return score;
}

// Both score users share the view size and the line spacing; the note width and the type are what
// they choose for themselves.
RenderInfor layoutFor(float baseNoteWidth, int type) {
    RenderInfor r;
    r.viewWidth = kViewWidth;
    r.viewHeight = kViewHeight;
    r.spaceHeight = kSpaceHeight;
    r.baseNoteWidth = baseNoteWidth;
    r.type = type;
    return r;
}

void logTracks(const MusicScoreRender& score) {
    for (int i = 0; i < static_cast<int>(score.trackRenderArr.size()); ++i)
        logInfo("trackIndex={}, trackName={}", i, score.trackRenderArr[static_cast<std::size_t>(i)].name);
}
} // namespace

const MidiPageLook& midiPlayerDemoLook() {
    // The look is a function-local static because MidiPlayerDemo keeps a reference to it, which
    // must stay valid as long as any page lives. The speed label ends in an open bracket on
    // purpose: playerRows appends the field's text and ")", so a field of 1 reads
    // "SetMidiSpeed(1)".
    static const MidiPageLook look{"MIDI 播放演示 MIDI player", "qvt/小号测试.qvt", 25, "PlayMIDI()", "StopMIDI()",
                                   "SetMidiSpeed(", "play1Node", true};
    return look;
}
const MidiPageLook& midiPlayerTest2Look() {
    // With the last flag false, initMIDIPlayer takes the packaged sound font on Android as well.
    static const MidiPageLook look{"MIDI 播放测试二 MIDI test 2", "qvt/juhuatai.qvt", 24, "_playMIDI()", "_stopMIDI()",
                                   "_setMidiSpeed(", "playOneNode", false};
    return look;
}

std::vector<std::string> trackDebugLines(const MusicScoreRender& score) {
    std::vector<std::string> lines;
    // The first line belongs to the score and not to a track, so it is there even when the score
    // has no tracks.
    lines.push_back(fmt::format("Sb{}", static_cast<int>(score.key)));
    for (std::size_t i = 0; i < score.trackRenderArr.size(); ++i) {
        const TrackRender& track = score.trackRenderArr[i];
        // The track's line shows beat i of that track; a track with fewer beats shows 0 for both.
        const bool hasBeat = i < track.beatRenderArr.size();
        const float startY = hasBeat ? track.beatRenderArr[i].startY : 0;
        const float endY = hasBeat ? track.beatRenderArr[i].endY : 0;
        lines.push_back(fmt::format("trackIndex={}, trackName={},宽度={},开始位置={},结束位置={},轨道音量={}", i,
                                    track.name, track.totalWidth, startY, endY, static_cast<int>(track.volume)));
        for (std::size_t j = 0; j < track.beatRenderArr.size(); ++j) {
            const BeatRender& beat = track.beatRenderArr[j];
            // Prints both the position in the array and the index stored in the beat, so a
            // difference between the two shows in the log. The duration is the denominator of a
            // note value: 4 prints as 1/4.
            lines.push_back(fmt::format("Beat数组:{}   beat {} time={} duration=1/{}", j, beat.beatRenderIndex,
                                        beat.beatTime, beat.duration));
            for (int pitch : beat.pitchArr) lines.push_back(fmt::format("Beat的音高数组{}", pitch));
        }
    }
    return lines;
}

// ---- the two MIDI pages ----

void MidiPlayerDemo::describe(Type<MidiPlayerDemo>& type) {
    type.method("turnOnMetronome", &MidiPlayerDemo::turnOnMetronome)
        .method("turnOffMetronome", &MidiPlayerDemo::turnOffMetronome)
        .method("backScene", &MidiPlayerDemo::backScene);
}

void MidiPlayerDemo::backScene() { ZqSceneManager::Instance()->BackScene(); }

MusicScoreRender MidiPlayerDemo::parseQVTFile(const std::string& path) {
    // Fills the member score and its native handle together, so the two describe the same render;
    // the caller gets a copy of the member.
    musicScoreRender = loadScore(path, 1, layoutFor(kDemoNoteWidth, 0), ints({0}), musicScoreRenderPtr);
    return musicScoreRender;
}

void MidiPlayerDemo::debugTrackInfo() { logTracks(musicScoreRender); }

void MidiPlayerDemo::initMIDIPlayer() {
    // The writable folder is used when the look asks for it and the platform is Android; either
    // one alone leaves the packaged font. The handle passed below is null until parseQVTFile has
    // run.
    const bool persistent = look_.persistentSoundFontOnAndroid && PlatformUtil::isAndroid();
    MidiPlayer::createWithMSRender(musicScoreRenderPtr, persistent ? dataFolder() + "/default.sf2" : soundFont());
}

void MidiPlayerDemo::createMidiToolbox() {
    MidiToolbox::create(soundFont(), 0, 0);
    MidiToolbox::addTrack(1, 126);
    MidiToolbox::addTrack(40, 0);
}

void MidiPlayerDemo::onFirstFrame() {
    // Parsing comes first because it sets both the handle that initMIDIPlayer needs and the
    // trackNum that bounds the loop below.
    parseQVTFile(packagedFile(look_.scorePath));
    debugTrackInfo();
    initMIDIPlayer();
    // Covers tracks 0 to trackNum - 1. The metronome sits at trackNum, so this loop does not
    // switch it on.
    for (int i = 0; i < musicScoreRender.trackNum; ++i) MidiPlayer::turnOnTrack(i, kWholeTrack);
    createMidiToolbox();
    // Set last, so a page destroyed before its first frame skips the teardown in onDestroyed.
    loaded_ = true;
}

void MidiPlayerDemo::onDestroyed() {
    if (!loaded_) return;
    // Playback stops first, then the player goes, and the score it was created from is released
    // last.
    _stopMIDI();
    _freeMidiPlayer();
    freeQVT();
}

void MidiPlayerDemo::_playMIDI() { MidiPlayer::start(); }
void MidiPlayerDemo::_stopMIDI() { MidiPlayer::stop(); }
void MidiPlayerDemo::_setMidiSpeed(float speed) { MidiPlayer::setSpeed(speed); }
void MidiPlayerDemo::_turnOnTrack(int i) { MidiPlayer::turnOnTrack(i, kWholeTrack); }
void MidiPlayerDemo::_turnOffTrack(int i) { MidiPlayer::turnOffTrack(i, kWholeTrack); }
// "All" means the score's own tracks. With trackNum 3 this reaches 0, 1 and 2, and the metronome
// at 3 keeps its state; _turnOffAllTrack has the same bounds.
void MidiPlayerDemo::_turnOnAllTrack() {
    for (int i = 0; i < musicScoreRender.trackNum; ++i) _turnOnTrack(i);
}
void MidiPlayerDemo::_turnOffAllTrack() {
    for (int i = 0; i < musicScoreRender.trackNum; ++i) _turnOffTrack(i);
}
// The player's metronome is the track right after the score's.
void MidiPlayerDemo::turnOnMetronome() { _turnOnTrack(musicScoreRender.trackNum); }
void MidiPlayerDemo::turnOffMetronome() { _turnOffTrack(musicScoreRender.trackNum); }
void MidiPlayerDemo::_turnMetronomeOn(bool flag) { flag ? turnOnMetronome() : turnOffMetronome(); }
void MidiPlayerDemo::_freeMidiPlayer() { MidiPlayer::free(); }
void MidiPlayerDemo::freeQVT() { QVTParse::qvt_free(); }

void MidiPlayerDemo::refuse(const std::string& field, const std::string& typed) {
    // The message takes the place of the status line in onGui and stays until Play clears it or
    // another refusal replaces it.
    said_ = fmt::format("{}不是数字：{}", field, typed);
    logError("MidiPlayerDemo: {}", said_);
}

void MidiPlayerDemo::onGui(ImmediateGui& gui) {
    gui.setFontSize(34);
    gui.label(look_.title, {.height = 56, .name = "Title"});
    gui.setFontSize(look_.fontSize);
    gui.beginScroll("Page", {.height = 600});
    // Leaves a gap of 100 - 88 = 12 above the first row.
    gui.space(kTopSpace - 88);
    playerRows(gui);
    gui.space(kRowSpace);
    toolboxRows(gui);
    gui.endScroll();
    // A pending refusal wins over the status. Otherwise the play time is read from the player on
    // each pass, so the line follows playback.
    gui.label(said_.empty() ? fmt::format("{} 条轨道  播放到 {:.1f} 秒", musicScoreRender.trackNum, MidiPlayer::curTime())
                            : said_,
              {.name = "Said"});
}

void MidiPlayerDemo::playerRows(ImmediateGui& gui) {
    rowTitle(gui, "MidiPlayer播放qvt曲谱 ");
    gui.beginRow();
    gui.setFill(palette::grass);
    if (gui.button(look_.playLabel, {.width = 200, .name = "Play"})) {
        said_.clear();
        _playMIDI();
    }
    gui.setFill(palette::coral);
    if (gui.button(look_.stopLabel, {.width = 200, .name = "Stop"})) _stopMIDI();
    gui.setFill(palette::sky);
    // This button is drawn before the text field, so its label and its press use the text as the
    // previous pass left it, while the track buttons further on see the text of this pass. The
    // speed may have a fraction, hence decimalNumber here and wholeNumber for tracks.
    if (gui.button(look_.speedLabel + text + ")", {.width = 240, .name = "Speed"})) {
        if (auto speed = decimalNumber(text)) _setMidiSpeed(*speed);
        else refuse("速度", text);
    }
    text = gui.textField("Text", text, {.width = 110});
    // Shared by the two single-track buttons: the action runs when the field reads as a whole
    // number, and otherwise the press is refused. Tracks count from 0, and the number is passed on
    // as typed, so with three tracks typing 3 reaches the metronome.
    const auto track = [&](auto&& action) {
        if (auto i = wholeNumber(text)) action(*i);
        else refuse("轨道", text);
    };
    if (gui.button("打开轨道", {.width = 150})) track([&](int i) { _turnOnTrack(i); });
    if (gui.button("关闭轨道", {.width = 150})) track([&](int i) { _turnOffTrack(i); });
    if (gui.button("打开所有轨道", {.width = 190})) _turnOnAllTrack();
    if (gui.button("关闭所有轨道", {.width = 190})) _turnOffAllTrack();
    gui.setFill(palette::berry);
    if (gui.button("节拍器开", {.width = 150})) _turnMetronomeOn(true);
    if (gui.button("节拍器关", {.width = 150})) _turnMetronomeOn(false);
    gui.endRow();
}

void MidiPlayerDemo::toolboxRows(ImmediateGui& gui) {
    gui.setFill(palette::sun);
    rowTitle(gui, "MidiToolbox 播放midi指令 ");
    gui.beginRow();
    if (gui.button(look_.oneNodeLabel, {.width = 200, .name = "play1Node"}))
        MidiToolbox::midiToolbox_playNode(ints({60}), velocities(1), kMelodyTrack, kNoteSeconds);
    // The chord and the arpeggio use the same three pitches, C, D and E from middle C (60) up; the
    // arpeggio call also takes the 0.3 gap between its notes.
    if (gui.button("play3Node", {.width = 200}))
        MidiToolbox::midiToolbox_playNode(ints({60, 62, 64}), velocities(3), kMelodyTrack, kNoteSeconds);
    if (gui.button("play3Arpeggio", {.width = 200}))
        MidiToolbox::midiToolbox_playArpeggio(ints({60, 62, 64}), velocities(3), kMelodyTrack, kArpeggioGap,
                                              kNoteSeconds);
    gui.endRow();
    rowTitle(gui, "MidiToolbox Standard Drum ");
    gui.beginRow();
    // On a drum track the note number selects a percussion sound and not a pitch. These calls pass
    // a length of 0 where the melody buttons pass kNoteSeconds.
    for (int n : {52, 53, 35, 38})
        if (gui.button(fmt::format("playNode({})", n), {.width = 200}))
            MidiToolbox::midiToolbox_playNode(ints({n}), velocities(1), kDrumTrack, 0);
    gui.endRow();
    rowTitle(gui, "MidiToolbox Violin");
    gui.beginRow();
    // Read before the two buttons, so their labels and presses use the text of this pass.
    text2 = gui.textField("Text2", text2, {.width = 110});
    gui.setFill(palette::grass);
    if (gui.button("playNode(" + text2 + ")", {.width = 200, .name = "ViolinPlay"})) {
        if (auto pitch = wholeNumber(text2))
            MidiToolbox::midiToolbox_playNode(ints({*pitch}), velocities(1), kViolinTrack, 0);
        else refuse("音高", text2);
    }
    gui.setFill(palette::coral);
    // Stopping takes its pitch from the field at the time of the press. If 60 was played and the
    // field now says 62, the stop is sent for 62, so the field must still hold the played pitch.
    if (gui.button("stopNode(" + text2 + ")", {.width = 200, .name = "ViolinStop"})) {
        if (auto pitch = wholeNumber(text2))
            MidiToolbox::midiToolbox_stopNode(ints({*pitch}), velocities(1), kViolinTrack);
        else refuse("音高", text2);
    }
    gui.endRow();
}

// ---- the score test ----

QvtTest::QvtTest() : midiPath(soundFont()) {}

void QvtTest::describe(Type<QvtTest>& type) {
    type.field("inputFile", &QvtTest::inputFile)
        .field("name", &QvtTest::name)
        .field("text", &QvtTest::text)
        .method("StartMidi", &QvtTest::StartMidi)
        .method("StopMidi", &QvtTest::StopMidi)
        .method("SetMidiSpeed", &QvtTest::SetMidiSpeed)
        .method("backScene", &QvtTest::backScene);
}

void QvtTest::backScene() { ZqSceneManager::Instance()->BackScene(); }

void QvtTest::parseQVTFile(const std::string& path) {
    // The layout is kept in a member as well as used for the render. Unlike the MIDI pages, this
    // score takes its note width from MusicNotationConfig and passes an empty index array.
    _renderInfor = layoutFor(MusicNotationConfig::baseNoteWidth, 1);
    _musicScoreRender = loadScore(path, 0, _renderInfor, Array<int>(), musicScorePtr);
}

void QvtTest::onFirstFrame() {
    // The parse sets musicScorePtr, which InitMidi hands to the player, and the score that
    // DebugTrack and the title read, so it has to stay first.
    parseQVTFile(packagedFile("qvt/W5-M1-H4.qvt"));
    loaded_ = true;
    DebugTrack();
    InitMidi();
    // The three scene references are optional: one that is not set skips its part and the rest
    // still runs. Text that is not a whole number is logged and leaves the speed as it was.
    if (InputField* field = inputFile.get())
        field->onEndEdit.add(bind(this, [this](const std::string& typed) {
            if (auto speed = wholeNumber(typed)) SetMidiSpeed(*speed);
            else logError("QvtTest: 速度不是整数：{}", typed);
        }));
    if (Text* t = name.get()) t->setText(_musicScoreRender.title);
}

void QvtTest::onFrame() {
    // Writes to the same text that DebugTrack filled with the lyrics, so the lyrics stand there
    // until the first of these updates.
    if (Text* t = text.get()) t->setText(fmt::format("{}", getCurrtTime()));
}

void QvtTest::onDestroyed() {
    if (!loaded_) return;
    freeQVT();
    freeMidi();
    // The toolbox exists here when MidiBox has run, so its release has a flag separate from
    // loaded_.
    if (toolbox_) MidiboxFree();
}

void QvtTest::StartMidi() { MidiPlayer::start(); }
void QvtTest::StopMidi() { MidiPlayer::stop(); }
void QvtTest::SetMidiSpeed(int speed) {
    MidiPlayer::setSpeed(static_cast<float>(speed));
    logInfo("SetMidiSpeed {}", speed);
}
float QvtTest::getMidiSpeed() { return MidiPlayer::getSpeed(); }
void QvtTest::InitMidi() { MidiPlayer::createWithMSRender(musicScorePtr, midiPath); }
float QvtTest::getCurrtTime() { return MidiPlayer::curTime(); }

void QvtTest::DebugTrack() {
    for (const std::string& line : trackDebugLines(_musicScoreRender)) logInfo("{}", line);
    // The track index follows the lyrics without a separator: lyrics "la" on track 2 show as
    // "la2".
    if (Text* t = text.get())
        t->setText(_musicScoreRender.lyrics + std::to_string(_musicScoreRender.lyricsTrackIndex));
}

void QvtTest::QVTInfo() {
    const MusicScoreRender& s = _musicScoreRender;
    // A score without tracks gives null here, and the lines that read the first track then log 0.
    // The bar below is guarded the same way, giving a time signature of 0/0 when there is no
    // measure.
    const TrackRender* first = s.trackRenderArr.empty() ? nullptr : &s.trackRenderArr[0];
    logInfo("标题：{}", s.title);
    logInfo("作者：{}", s.author);
    logInfo("乐器：{}", first ? first->instrument : 0);
    logInfo("轨道数：{}", s.trackNum);
    logInfo("速度：{}", s.tempo);
    const MeasureRender* bar = first && !first->measureRenderArr.empty() ? &first->measureRenderArr[0] : nullptr;
    logInfo("拍号：{}/{}", bar ? bar->numerator : 0, bar ? bar->denominator : 0);
    logInfo("乐器：{}", first ? first->instrument : 0);
    logInfo("渲染宽度：{}", first ? first->totalWidth : 0);
    logInfo("谱子时间：{}", s.totalTime);
}

void QvtTest::MidiBox() {
    MidiToolbox::create(midiPath, 0, 0);
    MidiToolbox::addTrack(1, 126);
    MidiToolbox::addTrack(2, 40);
    MidiToolbox::midiToolbox_playNode(ints({60, 62, 64}), velocities(3), kMelodyTrack, kNoteSeconds);
    // Tells onDestroyed that there is a toolbox to free.
    toolbox_ = true;
}

void QvtTest::freeQVT() { QVTParse::qvt_free(); }
void QvtTest::freeMidi() { MidiPlayer::free(); }
void QvtTest::MidiboxFree() { MidiToolbox::midiToolbox_free(); }

void MidiPlayerTest::describe(Type<MidiPlayerTest>& type) {
    type.field("_qvtTest", &MidiPlayerTest::_qvtTest)
        .method("StartMidi", &MidiPlayerTest::StartMidi)
        .method("StopMidi", &MidiPlayerTest::StopMidi)
        .method("SetMidiSpeed", &MidiPlayerTest::SetMidiSpeed);
}

void MidiPlayerTest::onFirstFrame() {
    // A reference set in the scene wins; otherwise the score test on the same node is used. If
    // neither exists, MidiInit and DebugTrack do nothing.
    if (!_qvtTest) _qvtTest.reset(node().get<QvtTest>());
    MidiInit();
    DebugTrack();
}

void MidiPlayerTest::StartMidi() { MidiPlayer::start(); }
void MidiPlayerTest::StopMidi() { MidiPlayer::stop(); }
void MidiPlayerTest::SetMidiSpeed(float speed) { MidiPlayer::setSpeed(speed); }

void MidiPlayerTest::MidiInit() {
    // The handle is filled by QvtTest::onFirstFrame, so that component has to have its first frame
    // before this one; until then the pointer is null.
    if (QvtTest* q = _qvtTest.get()) MidiPlayer::createWithMSRender(q->musicScorePtr, soundFont());
}

void MidiPlayerTest::DebugTrack() {
    if (QvtTest* q = _qvtTest.get()) logTracks(q->_musicScoreRender);
}

// The player belongs to the score test, which frees it when it goes; this component only plays it.
void MidiPlayerTest::freeMidi() {
    if (!_qvtTest) MidiPlayer::free();
}

} // namespace pellomar
