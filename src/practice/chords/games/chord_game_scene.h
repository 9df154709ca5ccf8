// The timed chord game: one large chord diagram; the audio engine listens for that chord, and each chord played
// right flips the diagram over to the next chord of the list. After 60 seconds the game stops and says how many
// chords were played right, with another try on offer. Beside it, `ChordGame` is a strip of diagrams that scrolls
// across the screen by itself, with chords of its own.
#pragma once

#include "engines/audio/audio_types.h"
#include "lesson/model/lesson_tunings.h"
#include "platform/scene/behaviour.h"
#include "practice/chords/kit/strum_answers.h"
#include "utils/engine/singletons.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class ChordNode;
class CCStaveSpriteSet;
class RectTransform;

/// What the timed chord game plays: the instrument (0 guitar, 1 ukulele), its tuning (first string first), capo and
/// key, and the chords in order. Whoever opens the game fills it first.
class ChordGameData : public Singleton<ChordGameData> {
public:
    int instrument_type = 0;
    std::vector<int> tuneArr;
    int capo = 0, key = 0;
    std::vector<ChordInfor> chordInforArr;

    /// Fills it from a chord list in JSON: {"instrument_type": 1, "tuneArr": [...], "capo": 0, "key": 0,
    /// "chords": [{"name", "baseFret", "fretArr", "fingerArr"}, ...]}. Chords whose arrays do not fit the
    /// instrument are left out; false, with the data emptied, when nothing usable is there.
    bool fill(const std::string& json);
};

/// The clock of the timed chord game: the time left with one decimal, "0.0" once it is up.
std::string chordGameClock(float secondsLeft);

class ChordGameScene final : public Behaviour {
public:
    static constexpr const char* kScene = "ChordGameScene";
    static constexpr const char* kTemplate = "practice/chords/chord_game_scene.lua";
    static constexpr float GAME_TIME_LIMIT = 60;
    static constexpr const char* kTimeUp = "时间到！";
    static constexpr const char* kAgain = "再弹一次";
    static constexpr const char* kCancel = "取消";
    static constexpr const char* kNoChords = "还没有和弦可以弹";

    enum class ChordGameType { FreeStyle = 0, TimeLimit = 1 };

    ChordGameScene();
    ~ChordGameScene() override;
    static void describe(Type<ChordGameScene>& type);
    static inline Ref<ChordGameScene> instance;

    // Audio entry points: they act on the running game only, and not while the diagram flips or shows a success.
    static void audioCallBackWithValidLocal(Array<int> statusArr, Array<float> freArr, int status, int length,
                                            int validStatus);
    static void audioCallBackWithValid1(const void* toneDataArrPtr, int length);

    void initAudioProcess();
    void initChordNode();
    void initChordsData();
    void initAudioWarp(const std::vector<int>& turnArr, int capo, int key);
    void initCallback();
    void gameReset();
    void gameStart();
    void gamePause();
    void gameTimeOut();
    void showChord(const ChordInfor& chordInfor);
    void playNext();
    void updateProgressText();
    void setChordFret(const std::vector<std::int8_t>& fretArr);
    void setChordStatus(int status, const std::vector<int>& statusArr, const std::vector<float>& freArr,
                        int validStatus);
    void OnTestButtonClick(Node& obj);
    void OnBackButtonClick();
    void freeAudioProcess();

    Ref<Node> contentObj;
    Ref<Text> progressText, timeText;
    Ref<CCStaveSpriteSet> spriteSet;
    /// Shown instead of the game when there is no chord to play.
    Ref<Node> emptyObj;
    Ref<Node> backObj;

    int playedRight() const { return playSucceedCount; }
    bool running() const { return gameRunning; }
    float timeLeft() const { return gameTimeLeft; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void onDialogChoice(int choice);
    void flipTo(int index);

    int instrument_type = 0;
    std::vector<ChordInfor> chordInforArr;
    int chordInforArrLength = 0;
    int currentChordInforIndex = 0;
    std::unique_ptr<ChordNode> chordNode;
    Ref<Node> chordNodeObj;
    ChordGameType gameType = ChordGameType::TimeLimit;
    int playSucceedCount = 0;
    bool gameRunning = false;
    float gameTimeLeft = GAME_TIME_LIMIT;
    bool inAnimation = false;
    std::vector<float> curChordFreArr;
    int rightTimes = 0;
    int needRightTimes = 1;
    StrumAnswers strums;
    bool turnedUpright = false;
};

/// A strip of diagrams that scrolls across the screen by itself: twenty ukulele chords (C, Am, F, G five times);
/// a tap on it starts and stops it.
class ChordGame final : public Behaviour {
public:
    static constexpr float GAME_SPEED = 240;
    static constexpr float GAME_LEFT_OFFSET = 800;
    static constexpr float CHORD_WIDTH = 200;
    static constexpr float CHORD_PADDING = 200;

    ChordGame();
    ~ChordGame() override;
    static void describe(Type<ChordGame>& type);
    /// The test chords: the group C, Am, F, G five times over.
    static std::vector<ChordInfor> testChords();

    Ref<CCStaveSpriteSet> spriteSet;
    int chordType = 1;
    float gameSpeedScale = 1;
    bool isGameRuning = false;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void initChordsUI();

    float GAME_VIEW_WIDTH = 0;
    Ref<RectTransform> contentNode;
    std::vector<ChordInfor> chordInderArr;
    std::vector<std::unique_ptr<ChordNode>> chordNodeArr;
};

} // namespace pellomar
