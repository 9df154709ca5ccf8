/*
 * Shows one score in either of two drawings, the game layer or the staff view, and sounds it
 * through the MIDI player. Loading lays out and fills the game layer, then builds the track table,
 * which holds each track's sound and staff choice. The sound is rendered separately and only at
 * the first play, from the same score path, and then kept until the table is rebuilt. Play, pause
 * and start-again go to whichever drawing is in use, with the player started from that drawing's
 * time. Changes of look reload the layer and stop the sound first.
 */
#include "notation/showcase/notation_showcase.h"

#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_util.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/showcase/staff_notation_view.h"
#include "platform/base/log.h"
#include "platform/render/text.h"
#include "platform/script/type.h"

#include <algorithm>
#include <array>

namespace pellomar {

namespace {

// The instrument families of the General MIDI programs, eight programs each.
constexpr std::array<const char*, 16> kFamilies = {
    "钢琴 Piano", "钟琴 Bells", "风琴 Organ", "吉他 Guitar", "贝斯 Bass",  "弦乐 Strings", "合奏 Choir", "铜管 Brass",
    "簧管 Reed",  "笛 Flute",   "合成 Synth", "合成 Pad",    "音效 Sound", "民族 Folk",    "鼓 Drums",   "音效 FX"};

// Integer division picks the family: program 40 gives 40 / 8 = 5, the strings, and 127 gives 15,
// the last entry. Programs outside 0 to 127 get the general name, which also keeps the index
// inside the array.
std::string familyName(int program) {
    return program >= 0 && program < 128 ? kFamilies[static_cast<size_t>(program / 8)] : "乐器 Instrument";
}

} // namespace

void NotationShowcase::describe(Type<NotationShowcase>& type) {
    type.field("layer", &NotationShowcase::layer)
        .field("staffView", &NotationShowcase::staffView)
        .field("caption", &NotationShowcase::caption)
        .field("scorePath", &NotationShowcase::scorePath)
        .method("play", &NotationShowcase::play)
        .method("pause", &NotationShowcase::pause)
        .method("again", &NotationShowcase::again)
        .method("toggleGameMode", &NotationShowcase::toggleGameMode)
        .method("toggleFamily", &NotationShowcase::toggleFamily)
        .method("togglePage", &NotationShowcase::togglePage)
        .method("back", &NotationShowcase::back)
        .method("openTracks", &NotationShowcase::openTracks)
        .method("openReverb", &NotationShowcase::openReverb)
        .method("setTrackPlay", &NotationShowcase::setTrackPlay)
        .method("setTrackShow", &NotationShowcase::setTrackShow);
}

void NotationShowcase::onFirstFrame() { load(); }

// The player was created from the render that midiScore holds, so it is stopped and freed here,
// before the members are destroyed. If nothing was ever sounded there is no player to free.
void NotationShowcase::onDestroyed() {
    if (midiScore) {
        MidiPlayer::stop();
        MidiPlayer::free();
    }
}

// Serves the first frame as well as the changes of look and page mode. The layout must be set
// before the score is read into it, and loadTracks needs the track data that initData brings.
void NotationShowcase::load() {
    MusicalNotationGameLayer* l = layer.get();
    if (!l) return;
    // The coloured look draws larger heads, so it gets a wider staff. The staves stand far enough apart that the
    // lyrics between them clear the stems rising from the second staff. A page line's half track space above its
    // first staff holds a volta bracket (six spaces over the staff); the line is then a little taller than the card,
    // so the next line's bracket stays out of sight while the low notes under the second staff still show.
    l->initUI(gameMode ? 64 : 48,
              pageMode   ? 14
              : gameMode ? 20
                         : 16,
              pageMode   ? 176
              : gameMode ? 182
                         : 166,
              0, pageMode, gameMode ? 250 : 200, gameMode);
    stopSound();
    // The showcase shows the score as written, its repeat signs and voltas with it, and sounds it so.
    l->isNolinear = 1;
    l->initData(scorePath);
    loadTracks();
    if (Text* t = caption.get()) t->setText(l->render().title);
}

// The tracks found in the score; a new look of the same score keeps the choice of staves and sounds.
void NotationShowcase::loadTracks() {
    // Called from load() once the layer is known to exist, so it is not checked again here.
    MusicalNotationGameLayer* l = layer.get();
    const QvtInfor& info = l->qvtInfo();
    // An equal track count keeps the table, and with it the rendered sound, as this path returns
    // before midiScore is reset. The layer has just been loaded anew, so the chosen staves are
    // handed to it again.
    if (static_cast<int>(tracks.size()) == info.trackNum && !tracks.empty()) {
        std::vector<int> shown;
        for (size_t t = 0; t < tracks.size(); ++t)
            if (tracks[t].isShow) shown.push_back(static_cast<int>(t));
        l->showTrackList(shown);
        return;
    }
    tracks.clear();
    const std::vector<int>& shown = l->shownTracks();
    for (int t = 0; t < info.trackNum; ++t) {
        TrackSettings s;
        // A track with no instrument entry counts as program 0, the piano.
        s.instrument = t < info.instrumentArr.count() ? info.instrumentArr[static_cast<size_t>(t)] : 0;
        s.instrumentName = familyName(s.instrument);
        // "Right" is used only if there is a left-hand track too. Other tracks are numbered from
        // one, so index 2 becomes "Track 3".
        s.trackName = t == l->RightHandTrackIndex() && l->LeftHandTrackIndex() >= 0 ? "右手 Right"
                      : t == l->LeftHandTrackIndex()
                          ? "左手 Left"
                          : "第" + std::to_string(t + 1) + "轨 Track " + std::to_string(t + 1);
        s.isPlay = true;
        s.isShow = std::find(shown.begin(), shown.end(), t) != shown.end();
        tracks.push_back(std::move(s));
    }
    // The old render belongs to the former table; dropping it makes the next play render the sound
    // again.
    midiScore.reset();
}

// Does nothing once a render exists, so it can be called at each play. A failure leaves midiScore
// empty, and startSound then stays silent.
void NotationShowcase::prepareSound() {
    MusicalNotationGameLayer* l = layer.get();
    if (midiScore || !l || tracks.empty()) return;
    const std::optional<std::string> text = QVTUtil::readScoreFile(scorePath);
    if (!text) return;
    // The head measures and the isNolinear setting match the layer's, so that its play time points
    // to the same place in the sound.
    QvtConfig config(l->HEAD_MEASURE_NUM);
    config.isNolinear = 1;
    QVTParse::parseStr(*text, &config);
    std::vector<int> all;
    for (size_t t = 0; t < tracks.size(); ++t) all.push_back(static_cast<int>(t));
    // All tracks are rendered, so a track's place in the table is also its number in the player.
    // The handle is that of the current render, so it must be fetched after this call.
    QVTParse::render(l->mnRenderInfor, Array<int>(all), Array<int>{}, 0, 0);
    midiScore = QVTParse::currentMSRenderHandle();
    if (!midiScore) {
        logError("NotationShowcase: the score cannot be sounded");
        return;
    }
    MidiPlayer::createWithMSRender(midiScore.get(), MidiPlayerManager::defaultSoundFont());
    // Applies the switches set before the player existed, which setTrackPlay could only note in
    // the table.
    for (size_t t = 0; t < tracks.size(); ++t)
        if (!tracks[t].isPlay) MidiPlayer::turnOffTrack(static_cast<int>(t), -1);
}

void NotationShowcase::startSound() {
    prepareSound();
    if (!midiScore) return;
    const StaffNotationView* v = staffView.get();
    const MusicalNotationGameLayer* l = layer.get();
    // Uses the staff view's time while that family is shown, otherwise the layer's, or 0 when
    // there is neither.
    MidiPlayer::startAtTime(v && staffFamily ? v->playTime() : l ? l->CurPlayTime() : 0);
    sounding = true;
}

// The flag makes repeated calls harmless and leaves the player alone when it was never started.
void NotationShowcase::stopSound() {
    if (!sounding) return;
    MidiPlayer::stop();
    sounding = false;
}

// The drawing starts first, because startSound reads its time. If the staff family is chosen but
// has no view, the layer is played.
void NotationShowcase::play() {
    if (StaffNotationView* v = staffView.get(); v && staffFamily) v->Play();
    else if (MusicalNotationGameLayer* l = layer.get()) l->Play();
    startSound();
}

void NotationShowcase::pause() {
    if (StaffNotationView* v = staffView.get(); v && staffFamily) v->Pause();
    else if (MusicalNotationGameLayer* l = layer.get()) l->Pause();
    stopSound();
}

void NotationShowcase::again() {
    stopSound();
    if (StaffNotationView* v = staffView.get(); v && staffFamily) v->Reset();
    else if (MusicalNotationGameLayer* l = layer.get()) l->Reset();
}

Value NotationShowcase::trackTable() const {
    ValueList list;
    for (const TrackSettings& t : tracks)
        list.push_back(ValueEntries{{"instrument", t.instrument},
                                    {"instrumentName", t.instrumentName},
                                    {"trackName", t.trackName},
                                    {"isPlay", t.isPlay},
                                    {"isShow", t.isShow}});
    return list;
}

// A script error is logged and the screen carries on without the panel. The panel also gets this
// object as "owner", next to the table of the tracks as they are now.
void NotationShowcase::openTracks() {
    try {
        PanelManager::Instance().ShowPanel("MNTrackPanel", &node(),
                                           ValueEntries{{"tracks", trackTable()}, {"owner", Ref<Object>(this)}});
    } catch (const ScriptError& e) { logError("NotationShowcase: the track panel cannot open: {}", e.what()); }
}

void NotationShowcase::openReverb() {
    try {
        PanelManager::Instance().ShowPanel("MNReverbPanel", &node());
    } catch (const ScriptError& e) { logError("NotationShowcase: the reverb panel cannot open: {}", e.what()); }
}

// The choice is stored even when no sound is rendered yet; prepareSound applies it later.
void NotationShowcase::setTrackPlay(int index, bool isOn) {
    if (index < 0 || index >= static_cast<int>(tracks.size())) return;
    tracks[static_cast<size_t>(index)].isPlay = isOn;
    if (!midiScore) return;
    if (isOn) MidiPlayer::turnOnTrack(index, -1);
    else MidiPlayer::turnOffTrack(index, -1);
}

// The new list is built before anything is changed, so a refused choice leaves the table as it
// was. With staves 0 and 1 shown, switching on 2 would make three and is refused, while switching
// off 1 leaves 0 alone.
void NotationShowcase::setTrackShow(int index, bool isOn) {
    if (index < 0 || index >= static_cast<int>(tracks.size())) return;
    std::vector<int> shown;
    for (size_t t = 0; t < tracks.size(); ++t)
        if (static_cast<int>(t) == index ? isOn : tracks[t].isShow) shown.push_back(static_cast<int>(t));
    // One or two staves are drawn: a choice outside that leaves the drawing as it is.
    if (shown.empty() || shown.size() > 2) return;
    tracks[static_cast<size_t>(index)].isShow = isOn;
    if (MusicalNotationGameLayer* l = layer.get()) l->showTrackList(shown);
}

void NotationShowcase::toggleGameMode() {
    gameMode = !gameMode;
    load();
}

// Playback stops in either direction. The staff view loads the score each time it is shown, and so
// starts from the beginning.
void NotationShowcase::toggleFamily() {
    staffFamily = !staffFamily;
    if (MusicalNotationGameLayer* l = layer.get()) {
        l->Pause();
        stopSound();
        l->node().setActive(!staffFamily);
    }
    if (StaffNotationView* v = staffView.get()) {
        v->node().setActive(staffFamily);
        if (staffFamily) v->load(scorePath);
    }
}

void NotationShowcase::togglePage() {
    pageMode = !pageMode;
    // Page mode is a layout of the game layer, so the staff family is left first.
    if (staffFamily) toggleFamily();
    load();
}

void NotationShowcase::back() {
    stopSound();
    ZqSceneManager::Instance()->BackScene();
}

} // namespace pellomar
