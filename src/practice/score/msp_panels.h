// The panels both score practice scenes share: settings (with a feedback tab on the score), the result of a take or
// a line, and the report that turns judged beats into a pitch and a rhythm score with advice.
#pragma once

#include "platform/scene/behaviour.h"
#include "practice/score/score_practice_rules.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class Image;
class Sprite;
class Toggle;
class InputField;
class APIRequest;

/// What a settings toggle switches.
enum class ToggleType { SafeEyes = 0, ZqErrorCorrection = 1, TTSPlay = 2, TweedleRecognition = 3, SmartInstrument = 4,
                        Explain = 5, DrumSetting = 6 };

class MSPSettingPanel final : public Behaviour {
public:
    using ToggleChangeDelegate = std::function<void(ToggleType type, bool isOn)>;
    static void describe(Type<MSPSettingPanel>& type);

    void Show(const std::string& scoreId);
    void onCloseClick();
    /// Bound to each toggle: stores the switch and tells the owner.
    void onToggleValueChanged(bool isOn, ToggleType toggletype);
    void onTabClick();
    void onQuestionClick(int index);
    void onSubmitClick();
    void onDrumSettingClick();

    ToggleChangeDelegate onToggleChangedCallback;
    std::string score_id, choose;
    std::vector<std::string> chooseArr;
    int frontBtnIdnex = -1;
    bool isSetting = true;

protected:
    void onFirstFrame() override;

private:
    void build();
    void onToggle(bool isOn, const std::string& name);
    void fetchReasons();

    std::vector<Ref<Toggle>> settingToggleArr;
    std::vector<Ref<Node>> circleObjArr, questionBtnObjArr;
    std::vector<Ref<Text>> questionBtnTextArr;
    Ref<Node> settingTransform, feedbackTransform, btnsBgObj, btnMaskObj;
    Ref<Text> settingText, feedbackText;
    Ref<InputField> questionDescribeInputField;
    bool built = false;
    std::shared_ptr<APIRequest> request;
};

class MSPResultPanel final : public Behaviour {
public:
    static void describe(Type<MSPResultPanel>& type);

    void Show(const std::string& level, std::function<void()> replayCallback, std::function<void()> detailsCallback);
    void ShowSectionResult(const std::string& level, std::function<void()> replayCallback,
                           std::function<void()> goOnCallback, bool isGameOver);
    void ShowDrumResult(int score, std::function<void()> replayCallback, std::function<void()> button2Callback);
    /// A line under the grade, such as a post that did not reach the server.
    void setNote(const std::string& note);
    void onCloseClick();
    void onReplayClick();
    void onReportClick();

    const std::string& shownLevel() const { return level_; }

protected:
    void onCreated() override;

private:
    void showLevel(const std::string& title, const std::string& button2, const std::string& level, int tier);

    std::function<void()> _replayCallback, _button2Callback;
    Ref<Text> titleText, scoreText, descText, button2Text, noteText;
    Ref<Image> badge;
    /// The badge behind the grade for a top, a middle and a low grade: only a top grade wears the rosette.
    std::vector<std::shared_ptr<Sprite>> badges;
    std::string level_;
};

class MSPReportPanel final : public Behaviour {
public:
    static void describe(Type<MSPReportPanel>& type);

    static int calScore(const scorepractice::ResultTable& playResultDict);
    void showScoreDetailsPanel(const scorepractice::ResultTable& playResultDict);
    void showBeatIconPanel();
    void closePanel();
};

} // namespace pellomar
