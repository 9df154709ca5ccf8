// The notation practice layer: a score on a five-line staff (one part, or right and left hand together) that scrolls
// under a fixed cursor while the child plays it, judged beat by beat in the way its mode asks: by the recogniser
// listening to the microphone, by the keys of the on-screen or a USB keyboard pressed around each beat, by standing
// at each beat until its keys are held, or right at once while the child listens.
//
// It stands on the games' notation pieces: the game layer (`MusicalNotationGameLayer`) draws, scrolls and colours, and
// the practice (`MusicalNotationGamePractice`) sounds the score, hands beats to the recogniser and keeps the score.
// This layer adds the modes, the keyboard's judging and the callbacks its scene and lesson resource read.
#pragma once

#include "engines/score/game_score.h"
#include "notation/judge/score_judge.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"
#include "practice/notation/musical_notation_rules.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pellomar {

class MusicalNotationGameLayer;
class MusicalNotationGamePractice;
struct BeatRender;
template <class T>
class Type;

class MusicalNotationLayer final : public Behaviour {
public:
    static void describe(Type<MusicalNotationLayer>& type);

    /// The layer made last.
    static inline Ref<MusicalNotationLayer> mnLayer;

    /// The game layer and its practice, from the template.
    Ref<MusicalNotationGamePractice> practice;
    /// The layer owns the audio engine and the MIDI player (its own scene), or leaves them to its host (a lesson).
    bool isAlone = false;
    /// Lead-in measures before the first note.
    int headNum = 1;
    float cursorOffsetWidth = 260;
    float spaceHeight = 16;
    float baseNoteWidth = 48;
    /// A beat judged right and on time; one right but early or late; one wrong.
    Color rightColor = Color::rgb(0x2E9E4F);
    Color timingColor = Color::rgb(0xE0A000);
    Color wrongColor = Color::rgb(0xE53935);
    /// The colour a judged beat shows: on time (and the recogniser's other right statuses) in the right colour,
    /// early or late in the timing colour, wrong in the wrong colour, black when plain.
    Color statusColor(int status) const;
    /// A teacher demonstrates: every beat is right at once.
    bool isTeacherPlayMode = false;

    using GameScoreEvent = std::function<void(const GameScore& score)>;
    using GameKeyEvent = std::function<void(int hand, const std::vector<int>& pitchArr)>;
    /// Every change of the score, and on reset.
    GameScoreEvent onGameScoreUpdate;
    /// The score scrolled to its end.
    GameScoreEvent onGameOver;
    /// A beat reached the judge point: the hand (0 right, 1 left) and its pitches.
    GameKeyEvent onGameKeyNeedDown;
    /// A beat was judged: (beat, status, score so far, 1 when it was the left hand's).
    std::function<void(int beatIndex, int status, int score, int mode)> staveDataCallback;
    /// The view scrolled: the share of the score played.
    std::function<void(float x)> scrollCallback;

    /// Loads a score and its background track (either may be missing: no score shows an empty staff and false).
    bool initData(const std::string& qvtPath, const std::string& backAudioPath, const std::string& bgUrl);

    void setGameMode(MNGameMode mode);
    void setPlayMode(MNPlayMode mode);
    MNGameMode gameMode() const { return _mnGameMode; }
    MNPlayMode playMode() const { return _mnPlayMode; }

    void Play();
    void Pause();
    void Reset();
    void onPlayButtonClick();
    void setSpeed(float speed);
    float speed() const { return speedValue; }
    void setPlayProgress(float progress);
    float getPlayProgress() const;
    void setEnableScroll(bool enable);
    /// 0 the right hand, 1 the left, 2 both.
    void setHandMode(int mode);

    void turnOnMetronome();
    void turnOffMetronome();
    bool IsMetronomeOn() const;

    /// Keys of the on-screen or USB keyboard.
    void onKeyDown(int note);
    void onKeyUp(int note);
    /// Recognition on or off (the microphone play mode).
    void setRecognizeEnable(bool enable);

    /// Colours a beat of the first (0) or second part by status; -1 plain.
    void changeBeatNodeColor(int status, int beatIndex, int part, bool doTween);
    void resetBeatsColor();

    int IsRun() const;
    bool isGameEnd() const { return gameEnded; }
    bool isWaitingForKeys() const { return _waitForKey; }
    float totalTime() const;
    int Tempo() const;
    int trackNum() const;
    float curPlayTime() const;
    const GameScore& curGameScore() const { return _curGameScore; }
    /// Counts by status of the take so far.
    const ScoreJudge& judge() const;
    MusicalNotationGameLayer* view() const;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    struct PendingBeat {
        int key = 0;
        float judgeTime = 0;
        std::vector<int> pitches;
        JudgeWay way = JudgeWay::AtOnce;
    };

    void hookPractice();
    void colourBeat(int status, Node& beatNode, const BeatRender& beat);
    void applySound();
    void onBeats(float x, const std::map<int, BeatRender>& beats);
    void judgeDue();
    void judgeAtOnce(int key);
    void waitKeyDown(const std::vector<int>& pitches, int key);
    bool checkWaitKeyIsDown();
    void goOn();
    void onJudged(int status, int beatIndex, int track, int offsetTime);
    void onScore(const GameScore& score);
    void onEnd(const GameScore& score);

    MNGameMode _mnGameMode = MNGameMode::Listen;
    MNPlayMode _mnPlayMode = MNPlayMode::AudioProcess;
    bool enableAudioProcess = true;
    bool enableMIDIPlay = true;
    bool uiReady = false;
    bool gameEnded = false;
    float speedValue = 1;
    GameScore _curGameScore;
    std::vector<PendingBeat> pending;
    std::vector<KeyPress> timeWithKeyOn;
    std::vector<int> keyInDownList;
    bool _waitForKey = false;
    std::vector<int> _waitKeysArr;
    int _waitIndex = 0;
    Ref<MusicalNotationGamePractice> hooked;
};

} // namespace pellomar
