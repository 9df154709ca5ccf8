// Turns a game notation layer into a score-following game: each beat the play position reaches is handed to the
// audio engine as an expected sound; the engine listens through the microphone and answers with a judgement, which
// colours the beat, reaches the game through hooks and is scored. It also sounds the score through the MIDI player
// (with an optional metronome track) and plays background tracks in step with it.
#pragma once

#include "engines/audio/audio_types.h"
#include "engines/score/game_score.h"
#include "notation/judge/score_judge.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class MusicalNotationGameLayer;
struct BeatRender;

using OnBeatCollisionDelegate = std::function<void(float x, const std::map<int, BeatRender>& collisionBeatRenders)>;
using GameAudioCallBackEvent = std::function<void(int status, int beatIndex)>;
using GameAudioTrackdIndexEvent = std::function<void(int status, int beatIndex, int trackIndex, int offsetTime)>;
using GameKeyEvent = std::function<void(int hand, int beatIndex, const std::vector<int>& pitchArr)>;

/// A pitch shift in semitones for a beat (by its render index), 0 for none.
using PitchChangeDelegate = std::function<int(int beatRenderId)>;

class MusicalNotationGamePractice final : public Behaviour {
public:
    static void describe(Type<MusicalNotationGamePractice>& type);

    // Hooks for the game.
    OnBeatCollisionDelegate OnCombineBeatCollisionEvent;
    GameScoreUpdateEvent onGameScoreUpdateEvent;
    GameScoreUpdateEvent onGameOverEvent;
    std::function<void(float offest, float progress)> onScrollViewChangedEvent;
    /// (hand, beat, pitches) for each part of a reached beat: hand 0 the first part, 1 the second.
    GameKeyEvent onKeyDownEvent;
    /// (status, event key) once per judgement.
    GameAudioCallBackEvent onGameAudioCallBackEvent;
    /// (status, beat, track, offset) for each judged beat of a part.
    GameAudioTrackdIndexEvent onGameAudioTrackCallBackEvent;

    Ref<MusicalNotationGameLayer> mnLayer;
    /// This component creates, starts and finally frees the audio engine.
    bool needInitAudio = false;
    /// This component sets up the MIDI player when data is loaded, and frees it.
    bool needInitMidiPlayer = false;
    int recognizeType = 0;
    PitchChangeDelegate pitchChangeEvent;

    /// Judgements are taken while this is on; games switch it off to ignore them for a while.
    static inline bool needAudioCallBack = true;

    // Set-up.
    void initUI(float baseNoteWidth, float lineSpaceHeight, float trackSpace = 200, int headMeasureNum = 0,
                bool multipleMode = false, float cursorOffset = 200, bool gameMode = false, bool isDrawNoteTail = true,
                bool haveSectionTip = false);
    bool initData(const std::string& qvtPath);
    void initRender();
    void initMIDIPlayer(bool metronomeOn, bool curTrackOn);
    void startAudioProcess();
    void stopAudioProcess();

    // Play control.
    void Play();
    void Pause();
    void PlayOrPause();
    void Reset();
    /// The score and counts of the run start again; the view stays where it is.
    void ResetScore() { _resetGameScore(); }
    void SetSpeed(float speed);

    // Background audio.
    void AddAudioTrackPath(const std::string& filePath, bool clear);
    /// The same for a track that lasts `lengthShare` times the score's length (a slowed backing track).
    void AddAudioTrackPath(const std::string& filePath, bool clear, float lengthShare);
    void ClearAudioTracks();
    void TurnAudioTrackOn(int trackIndex, bool isOn);
    bool EnableBackAudioPlay() const { return enableBackAudioPlay; }
    void setBackAudioEnable(bool enable);
    /// The background tracks start only while the score plays at its own speed, and a change of speed leaves them
    /// at their own rate (the stave practice); otherwise they start at any speed and follow it.
    bool backTracksAtOwnSpeedOnly = false;

    // MIDI.
    void TurnMidiTrackOn(int trackIndex, bool isOn);
    void TurnMidiAllTrackOn(bool isOn);
    void TurnMidiMetronomeOn(bool isOn);
    bool IsMetronomeOn() const { return enableMIDIPlay && isMetronomeOn; }

    // Judgement.
    bool EnableAudioProcess() const { return enableAudioProcess; }
    void setEnableAudioProcess(bool enable) { enableAudioProcess = enable; }
    bool EnableMidiPlay() const { return enableMIDIPlay; }
    void setEnableMidiPlay(bool enable) { enableMIDIPlay = enable; }
    /// Neither listens nor plays the score through MIDI: only the backing track sounds as the score runs (the tap
    /// games, which judge touches).
    void playBackingTrackOnly() {
        setEnableAudioProcess(false);
        setEnableMidiPlay(false);
        setBackAudioEnable(true);
    }
    /// The engine's stave-mode result callback.
    static void audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);
    /// The beat of a part (0 the first, 1 the second) under an event key; an empty record when there is none.
    BeatRender getBeatRenderWithCombineIndex(int part, int index) const;
    /// Colours, hands over and scores one judgement of the event under `reserve`.
    void dealAudioCallBack(int status, int reserve, int offsetTime);
    /// Judges every event of the run that no judgement reached (one that passed while nothing listened, as under a
    /// demo voice, or that the engine never answered) as a note not heard, as the engine answers one: status 0 and
    /// no timing. A judgement that still comes for such an event is dropped. Gives how many it judged.
    int judgeUnanswered();
    /// Forgets the events of the run whose beats start at `time` or later and that no judgement has reached yet, as
    /// when a run that stops at a bound was carried past it by a long frame: a judgement that still comes for one is
    /// dropped, and `judgeUnanswered` passes it by. Gives how many it forgot.
    int forgetEventsFrom(float time);

    /// The last score record.
    const GameScore& curGameScore() const { return _curGameScore; }
    /// Counts by status, points and grade of the run so far.
    const ScoreJudge& judge() const { return tally; }
    /// The practice that receives the engine's judgements: the one created or enabled last.
    static MusicalNotationGamePractice* current() { return thisPractice.get(); }
    /// The expected-note event last handed to the engine.
    const AudioEvent& lastAudioEvent() const { return audioEvent; }
    const std::map<int, std::string>& beatKeys() const { return beatIndexMap; }
    int audioTrackCount() const { return audioTrackNum; }
    bool hasBackAudio() const { return hasBackAudioFile; }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    /// Takes over the layer's hooks, once per layer.
    void hookLayer();
    void initAudioProcess();
    void resetAudioES();
    void OnBeatCollisionEvent(float x, const std::map<int, BeatRender>& collisionBeatRenders);
    /// The verdict a beat that only holds on the note tied into it takes from that note (-1 while that one is not
    /// judged yet, or when the beat is no such continuation): a held note is sounding, not struck again.
    int tiedVerdict(int part, const BeatRender& beat) const;
    void OnGameOverEvent();
    void OnScrollViewChangedEvent(float offset, float progress);
    void updateGameScore(int status);
    void onScoreUpdate(const GameScore& score);
    void _resetGameScore();
    void _playBG();
    void _skipBgAudioTime();
    void _playMIDI();
    void _stopBG();
    void turnOnMetronome();
    void turnOffMetronome();
    void startBackgroundAt(float time);

    Ref<MusicalNotationGameLayer> hooked;
    GameScore _curGameScore;
    ScoreJudge tally;
    bool enableAudioProcess = true;
    bool enableMIDIPlay = true;
    bool enableBackAudioPlay = true;
    float playSpeed = 1;
    bool needSkipBgAudio = false;
    bool hasBackAudioFile = false;
    bool isMetronomeOn = false;
    bool _isFirstBeat = false;
    AudioEvent audioEvent;
    std::map<int, std::string> beatIndexMap;
    // Event keys of this run that a judgement reached, and those judged not heard for want of one.
    std::set<int> answeredKeys, unansweredKeys;
    int audioTrackNum = 0;

    static inline Ref<MusicalNotationGamePractice> thisPractice;
};

} // namespace pellomar
