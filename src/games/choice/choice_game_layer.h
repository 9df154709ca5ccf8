// The view of the multiple-choice game: one question on a book page, with its tag, title (a headphone icon set into
// the text where it asks for one), title picture, title-sound buttons and a grid of lettered options in a shuffled
// order. It plays the tip and the title sound, takes one choice, answers it with a sound and marks, and tells the
// game to go on after a three-second count-down, a press of the next button or a one-second wait.
#pragma once

#include "game_kit/touch/answer_chord.h"
#include "games/choice/choice_game_main.h"
#include "games/choice/choice_rules.h"
#include "platform/base/color.h"

#include <map>
#include <vector>

namespace pellomar {

class Text;
class Image;
class RectTransform;
class AspectRatioFitter;
class GridLayoutGroup;
class ToggleGroup;

class ChoiceGameLayer : public Behaviour {
public:
    using Question = ChoiceGameMain::ChoiceQuestion;
    static void describe(Type<ChoiceGameLayer>& type);

    void AddGameEvent(Callback<void(int)> _onSelect, Callback<void(int)> _onOver);
    /// Shows a question once its media are loaded.
    void SetData(Question& question);
    void Play();
    void Paurse();
    /// Hides the question; `destroy` also destroys the items.
    void Clear(bool destroy);
    void OnNext();
    /// The next button: no count-down fires after it.
    void OnNextClick();
    /// The game has reported: the last question stays on show, with nothing left to press on.
    void Finished();
    void PlayTipAudio();
    void PlayAudio();

    // Set in the template.
    Ref<Node> item1, item2, item3, item4;
    Ref<Node> nextBtnObj;
    Ref<Text> nextBtnText;
    std::vector<Ref<AudioClip>> answerAudios;

    // What a test or a scenario can see.
    int itemType = 0;
    int currentSelect = -1;
    float maxItemW = 0;
    bool isPlaying = false;
    bool hasPlayTip = false;
    bool isPlayingTitleTipAudio = false;
    bool stopNextTimer = false;
    const std::vector<Ref<Node>>& currentItems() const { return currentObjList; }

protected:
    void onCreated() override;

private:
    void Init();
    void Show();
    /// The question's tag, text and title picture (or its sound button); the picture, if there is one.
    Sprite* showTitle(const Question& q);
    /// The option box that fits the options' pictures and longest text.
    ChoiceRules::OptionBox measureOptions(const Question& q, ChoiceRules::OptionKind kind);
    /// One item an option, in shuffled order.
    void addOptions(const Question& q);
    Node* CreateItem(int type);
    /// Prepares an item of the kind on show for an option at a display position (A, B, ...).
    void OnInitItem(Node& obj, const ChoiceGameMain::ChoiceItem& item, int position);
    void OnInitType1Item(Node& obj, const ChoiceGameMain::ChoiceItem& item, int position);
    void OnInitType2Item(Node& obj, const ChoiceGameMain::ChoiceItem& item, int position);
    void OnInitType3Item(Node& obj, const ChoiceGameMain::ChoiceItem& item, int position);
    void OnInitType4Item(Node& obj, const ChoiceGameMain::ChoiceItem& item, int position);
    /// 0..num-1 shuffled, the last always last.
    std::vector<int> GetRecursiveRandomNum(int num);
    /// Judges the option at `index`; `alone` false when other options were held down with it, which chooses none.
    void OnSelect(int index, bool alone = true);
    void selectionChanged(Ref<Node> obj, int index, bool on);
    Routine NextTimer(int time);
    Routine WaitTime(float time);
    void DealTitleText();
    void layoutSide(bool bigSquare, float W, float H);
    void layoutTop(ChoiceRules::OptionKind kind, float m, float W, float H);
    /// Moves the options (and shrinks the title picture above them) as far as they need to show whole on the page
    /// and clear of the next button.
    void keepOnPage(int count, bool pictureAbove);
    /// The width a text takes in a text node's font.
    float GetTextLength(Text& text, const std::string& words);
    void setTitleWidth(float limit, float preferred);
    Node* templateOf(int type) const;

    Ref<RectTransform> parentRectTrans;
    Ref<Text> titleText;
    Ref<Text> tagText;
    Ref<RectTransform> titleimgPratentTrans;
    Ref<Image> titleImg;
    Ref<AspectRatioFitter> titleimgPratentAsp;
    Ref<RectTransform> optionsParent;
    Ref<GridLayoutGroup> grid;
    Ref<ToggleGroup> toggleGroup;
    Ref<Node> audioImgObj;
    Ref<Node> audioImgObj2;
    Ref<Node> titleErjiObj;

    Question* choiceQuestion = nullptr;
    Callback<void(int)> onSelect, onOver;
    Color whiteColor, orangeColor;
    std::map<int, std::vector<Ref<Node>>> itemPool;
    std::vector<Ref<Node>> currentObjList;
    std::map<int, Ref<Node>> answerObjDict;
    AnswerChord optionChord;
    Routine waitSomeTime;
    /// The question was answered, and the game told once to go on.
    bool answered = false;
    bool overSent = false;
    unsigned showing = 0;
};

} // namespace pellomar
