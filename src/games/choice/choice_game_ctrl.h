// The multiple-choice game in its old look (type 8): one question at a time, a topic (a picture, words or a voice),
// and two to four options in shuffled places. The child drags an option onto the answer slot; it is judged at once,
// and the next button leads on. A game of one or two questions gives each question three tries; a longer one asks
// each question once and passes at the pass mark. The first pass of the device with a medal shows the medal first.
//
// The question's scripts (the options, the next button, the voice readers) reach the controller through its static
// `instance`: one old-look choice game runs at a time.
#pragma once

#include "core/audio/audio_manager.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/rules/tried_run.h"
#include "game_kit/drag/drop_drag.h"

#include <glm/vec3.hpp>

#include <deque>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class Image;
class Sprite;

/// The game data, one list entry a question in data order. An absent key is an absent entry.
struct ChoiceGameData {
    int Rate = 0;
    std::vector<int> OptionCount;
    std::vector<std::optional<std::string>> Answer, OptionA, OptionB, OptionC, OptionD, Topic_Main, Topic_Resqust,
        Topic_Voice, Topic_Main_Voice, AClip, BClip;
    std::vector<int> Direction;
    std::vector<std::string> Game_Id;
    std::size_t count() const { return OptionCount.size(); }
};

/// What a question object knows of itself: whether it was answered right, and the voices it reads.
class ChoiceGameState : public Behaviour {
public:
    static void describe(Type<ChoiceGameState>& type);

    int state = 0;
    std::string topic_question_voiceurl;
    std::string topic_main_voiceurl;
    std::string topic_voiceurl;
    /// Two entries: the readings of options A and B, "0" where there is none.
    std::vector<std::string> option_voiceurlArr;
    /// The display places drawn for option slots 0 and 1.
    int randomArr[2] = {0, 1};
};

class ChoiceGameCtrl : public LittleGameBase {
public:
    static void describe(Type<ChoiceGameCtrl>& type);
    static inline Ref<ChoiceGameCtrl> instance;

    // ---- The framework's side.
    void InitData(const JsonNode& data) override;
    void BranchPlay() override { isPause = false; }
    void BranchPause() override { isPause = true; }
    void BranchBack() override {}

    void setData(const JsonNode& data);
    void setGameData(const JsonNode& data);
    /// Ends the game: a first pass with a medal goes to the medal, anything else to the host.
    void gameOver(int status, int score, int level, int passCut, int allCut, int mode, const std::string& jsonData);
    /// The medal has been shown: the pass goes to the host.
    void ShowResult();
    std::string ResultData();
    void RandomPos();
    std::string URLtoLessonPath(const std::string& url, bool isMp4) const;
    void VideoRePlay();
    /// Makes an old-look game of its own, hidden, outside the framework.
    static ChoiceGameCtrl* Create();

    // ---- The next button.
    void NextCustom();
    void JungleChance();
    void InitState();

    // ---- The options.
    bool canDrag(DropDrag& option);
    void onLifted(DropDrag& option);
    void onHover(DropDrag& option, Node* under);
    DropVerdict onRelease(DropDrag& option, Node* under, glm::vec2 point);
    void onSettled(DropDrag& option, DropEnd end);
    void onOptionTap(Node& option);

    /// The question on show, or null.
    Node* currentQuestion() const;
    ChoiceGameState* stateOf(Node* question) const;
    /// The option area's first layout of a question: the one in play.
    static Node* firstLayout(Node& question);
    /// Sets a look of the sprite table on an image.
    void setLook(Image* image, int look) const;
    /// Whether the drop target and its parts exist.
    Image* answerSlot() const;

    // ---- Set by the template.
    Ref<Node> btn;
    bool isGame = false;
    Ref<AudioClip> rightClip, wrongClip, onechanceClip, twochanceClip;

    // ---- The run.
    std::unique_ptr<ChoiceGameData> gameData;
    ResultDataClass result;
    std::vector<Ref<Node>> Choice;
    std::deque<Ref<Node>> Games;
    std::vector<std::vector<glm::vec3>> PosTransVectorList;
    std::vector<std::vector<int>> random;
    bool isDrag = true;
    bool isPause = true;
    int RightCount = 0;
    int chance = 0;
    /// The questions right at their first try and the wrong tries, over the game.
    TriedRun tries;
    float timer = 0;
    int finalScore = 0;
    std::string guideVideo;
    std::string medalUrl;
    bool isAlone = false;

    // ---- Found when created.
    Ref<Image> BGImg;
    Ref<Node> ResponseArea, WrongUI, RightUI, RightImg, LeftImg, spriteRenderer;
    Ref<AudioSource> audio;
    Ref<Node> ChoicePre;

    static constexpr const char* kFirstEnterKey = "isFirstEnterChoiceGame";
    static constexpr int kGameType = 8;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void reset();
    void clearData();
    /// Reads the lesson form (an object with `rate` and `game_data`) or the mini-game form (the question list).
    void GetData(const JsonNode& data);
    void GetGameData(const JsonNode& data);
    void readQuestions(const JsonNode& list);
    /// Whether every question can be played; logs the first that cannot.
    bool usable() const;
    void InitGame();
    Routine ParseData(unsigned generation);
    void fillOption(Node& option, const std::string& value);
    void showPicture(Node* holder, const std::string& url);
    void dropLook(DropDrag& option, int slotLook);
    void hideReactions(bool reacting);
    Routine AudioPlay(int chanceBefore);
    Routine ActUI(Ref<Node> option);
    void report(int status, int score, int passCut, int allCut, int mode, const std::string& jsonData);
    /// What a guess gets right on average, over the questions' options.
    float guessShare() const;
    void restoreSlotLook();

    Ref<Node> hovered_;
    unsigned generation_ = 0;
    bool idle_ = false;
};

/// An option: a tap plays its voice; its drag is the controller's.
class ChoiceGameDrag : public Behaviour {
public:
    static void describe(Type<ChoiceGameDrag>& type);
    std::string audiourl;
    Ref<Node> originTrans;

protected:
    void onFirstFrame() override;
};

/// The next button of a question.
class ChoiceGameNextCustom : public Behaviour {
public:
    static void describe(Type<ChoiceGameNextCustom>& type);

protected:
    void onFirstFrame() override;
};

/// The topic's voice readers: "Topic_Voice" reads the question by itself when it shows (then announces options A and
/// B with their readings); "Topic_Main_Voice" plays the main voice on a tap.
class choiceGameAud : public Behaviour {
public:
    static void describe(Type<choiceGameAud>& type);
    static inline Ref<choiceGameAud> instance;

    void Play();
    bool isplay = false;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void readOptions(int step);
};

/// The main topic's voice button: a tap plays the voice, the button pulses while it sounds.
class ChoiceGameAudioPlay : public Behaviour {
public:
    static void describe(Type<ChoiceGameAudioPlay>& type);

    void Play();
    /// The pulse's switch ("Isplay").
    void setPlaying(bool on);
    bool playing() const { return playing_; }

protected:
    void onCreated() override;
    void onFrame() override;

private:
    bool playing_ = false;
    AudioManager::PlayId voice_ = 0;
};

} // namespace pellomar
