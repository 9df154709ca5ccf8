// Score parsing, MIDI playback and single notes for score-driven games.
//
// `ZqGameMiDiManager` keeps one score it was told the path of (rhythm-drum, hand-catch and body-percussion games);
// `VDMiDiManager` parses a path given per call and plays guitar or ukulele notes by string and fret. Both live for
// the whole process; games free what they made in their own clean-up.
#pragma once

#include "engines/score/render_tree.h"
#include "game_kit/score/zq_music_score_data.h"
#include "utils/engine/singletons.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar {

enum class InstrumentType { Guitar = 0, Ukulele = 1 };

namespace GameScore {
/// Parses `path` with `headNum` lead-in measures and renders the tracks of `indexArr` (all when null).
MusicScoreRender parseAndRender(const std::string& path, int headNum, float baseNoteWidth, float spaceHeight,
                                float viewWidth, float viewHeight, int type, const Array<int>& indexArr);
ZqMusicScoreData scoreDataOf(const MusicScoreRender& render, bool withLyrics);
} // namespace GameScore

class ZqGameMiDiManager : public Singleton<ZqGameMiDiManager> {
public:
    void InitQVTData(const std::string& name, const std::string& path);
    void ParseQVTFile(int headNum, float baseNoteWidth, float spaceHeight, float viewWidth, float viewHeight, int type,
                      const Array<int>& indexArr);
    /// The score rendered last; the track index is not used.
    ZqMusicScoreData GetMusicScoreRenderData(int trackIndex) const;
    void FreeQVT();

    void InitMiDiData(const std::string& name, const std::string& path);
    void InitMiDiPlayer();
    void OnPlayMidi();
    void OnPlayMidiAtTimes(float startTime);
    void OnStopMidiPlayer();
    void OnFreeMidiPlayer();
    float GetMiDiCurTime() const;
    void TurnOnTrack(int trackIndex);
    void TurnOffTrack(int trackIndex);
    void TurnOnAllTrack();
    void TurnOffAllTrack();

    /// Track 0 with preset 0 of bank 0, then one more with the given preset and bank.
    void CreateMiDiToolBox(int present, int bank);
    void PlayMiDiSingleMusic(const std::vector<int>& tunerArr, int wire, int fret, int dynamic, int track,
                             float duration);
    void FreeMiDiToolBox();
    void CreateAudioProcess() {}
    /// Frees the parser, the player and the tool box.
    void OnDestroy();

    std::string _qvtName, _qvtPath, _midiName, _midiPath;
    MusicScoreRender msRender;
    void* msRenderPtr = nullptr;
};

class VDMiDiManager : public Singleton<VDMiDiManager> {
public:
    ZqMusicScoreData GetMusicScoreRenderData(const std::string& qvtPath, int headNum, float baseNoteWidth,
                                             float spaceHeight, float viewWidth, float viewHeight, int type,
                                             const Array<int>& indexArr);
    /// The sound font at `midiPath`, or the default one in the writable folder when empty.
    void InitMiDiPlayer(const std::string& midiPath);
    void PlayMiDiPlayer();
    void PlayMidiAtTime(float startTime);
    void ResumeMiDi();
    void StopMiDiPlayer();
    float GetMiDiCurTime() const;
    void TurnOnTrack(int trackIndex);
    void TurnOffTrack(int trackIndex);
    void TurnOnAllTrack();
    void TurnOffAllTrack();
    void DestroyMidiPlayer();

    void InitMiDiToolBox(InstrumentType type, int presetId, int bankId);
    /// String (from 1) and fret on the current instrument, for a second on the track.
    void OnPlaySingleMusic(int wireIndex, int fretIndex, int trackIndex, const Array<int>& dynamicArr);
    void OnPlaySingleMusic(int pitch, int trackIndex, const Array<int>& dynamicArr);
    /// (string, fret) pairs played together on track 1; an open G chord when none are given.
    void OnPlayGroupMusic(const Array<int>& soundArr, const Array<int>& dynamicArr);
    void OnPlayArepegioMusic(const Array<int>& pitchArr, const Array<int>& dynamicArr, int track, float interval,
                             float duration);
    void DestroyMiDiBox();
    void CreateAudioProcess() {}

    /// Open strings, string 1 first.
    static const std::map<InstrumentType, std::vector<int>>& GameTunerArr();
    /// The sound font the tool box and an unnamed player use.
    static std::string defaultSoundFont();

    InstrumentType instrumentType = InstrumentType::Guitar;
    MusicScoreRender msRender;

private:
    std::vector<std::uint8_t> tuning() const;
};

} // namespace pellomar
