// The walk-home quiz: the child hears a question and picks one answer card; every right card lays a stepping stone
// on the road and Lolo walks onto it, and after the last question Lolo walks home, a red flag goes up and flowers
// rise. A wrong card only shakes, with a message and a sound, and the child tries again, so every game ends with all
// questions answered right. Types 55 and 66 are this one class; what differs is the table `WalkHome::WalkHomeLook`.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/walkhome/walk_home_rules.h"
#include "platform/audio/audio_clip.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioSource;
class CanvasGroup;
class GridLayoutGroup;
class Image;
class PlayBtnVoice;
class RectTransform;
class ScrollRect;
class Sprite;
class SpriteAnimation;
class Text;
class Toggle;
class Button;

/// Game type 55.
class LoloGoHome : public LittleGameBase {
public:
    static void describe(Type<LoloGoHome>& type);

    LoloGoHome() : LoloGoHome(WalkHome::kLoloGoHome) {}

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchBack() override;
    void BranchPause() override;

    // ---- Set in the template.
    Ref<AudioClip> audioClipResult;
    std::vector<Ref<AudioClip>> audioClipRightEffects;
    std::vector<std::shared_ptr<Sprite>> listSpriteLolo;
    /// [0] the home before Lolo arrives, [1] after.
    std::vector<std::shared_ptr<Sprite>> spriteHome;
    std::shared_ptr<Sprite> padBgSprite;
    std::shared_ptr<Sprite> mobileBgSriet;
    /// Lolo at home, for the looks in which he stays outside.
    std::shared_ptr<Sprite> spriteLoloSucceed;

    /// Points per right answer.
    int timeAddScore = 10;

    /// The type-66 result panel, when the template has one: its sound, the gems, and its two buttons.
    void ShowResultPanel();

protected:
    explicit LoloGoHome(const WalkHome::WalkHomeLook& look) : look_(look) {}

private:
    using ListSelect = WalkHome::ListSelect;

    void InitUI();
    void InitSetting();
    void StartAnswer();
    void ShowAllMap();
    void ShowQueIndex(int index);
    void ReadTopic();
    void makeCard(std::size_t position, const WalkHome::Option& option);
    void onCardClick(Node& card);
    void onAudioToggle(Toggle& toggle, bool on);
    void ShowAnswerState(bool right);
    void AnswerMiss();
    void SpawnStone();
    void LoloMoveFront();
    void MoveMapViewPos();
    void nextQuestion();
    void AnswerOver();
    void LoloGetHome();
    void loloHome();
    void ShowSucceesEffect();
    void report();
    void onReplay();
    void ShowMessage(const std::string& text, float seconds);
    void stopVoice();
    void scrollRoadTo(float position);
    void playVoice(const std::string& url, Callback<void()> then);
    void setCurScore(int score);
    void walk(bool on);

    void PushBuffer(Node& node);
    Node* GetInBufferByName(const std::string& name) const;
    /// Destroys every created node, or those whose names hold `name`.
    void ClearBuffer(const std::string& name = {});
    bool clicksPass() const;
    std::size_t questionCount() const;
    TriedRun tries() const { return {static_cast<int>(questionCount()), firstTryRight, wrongTouches}; }
    /// What a guess gets right over the questions' options: the pass asks for more.
    float guessShare() const;

    WalkHome::WalkHomeLook look_;

    struct ResultCall {
        int status = 0;
        int score = 0;
        int gemCount = 0;
    } resultCall;

    Ref<CanvasGroup> canvasGroup;
    Ref<RectTransform> transLolo, transHome, transScore, transWidget, transMessage, transRedFlag, transGameArea,
        transEffectFlower, transResultPanel;
    Ref<Image> imageStone;
    Ref<Text> textCountDown;
    Ref<Button> buttonReplay;
    Ref<PlayBtnVoice> replayBtnAni;
    Ref<ScrollRect> scrollRoad;
    Ref<Button> buttonOptionCell;
    Ref<Node> curOptionButton;
    Ref<SpriteAnimation> spriteAnimation;
    Ref<AudioSource> audioSource;

    std::optional<WalkHome::LoloGoHomeJson> curLoloGoHomeData;
    std::optional<ListSelect> _curListSelect;
    JsonNode curJSONNode;
    unsigned _curQueIndex = 1;
    /// The question whose cards are on the road: once it is answered right its cards take no more taps, so that two
    /// fingers or a double tap on the right card answer one question, not the next one too.
    unsigned shownQuestion = 0;
    std::map<unsigned, bool> dictQueList;
    bool isFristStart = false;
    std::vector<Ref<Node>> _listBuffer;
    int wrongTouches = 0;
    /// Questions whose first card was the right one; the current question had a wrong card.
    int firstTryRight = 0;
    bool missedQuestion = false;
    /// Each reset starts a new generation; what an older one scheduled is dropped.
    unsigned generation = 0;
    float loloStartY = 0;
};

/// Game type 66: the same walk, Lolo staying outside his home with his gem.
class LoloGoHome_New : public LoloGoHome {
public:
    static void describe(Type<LoloGoHome_New>& type);

    LoloGoHome_New() : LoloGoHome(WalkHome::kLoloGoHomeNew) {}
};

} // namespace pellomar
