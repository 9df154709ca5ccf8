/*
 * Parses scores, drives MIDI playback and sounds single notes for two managers that share these
 * steps. A score file is parsed and rendered first, the render's pointer then goes to the player,
 * and the render's track count drives the calls that switch all tracks. Notes take a separate path
 * through the tool box, which has to be created before anything is played on it. Both managers
 * call the same static parser, player and tool box functions, so what one of them creates or frees
 * is not private to it.
 */
#include "game_kit/score/game_midi_managers.h"

#include "core/tools/util_tools.h"
#include "engines/midi/midi_player.h"
#include "engines/midi/midi_toolbox.h"
#include "engines/score/qvt_parse.h"
#include "platform/io/files.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
constexpr const char* kTag = "VDMiDiManager";

// Builds the indices from 0 up, so 3 tracks give 0, 1, 2, and a count of zero or less gives an
// empty list.
Array<int> allTracks(int trackNum) {
    std::vector<int> out;
    for (int i = 0; i < trackNum; ++i) out.push_back(i);
    return Array<int>(std::move(out));
}
} // namespace

MusicScoreRender GameScore::parseAndRender(const std::string& path, int headNum, float baseNoteWidth, float spaceHeight,
                                           float viewWidth, float viewHeight, int type, const Array<int>& indexArr) {
    const QvtConfig config(headNum);
    // Parsing has to come before rendering: it supplies the track count for the default list, and
    // the render call below is not given the path.
    const QvtInfor infor = QVTParse::parse(path, &config);
    RenderInfor render;
    render.viewWidth = viewWidth;
    render.viewHeight = viewHeight;
    render.spaceHeight = spaceHeight;
    render.baseNoteWidth = baseNoteWidth;
    render.type = type;
    const Array<int> tracks = indexArr ? indexArr : allTracks(infor.trackNum);
    return QVTParse::render(render, tracks, Array<int>(), -1, 1);
}

// Copies the render's fields into a new object whose note and beat lists start empty. Without
// withLyrics the lyrics stay an empty string, even if the score has some.
ZqMusicScoreData GameScore::scoreDataOf(const MusicScoreRender& render, bool withLyrics) {
    ZqMusicScoreData data;
    data.title = render.title;
    data.totalTime = render.totalTime;
    data.trackNum = render.trackNum;
    data.tempo = render.tempo;
    if (withLyrics) data.lyrics = render.lyrics;
    data.trackRenderArr = render.trackRenderArr;
    return data;
}

// ---- ZqGameMiDiManager

void ZqGameMiDiManager::InitQVTData(const std::string& name, const std::string& path) {
    _qvtName = name;
    _qvtPath = path;
}

// Uses the path stored by InitQVTData, so that call comes first. The render is kept because the
// calls that switch all tracks read its track count.
void ZqGameMiDiManager::ParseQVTFile(int headNum, float baseNoteWidth, float spaceHeight, float viewWidth,
                                     float viewHeight, int type, const Array<int>& indexArr) {
    msRender =
        GameScore::parseAndRender(_qvtPath, headNum, baseNoteWidth, spaceHeight, viewWidth, viewHeight, type, indexArr);
    // Fetched right after the render, since VDMiDiManager parses through the same static
    // functions. InitMiDiPlayer later passes on this stored pointer.
    msRenderPtr = QVTParse::currentMSRenderPtr();
}

ZqMusicScoreData ZqGameMiDiManager::GetMusicScoreRenderData(int) const {
    return GameScore::scoreDataOf(msRender, false);
}

void ZqGameMiDiManager::FreeQVT() { QVTParse::qvt_free(); }
void ZqGameMiDiManager::InitMiDiData(const std::string& name, const std::string& path) {
    _midiName = name;
    _midiPath = path;
}
// Needs ParseQVTFile and InitMiDiData to have run. Until then the pointer is null and the path is
// empty.
void ZqGameMiDiManager::InitMiDiPlayer() { MidiPlayer::createWithMSRender(msRenderPtr, _midiPath); }
void ZqGameMiDiManager::OnPlayMidi() { MidiPlayer::start(); }
void ZqGameMiDiManager::OnPlayMidiAtTimes(float startTime) { MidiPlayer::startAtTime(startTime); }
void ZqGameMiDiManager::OnStopMidiPlayer() { MidiPlayer::stop(); }
void ZqGameMiDiManager::OnFreeMidiPlayer() { MidiPlayer::free(); }
float ZqGameMiDiManager::GetMiDiCurTime() const { return MidiPlayer::curTime(); }
void ZqGameMiDiManager::TurnOnTrack(int trackIndex) { MidiPlayer::turnOnTrack(trackIndex, -1); }
void ZqGameMiDiManager::TurnOffTrack(int trackIndex) { MidiPlayer::turnOffTrack(trackIndex, -1); }
void ZqGameMiDiManager::TurnOnAllTrack() {
    for (int i = 0; i < msRender.trackNum; ++i) TurnOnTrack(i);
}
void ZqGameMiDiManager::TurnOffAllTrack() {
    for (int i = 0; i < msRender.trackNum; ++i) TurnOffTrack(i);
}

// Reads the same stored path as the player, so InitMiDiData comes first. The box is created before
// the track is added to it.
void ZqGameMiDiManager::CreateMiDiToolBox(int present, int bank) {
    MidiToolbox::create(_midiPath, 0, 0);
    MidiToolbox::addTrack(present, bank);
}

void ZqGameMiDiManager::PlayMiDiSingleMusic(const std::vector<int>& tunerArr, int wire, int fret, int dynamic,
                                            int track, float duration) {
    // Each tuning value is narrowed to a byte, so values have to lie within 0 to 255; 300 would
    // become 44.
    std::vector<std::uint8_t> tune(tunerArr.begin(), tunerArr.end());
    const int pitch = SoundUtil::convertSoundToPitch(tune, wire, fret, 0);
    MidiToolbox::midiToolbox_playNode(Array<int>({pitch}), Array<int>({dynamic}), track, duration);
}

void ZqGameMiDiManager::FreeMiDiToolBox() { MidiToolbox::midiToolbox_free(); }

// Releases all three engine parts at once, whereas FreeQVT, OnFreeMidiPlayer and FreeMiDiToolBox
// release one each.
void ZqGameMiDiManager::OnDestroy() {
    QVTParse::qvt_free();
    MidiPlayer::free();
    MidiToolbox::midiToolbox_free();
}

// ---- VDMiDiManager

const std::map<InstrumentType, std::vector<int>>& VDMiDiManager::GameTunerArr() {
    // Keep the order, since a string's place in the list is its number less one. The ukulele's
    // fourth string, 67, is higher than its third, 60, so the values are not sorted by pitch. The
    // map is built on the first call and shared afterwards.
    static const std::map<InstrumentType, std::vector<int>> tunings = {
        {InstrumentType::Guitar, {64, 59, 55, 50, 45, 40}},
        {InstrumentType::Ukulele, {69, 64, 60, 67}},
    };
    return tunings;
}

std::string VDMiDiManager::defaultSoundFont() { return MidiPlayerManager::defaultSoundFont(); }

// Looks up the current instrument and copies its strings into bytes, which loses nothing as the
// values in the table are all below 256. An instrument missing from the table gives an empty
// tuning.
std::vector<std::uint8_t> VDMiDiManager::tuning() const {
    auto it = GameTunerArr().find(instrumentType);
    if (it == GameTunerArr().end()) return {};
    return {it->second.begin(), it->second.end()};
}

ZqMusicScoreData VDMiDiManager::GetMusicScoreRenderData(const std::string& qvtPath, int headNum, float baseNoteWidth,
                                                        float spaceHeight, float viewWidth, float viewHeight, int type,
                                                        const Array<int>& indexArr) {
    // Kept as a member because TurnOnAllTrack and TurnOffAllTrack loop up to its track count.
    msRender =
        GameScore::parseAndRender(qvtPath, headNum, baseNoteWidth, spaceHeight, viewWidth, viewHeight, type, indexArr);
    return GameScore::scoreDataOf(msRender, true);
}

void VDMiDiManager::InitMiDiPlayer(const std::string& midiPath) {
    // The render pointer is asked for at this moment rather than stored at parse time, so parse
    // the wanted score before this call.
    MidiPlayer::createWithMSRender(QVTParse::currentMSRenderPtr(), midiPath.empty() ? defaultSoundFont() : midiPath);
}
void VDMiDiManager::PlayMiDiPlayer() { MidiPlayer::start(); }
void VDMiDiManager::PlayMidiAtTime(float startTime) { MidiPlayer::startAtTime(startTime); }
// Starts again from the time the player itself reports; no paused position is stored here.
void VDMiDiManager::ResumeMiDi() { MidiPlayer::startAtTime(MidiPlayer::curTime()); }
void VDMiDiManager::StopMiDiPlayer() { MidiPlayer::stop(); }
float VDMiDiManager::GetMiDiCurTime() const { return MidiPlayer::curTime(); }
void VDMiDiManager::TurnOnTrack(int trackIndex) { MidiPlayer::turnOnTrack(trackIndex, -1); }
void VDMiDiManager::TurnOffTrack(int trackIndex) { MidiPlayer::turnOffTrack(trackIndex, -1); }
void VDMiDiManager::TurnOnAllTrack() {
    for (int i = 0; i < msRender.trackNum; ++i) TurnOnTrack(i);
}
void VDMiDiManager::TurnOffAllTrack() {
    for (int i = 0; i < msRender.trackNum; ++i) TurnOffTrack(i);
}
// Releases the parser as well as the player but leaves the tool box alone, which DestroyMiDiBox
// frees.
void VDMiDiManager::DestroyMidiPlayer() {
    QVTParse::qvt_free();
    MidiPlayer::free();
}

void VDMiDiManager::InitMiDiToolBox(InstrumentType type, int presetId, int bankId) {
    // Remembered for later notes: tuning() reads it when strings and frets are turned into
    // pitches.
    instrumentType = type;
    MidiToolbox::create(defaultSoundFont(), 0, 0);
    MidiToolbox::addTrack(presetId, bankId);
}

// Works out the pitch from the current instrument's tuning, then hands over to the overload that
// takes a pitch. Call InitMiDiToolBox first, as it sets both the instrument and the box.
void VDMiDiManager::OnPlaySingleMusic(int wireIndex, int fretIndex, int trackIndex, const Array<int>& dynamicArr) {
    const int pitch = SoundUtil::convertSoundToPitch(tuning(), wireIndex, fretIndex, 0);
    Log::i(kTag, "pitch==" + std::to_string(pitch), false);
    OnPlaySingleMusic(pitch, trackIndex, dynamicArr);
}

void VDMiDiManager::OnPlaySingleMusic(int pitch, int trackIndex, const Array<int>& dynamicArr) {
    // A null dynamicArr falls back to a single 127, matching the single pitch.
    MidiToolbox::midiToolbox_playNode(Array<int>({pitch}), dynamicArr ? dynamicArr : Array<int>({127}), trackIndex, 1);
}

void VDMiDiManager::OnPlayGroupMusic(const Array<int>& soundArr, const Array<int>& dynamicArr) {
    // A flat list of string and fret in turn: 1, 3 is string 1 at fret 3, and 2, 0 is string 2
    // open. The twelve numbers make six pairs, which is why the default dynamics below hold six
    // values.
    static const std::vector<int> openG = {1, 3, 2, 0, 3, 0, 4, 0, 5, 2, 6, 0};
    const std::vector<int>& sounds = soundArr ? soundArr.vector() : openG;
    std::vector<int> pitches = SoundUtil::convertSoundArrToPitchArr(tuning(), sounds, 0);
    // Logged before the call below, which moves the pitches out of this vector.
    for (int pitch : pitches) Log::i(kTag, "pitch==" + std::to_string(pitch), false);
    MidiToolbox::midiToolbox_playNode(Array<int>(std::move(pitches)),
                                      dynamicArr ? dynamicArr : Array<int>(std::vector<int>(6, 127)), 1, 1);
}

// Takes pitches rather than string and fret pairs, so the tuning plays no part. Unlike the other
// play calls, it puts no default in place of a null dynamicArr.
void VDMiDiManager::OnPlayArepegioMusic(const Array<int>& pitchArr, const Array<int>& dynamicArr, int track,
                                        float interval, float duration) {
    MidiToolbox::midiToolbox_playArpeggio(pitchArr, dynamicArr, track, interval, duration);
}

void VDMiDiManager::DestroyMiDiBox() { MidiToolbox::midiToolbox_free(); }

} // namespace pellomar
