// The card answer game (type 3): each card shows a topic (a picture, a sound or words) and a proposed answer. The
// child swipes the top card of the pile left when the answer fits and right when it does not. A stage is passed
// when the share of right judgements is above its pass mark; otherwise the cards judged wrongly are dealt again, at
// most three more times. After a wrong judgement the card shows the correct answer until the child taps the message
// button. The game posts nothing and takes no pause: it plays as soon as its data is set, and ends on the end card,
// which it opens itself with what the child did.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/cards/card_rules.h"
#include "platform/base/callback.h"
#include "platform/base/color.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;
class Button;
class Image;
class Sprite;
class Template;
class Text;

/// Turns a card face up or face down in two halves: the face that goes turns edge-on, then the other turns flat.
class CardTurnOver : public Behaviour {
public:
    static void describe(Type<CardTurnOver>& type);

    void StartFront();
    void StartBack();
    /// Lays the card down by `mCardState` at once.
    void Init();

    Ref<Node> mFront;
    Ref<Node> mBack;
    Cards::CardState mCardState = Cards::CardState::Front;
    Cards::CardRoW mCardRoW = Cards::CardRoW::right;
    float mTime = 0.3f;
    bool isActive = false;

protected:
    void onFirstFrame() override;

private:
    void turn(const Ref<Node>& going, const Ref<Node>& coming);
};

/// A card's sound button: plays the clip of its own audio source, unless it is playing.
class CardGameAudioPlay : public Behaviour {
public:
    static void describe(Type<CardGameAudioPlay>& type);

    void Play();
    /// The clip the button plays, kept while the button holds it.
    void setClip(std::shared_ptr<AudioClip> clip);
    void stop();
    /// The clip's length in seconds; 0 before it has one.
    float clipLength() const;

protected:
    void onFirstFrame() override;

private:
    std::shared_ptr<AudioClip> clip_;
};

class CardGameController : public LittleGameBase {
public:
    using GameCallback = Callback<void(bool pass, int score)>;

    static void describe(Type<CardGameController>& type);

    void InitData(const JsonNode& data) override;
    void BranchPlay() override {}
    void BranchPause() override {}
    /// Leaving: the cards' sounds and the voices stop.
    void BranchBack() override;

    /// A game of this type at the root of the active scene, hidden; null when its template is missing.
    static CardGameController* Create();

    void setData(const JsonNode& data) { InitData(data); }
    void setMiniGameData(const JsonNode& data);
    /// The whole game again from the same data.
    void RePlay();
    /// The message button: goes on once the correct answer has been seen.
    void NextCard();
    void GameCall(bool pass, int score);

    // ---- Set in the template.
    std::vector<std::shared_ptr<Sprite>> digits;
    std::shared_ptr<Sprite> smileface_g, tearface, konw, card_nm, card_correct, card_incorrect, right, wrong;
    Ref<AudioClip> guideVoice, knowVoice, flipSound;

    float SlidingDistance = 300;
    float rotateSpeed = 30;

protected:
    void onCreated() override;
    void onFrame() override;

private:
    struct Media {
        Ref<Node> card;
        int section = 0;
        std::string content;
    };

    void setup();
    void Init();
    void InitCardState();
    void InitCustom();
    void LoadSource();
    void loadNext(unsigned run);
    void apply(Node& card, int section, Cards::Content kind, const std::string& content,
               std::shared_ptr<Sprite> picture, std::shared_ptr<AudioClip> sound);
    void clearStages();

    void onPress(glm::vec2 at);
    void onRelease(glm::vec2 at);
    void judge(Cards::SlideVector swipe);
    void IsAnswerTrue();
    void IsAnawerFalse();
    void ShowAnswerRightCardUI();
    void ShowAnswerWrongCardUI();
    void takeTopCard();
    void JungleChance();
    void NextCustom();
    void gameOver();
    void showMark(Ref<Image> mark, bool rightJudgement);
    void showMessage(const std::string& words, Color color, const std::shared_ptr<Sprite>& picture, bool stays);
    void showScore();
    void setBackground(Node& card, const std::shared_ptr<Sprite>& picture);
    void tilt();
    void play(const Ref<AudioClip>& clip);
    /// Gives a section whose words have a voice (`spokenWordSound`) the speaker that says them, beside the words.
    void giveWordsVoice(Node& part, int sectionIndex, const std::string& words);
    /// The speaker of a section that shows spoken words, once its voice has come; null otherwise.
    CardGameAudioPlay* wordSpeaker(Node& card, int sectionIndex) const;
    /// Says the words of the card on top once, as it lies face up and nothing else is being said.
    void sayTopCard();

    Node* topCard() const;
    Node* section(Node& card, int index) const;
    int stageCards() const;
    std::size_t stageIndex() const;
    std::vector<Ref<Node>>& passList();

    Cards::CardGameData gameData;
    bool ready = false;
    glm::vec2 touchFirst{0}, touchSecond{0};
    Cards::SlideVector currentVector = Cards::SlideVector::nullVector;
    std::deque<Ref<Node>> Card;
    std::vector<std::vector<Ref<Node>>> card;
    std::vector<Ref<Node>> Custom;
    std::deque<Ref<Node>> CustomPre;
    std::vector<Ref<Node>> ChanceOne, ChanceTwo, ChanceThree;
    float score = 0;
    float finalScore = 0;
    float time = 0;
    int custom = 1;
    int chance = 0;
    bool isDrag = true;
    bool isEnterNextCustom = false;
    bool IsGame = false;
    GameCallback gameCallback;

    /// What the end card tells: right judgements in first passes, cards in all, stages passed.
    int firstPassRight = 0;
    int allCards = 0;
    int stagesWon = 0;
    int wrongThisPass = 0;
    /// Wrong judgements over the whole game.
    int wrongJudged = 0;
    /// The stage ended with its pass mark exceeded or nothing wrong left to deal again.
    bool stageWon = false;
    /// The press of the coming release was seen with input open.
    bool pressed = false;

    std::deque<Media> loading;
    /// Each build of the stages is a run; what an older one scheduled is dropped.
    unsigned run = 0;

    Ref<Node> pivot, classGame, workGame, mouseImg, promptImgNode;
    Ref<Image> leftImg, rightImg, promptImg;
    Ref<Text> promptText, timeText, customText;
    Ref<Node> scoreImg;
    Ref<AudioSource> voice;
    /// The top card whose words were last said.
    Ref<Node> saidCard;
    const Template* cardTemplate = nullptr;
    const Template* stageTemplate = nullptr;
};

} // namespace pellomar
