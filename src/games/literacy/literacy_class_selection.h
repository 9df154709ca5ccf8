// The literacy choice quiz (type 25): one question at a time, a background picture, its content sound and two
// picture options. The child picks an option (hearing its sound) and confirms it with the pulsing OK button; the
// answer turns green or red with a sound, and a second later the next question comes. Questions answered wrong come
// again in review passes until a pass has none; then the game reports, per question, the option finally chosen and
// how many times the child confirmed.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/literacy/literacy_records.h"
#include "platform/anim/tween.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class Button;
class Image;
class Sprite;
class Toggle;

class LiteracyClassSelection : public LittleGameBase {
public:
    static void describe(Type<LiteracyClassSelection>& type);

    struct ChoiceItem {
        std::string id;
        std::string imgUrl;
        std::string audio_url;
        Ref<Node> itemObj;
        Ref<Image> imgBg;
        Ref<Image> imgBg1;
    };
    struct ChoiceData {
        std::string id;
        std::string title;
        std::string img_url;
        std::string audio_url;
        int rightAnswerIndex = 0;
        int currentSelect = -1;
        int clickTimes = 0;
        std::vector<ChoiceItem> choiceItemArr;
    };

    // ---- Set by the template.
    Ref<Toggle> audioToggle;
    Ref<Node> audioBtn;
    Ref<Node> choiceParent;
    Ref<Button> okBtn;
    Ref<Image> bgImage;
    Ref<Image> bg2Image;
    Ref<AudioClip> rightAudioClip;
    Ref<AudioClip> errorAudioClip;

    void InitData(const JsonNode& node) override;
    void BranchPlay() override;
    void BranchBack() override {}
    void BranchPause() override;

    std::string getResultData() const;
    /// A hidden copy of the template, for a caller of its own.
    static LiteracyClassSelection* Create();
    /// The lesson folder's file of an address; empty for an empty one.
    static std::string ConvertLessionUrl(const std::string& url);

    // ---- Read by tests.
    const std::vector<ChoiceData>& questions() const { return choiceDatas; }
    const LiteracyPasses& passes() const { return passes_; }
    bool playing() const { return isPlaying; }
    float totalTime = 0;

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void showQuestion(int index);
    void playContentSound();
    void onContentSoundClick(Node&);
    void onOptionClick(int option);
    void onConfirm(Node&);
    void next();
    void gameEnd();
    ChoiceData* current();

    std::vector<ChoiceData> choiceDatas;
    LiteracyPasses passes_;
    Tween nextBtnTween;
    bool isPlaying = false;
    bool titleAudioIsPlay = false;
    bool isLiteracyClass = false;
    bool judging = false;
    std::string gameId;
    /// Bumped by every question shown, so that a picture answering for an earlier one is dropped.
    int questionSerial = 0;
};

} // namespace pellomar
