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

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pellomar {

class MusicalNotationGameLayer;
class MusicalNotationGamePractice;
class Image;
class Scrollbar;
class Slider;
struct BeatRender;
struct TrackRender;
template <class T>
class Type;

/// What the practice keeps of each track of the score: its instrument and name, and whether it sounds and shows.
struct TrackSettings {
    int instrument = 0;
    std::string instrumentName;
    std::string trackName;
    bool isPlay = false;
    bool isShow = false;
};

class MusicalNotationLayer final : public Behaviour {
public:
    static void describe(Type<MusicalNotationLayer>& type);

    /// The layer made last.
    static inline Ref<MusicalNotationLayer> mnLayer;

    /// The game layer and its practice, from the template.
    Ref<MusicalNotationGamePractice> practice;
    /// The view the score scrolls in, and its horizontal bar (optional: a layer without them scrolls by drag alone).
    /// While scrolling is on, dragging the bar moves the score; the bar follows the score as it plays.
    Ref<Node> scrollViewRect;
    Ref<Scrollbar> scrollBar;
    /// A hidden slider under the scroll view, made by the layer: a lesson animates its value to scroll the score.
    Ref<Slider> scrollSlider;
    /// The lesson's picture behind the staff (optional), shown only while a lesson names one.
    Ref<Image> bgImage;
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
    /// A beat was chosen by a tap (or the mark removed by a second tap: -1): (track slot, beat).
    std::function<void(int index, int beatIndex)> setIndexCallback;

    /// Results a live class hands over, per track slot (0 the first part): beat -> status; shown while
    /// `showPlaybackData` is set, and cleared from view once recognition is switched on again.
    std::array<std::map<int, int>, 2> beatStatusResultDict;
    bool showPlaybackData = false;

    /// Loads a score and its background track (either may be missing: no score shows an empty staff and false).
    bool initData(const std::string& qvtPath, const std::string& backAudioPath, const std::string& bgUrl);

    // Tracks and voices.
    /// Shows only track `index` (ignored past the score's tracks).
    void changeTrack(int index);
    /// Shows the right hand above and the left hand below, or the current track alone without a second.
    void combineTrack();
    /// Makes `index` the current track and draws it (with the combined one) where the score stands.
    void spreadMusicScore(int index);
    /// Shows or hides the lower part.
    void showPart2(bool isShow);
    /// The lower staff shows only while a second track is shown.
    void resetStringContentActive();
    /// Shows or hides the second, third and fourth voices of the staff's measures.
    void onVoice2ToggleChange(bool isOn);
    void onVoice3ToggleChange(bool isOn);
    void onVoice4ToggleChange(bool isOn);
    /// Draws the score again after a voice change, the current beat staying at the cursor.
    void refreshStave();
    /// Per extra voice (0 the second voice of a measure): its index when shown, -1 when hidden.
    const std::vector<int>& voiceShowArr() const { return _voiceShowArr; }
    /// The extra voices the current track has, by index (0 the second voice).
    std::vector<int> scoreVoices() const;
    void initTrackSettings();
    const std::vector<TrackSettings>& trackSettingsArr() const { return _trackSettingsArr; }
    /// The render of a score track; an empty one past the score's tracks.
    TrackRender getTrackRender(int index) const;
    int curTrackIndex() const;
    int combineTrackIndex() const;
    bool combineFlag() const;
    int rightHandTrackIndex() const;
    int leftHandTrackIndex() const;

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
    /// Judges a beat of `pitches` booked under `key` against the keys pressed around it, and forgets them.
    void checkKeyDown(int key, const std::vector<int>& pitches);
    /// Recognition on or off (the microphone play mode).
    void setRecognizeEnable(bool enable);
    /// Whether beats go to the recogniser, without starting or stopping it.
    void setEnableAudioProcess(bool enable);
    bool audioProcessEnabled() const { return enableAudioProcess; }
    void startAudioProcess();
    void stopAudioProcess();
    /// Marks a beat of a track slot; beat -1 removes the mark.
    void setSelectedBeatIndex(int slot, int beatIndex);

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
    void hookScroll();
    /// Every change of the score's place: the bar and the slider follow it, and the scroll is reported.
    void onScrollviewChanged(float progress);
    void OnScrollBarChange(float value);
    void OnSliderChange(float value);
    void checkKeyDown(int key, const std::vector<int>& pitches, float at);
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
    /// The key presses since the last timed judgement, in the order pressed.
    std::vector<KeyPress> timeWithKeyOnDict;
    std::vector<int> _voiceShowArr{-1, -1, -1};
    std::vector<TrackSettings> _trackSettingsArr;
    bool enableScroll = false;
    std::vector<int> keyInDownList;
    bool _waitForKey = false;
    std::vector<int> _waitKeysArr;
    int _waitIndex = 0;
    Ref<MusicalNotationGamePractice> hooked;
};

} // namespace pellomar
