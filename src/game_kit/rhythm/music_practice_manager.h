// The tap-rhythm engine that rhythm games carry as a component on their own object. It loads a score, moves an
// invisible cursor through the first track in real time, raises events as the cursor reaches beats, and judges taps
// against the beats or the metronome positions. It can play a backing track in step with the cursor and, in beat mode,
// send every beat to the recogniser, record the run and grade the singing at the end.
//
// A game's order of calls:
//
//   engine->setData(MusicPracticeManager::PlayMode::BeatMode, 0, lastBeat, scorePath, musicPath, false);
//   engine->onBeatTapCallback = bind(this, &Game::onTap);
//   engine->onTempoTapGameOverCallBack = bind(this, &Game::onEnd);
//   engine->Reset();  engine->Play();
//   engine->onBeatTap();               // on every tap; the answer comes back before this returns
//
// A game that hears nothing passes `useAudio` false: nothing is recorded and no result wait is shown. The engine has
// no picture of its own; every visual belongs to its game. The rules it applies live in rhythm_cursor.h and
// singing_check.h.
#pragma once

#include "engines/score/game_score.h"
#include "engines/score/render_tree.h"
#include "game_kit/rhythm/rhythm_cursor.h"
#include "game_kit/rhythm/singing_check.h"
#include "engines/audio/audio_types.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

class MusicPracticeManager : public Behaviour {
public:
    enum class PlayMode { TempoMode = 0, BeatMode = 1, MeterMode = 2 };

    using TempoTapCallback = Callback<void(int result, int index)>;
    using BeatCollisionCallback = Callback<void(int beatIndex)>;
    using SingGameOverCallback = Callback<void(std::string levelStr, float pitchScore, float rhythmScore,
                                               float asrScore, float completionScore, std::string mp3FilePath)>;
    using SingIngGameCallBack = Callback<void(int status, int reserve, int isExistEndPoint, int offsetTime)>;
    using SingIngCurrentCheckCallBack = Callback<void(int index)>;

    static void describe(Type<MusicPracticeManager>& type);

    /// The engine created last; the recogniser's callbacks act on it.
    static inline Ref<MusicPracticeManager> _practiceManager;

    TempoTapCallback onTempoTapCallback;
    BeatCollisionCallback onBeatCollisionCallback;
    TempoTapCallback onBeatTapCallback;
    SingGameOverCallback onSingGameOverCallback;
    SingIngGameCallBack onSingIngGameCallBack;
    Callback<void()> onTempoTapGameOverCallBack;
    SingIngCurrentCheckCallBack onSingIngCurrentCheckCallBack;
    /// The engine starts the audio engine on its first frame and frees it when destroyed. A host that runs the
    /// audio engine itself sets this false.
    bool outoInitAudioProcess = true;
    /// Layout width of a quarter-note's share, handed to the score layout.
    float baseNoteWidth = 48;
    /// Beats are grouped by measure for the speech check; false groups them in threes.
    bool useMeasureCollision = true;
    /// Seconds the result routine waits for late recognition results.
    float resultWaitSeconds = 10;

    /// Loads a score (and a backing track when the file exists) and prepares the mode; the two indices bound the beats
    /// sent to the recogniser. False, with a log line and nothing to play, for a score without a track or beats.
    bool setData(PlayMode mode, int startIndex, int endIdnex, const std::string& qvtPath, const std::string& audioPath,
                 bool useAudio);
    void Play();
    void Pause();
    void Reset();
    void onPlayClick() { Play(); }
    void onPauseClick() { Pause(); }
    void onResetClick() { Reset(); }
    /// Judges a tap against the metronome positions; the answer goes to `onTempoTapCallback`.
    void onTempoTap();
    /// Judges a tap against the beats; the answer goes to `onBeatTapCallback`.
    void onBeatTap();
    /// Whether beat `beatIndex` is tied to the beat before it.
    bool CheckIsBieBeat(int beatIndex) const;
    bool runStatus() const { return IsRun == 1; }
    float getTotalTime() const { return totalTime; }

    void initAudioProcess();
    void startAudioProcess();
    void stopAudioProcess();
    /// Loads the packaged demonstration score with a listening run that logs every tap.
    void initTestData();

    // ---- The speech check (its recogniser is outside the app and answers per queued block).
    static void baiduAsrCallback(const std::string& json);
    static void Mp3EncodeSuccess();
    static void recordStreamCallback(const void* dataArrPtr, int length);
    void startRecordStream();
    void stopRecordStream();
    void dealASRResult();
    void clearAudioBytes() { sampleBlocks.clear(); }

    // ---- Read-outs for games and tests.
    const MusicScoreRender& render() const { return musicScoreRender; }
    const TrackRender* track() const;
    const rhythm::CursorTrack& cursorTrack() const { return cursorTrack_; }
    const rhythm::RhythmCursor& cursor() const { return cursor_; }
    float CurPlayTime() const { return curPlayTime; }
    bool hasTrack() const { return cursorTrack_.beatCount() > 0; }
    bool gameEnded() const { return isGameEnd; }
    PlayMode mode() const { return curPlayMode; }
    const AudioEvent& lastAudioEvent() const { return audioEvent; }
    const GameScore& gameScore() const { return _curGameScore; }
    const std::map<int, int>& beatPitchResults() const { return beatPitchResultDict; }
    const std::map<int, int>& beatNameResults() const { return beatASRResultDict; }
    const std::map<int, std::vector<int>>& measureBeats() const { return measureIndex2BeatIndexListDict; }
    const rhythm::SampleBlockQueue& queuedBlocks() const { return sampleBlocks; }
    bool recording() const { return isAudioRecording; }
    bool listening() const { return enableAudioProcess; }
    static void audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void endOfTrack();
    void dispatchBeat(const BeatRender& beat);
    void setUpBackTrack(const std::string& audioPath);
    void startRecorder();
    void stopRecorder(bool keep);
    Routine resultRoutine();
    void finishSinging();
    void handOnSamples();

    bool enableAudioProcess = true;
    bool enableBackAudioPlay = true;
    bool enableAudioRecord = false;
    bool useCRecord = true;
    bool isAudioRecording = false;
    bool canRecordStream = false;
    std::map<int, int> beatASRResultDict, beatTuneResultDict, beatPitchResultDict;
    std::map<int, std::vector<int>> measureIndex2BeatIndexListDict;
    std::map<int, std::vector<int>> mearsureAsrResultDict;
    std::vector<float> recordStreamFloats;
    std::vector<std::int16_t> recordStreamShorts;
    std::vector<std::uint8_t> recordStreamBytes;
    rhythm::SampleBlockQueue sampleBlocks;
    RenderInfor mnRenderInfor;
    MusicScoreRender musicScoreRender;
    int headNum = 0;
    float totalWidth = 0;
    float totalTime = 0;
    float curPlayTime = 0;
    bool hasBackAudioFile = false;
    int curTrackIndex = 0;
    float speedValue = 1;
    rhythm::CursorTrack cursorTrack_;
    int beatRenderArrLen = 0;
    rhythm::RhythmCursor cursor_;
    int curMeasureIndex = 0, nextMeasureIndex = 1;
    bool isGameEnd = false;
    int IsRun = 0;
    AudioEvent audioEvent;
    bool _isFirstBeat = true;
    GameScore _curGameScore;
    PlayMode curPlayMode = PlayMode::TempoMode;
    int recognizeStartIndex = 0, recognizeEndIndex = 0;
    bool waitingForResults = false;
};

} // namespace pellomar
