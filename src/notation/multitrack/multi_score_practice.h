// The practice over a multi-track score: it listens through the audio engine, plays the score's tracks and a
// metronome through the MIDI player and an optional recording in the background, keeps the play mode (wait at each
// note, play along, one line at a time, or listen), judges each micro-beat the layer reaches, keeps every judged
// beat under its key and the running score in the native scorer, and tells its scene through plain callbacks.
//
// Verdicts of the audio engine may arrive on its own thread: they are handed to the main thread and reach only the
// one live practice.
#pragma once

#include "engines/audio/audio_types.h"
#include "engines/score/game_score.h"
#include "notation/multitrack/multi_score_layer.h"
#include "platform/scene/behaviour.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Graphic;

class MultiScorePractice final : public Behaviour {
public:
    using PlayMode = MultiScore::PlayMode;

    /// The judgement of one beat: 0 not hit, 5 in time, any other status off time.
    struct PlayResult {
        int status = 0;
        int offsetTime = 0;
        PlayResult() = default;
        PlayResult(int _status, int _offsetTime) : status(_status), offsetTime(_offsetTime) {}
    };
    using PractiveGameOverDelegate = std::function<void(const GameScore& gameScore)>;
    using BeatCollisionDelegate = std::function<void(const AudioEvent& audioEvent, const std::vector<int>& pitchArr)>;
    using AudioCallbackDelegate = std::function<void(int index, int status)>;

    static void describe(Type<MultiScorePractice>& type);

    /// The live practice, which the audio engine's verdicts reach.
    static inline Ref<MultiScorePractice> msPractice;

    std::map<std::string, PlayResult> playResultDict;
    MultiScore::VoidDelegate onGamePausedDelegate, onGameWaitedDelegate, onGameGoOnDelegate;
    PractiveGameOverDelegate onGameSectionOverDelegate, onGameOverDelegate, onGameScoreUpdateDelegate;
    BeatCollisionDelegate onBeatCollisionDelegate;
    AudioCallbackDelegate onAudioCallbackDelegate;

    Ref<MultiScoreLayer> msLayer;
    /// The practice's backdrop, tinted for eye care.
    Ref<Graphic> backgroundImage;
    bool needInitAudioProcess = true;
    bool enableMIDIPlay = true;
    bool enableBackAudioPlay = true;

    bool EnableAudioProcess() const { return enableAudioProcess; }
    void setEnableAudioProcess(bool on) { enableAudioProcess = on; }
    const std::vector<int>* LastPitchArr() const { return lastPitchArr ? &*lastPitchArr : nullptr; }
    float TotalTime() const { return msLayer ? msLayer->TotalTime() : 0; }
    PlayMode playMode() const { return _curPlayMode; }
    const GameScore& gameScore() const { return _curGameScore; }

    void initData(const std::string& qvtPath, const std::string& audioPath, int isTieLyrics, bool isStaves, int headNum);
    void initUI(MultiScore::ShowMode showMode, MultiScore::ScoreType scoreType, int mainTrackIndex, bool showJianpu,
                bool showLyrics);
    void setTitle(const std::string& title);
    void initMIDIPlayer(bool metronomeOn, bool currentTracksOn, bool allTracksOn);
    void setPlayMode(PlayMode mode);
    void Play();
    void Pause();
    void setPause();
    void Resume();
    void Reset();
    void ResetCurrentLine();
    void GoOnNextSection();
    void SetProgress(float value);
    void SetSpeed(float speed);
    void SetTempo(int tempo);
    void showPlayResultMode(bool on);
    void setHandMode(MultiScore::HandMode hand);
    void turnOnMetronome();
    void turnOffMetronome();
    void startTuneProcess();
    void stopTuneProcess();
    void setBackAudioEnable(bool enable);
    void turnAudioTrackOn(int track, bool on);
    void stopAudioProcess();

    /// Judging of one micro-beat that the layer reached.
    void OnMicroBeatCollisionDelegate(int microBeatIndex, const std::vector<int>& entries);
    /// The engine's score-following answer; any thread.
    static void audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);
    /// One answer on the main thread: stores, scores and colours it.
    void dealAudioCallBack(int status, int microBeatIndex, int isExistEndPoint, int offsetTime);
    void dispatchGameAudioEvent(const AudioEvent& event);
    void setChordInfor(const AudioEvent& event);
    static void audioCallBackWithValidLocal(Array<int> statusArr, Array<float> freArr, int status, int length,
                                            int validStatus);
    static void chordTuneCallback(const void* toneDataPtr, int length);
    static void tuneCallBack(float fre, float amp);
    void dealChordTuneCallback(int success, const Array<float>& freArr);
    void dealTuneCallbak(float fre);
    void onMNBeatCreateCallback(int track, int beat, Node* node);
    void onVoiceBeatCreateCallback(int track, int measure, int voice, int beat, Node* node);
    void initGameScore();
    void updateGameScore(int status);
    void OnGameScoreUpdate(const GameScore& score);
    void _resetGameScore();
    void freeGameScore();

    /// The value a status feeds the scorer.
    static float scoreValueOf(int status);

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void initAudioProcess();
    void startAudioProcess();
    void resetAudioES();
    void startChordTune();
    void stopChordTuneProcess();
    void setAllTracks(bool on);
    void playMusic(float at);
    void stopMusic();
    void OnGamePaused();
    void OnGameWait();
    void OnGameGoOn();
    void OnGameOver();
    void onSectionOver();
    void acceptWaitedBeat();
    void tablatureStep(int beatIndex, AudioEvent& event);
    int lineOfMicroBeat(int microBeatIndex) const;

    bool _showPlayResultMode = false;
    PlayMode _curPlayMode = PlayMode::UnSet;
    std::optional<AudioEvent> _curTuneAudioEvent;
    bool enableAudioProcess = true;
    bool hasBackAudioFile = false;
    bool isMetronomeOn = false;
    bool backPlaying = false;
    GameScore _curGameScore;
    AudioEvent audioEvent;
    bool _isFirstBeat = true, _lastDetect = false;
    std::vector<int> lastSoundArr;
    std::optional<std::vector<int>> lastPitchArr;
    int audioProcessTrackIndex = 0;
    int isPause = 0;
    int tuneOKTimes = 0;
    bool ownsAudio = false;
    /// The last run reached the end; showing its report rewinds the view but the next run still starts afresh.
    bool runEnded = false;
};

} // namespace pellomar
