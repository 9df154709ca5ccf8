/*
 * Drives the three panels laid over a score practice: settings with a feedback form, the result of
 * a run, and the detailed report. The settings panel finds its nodes once, restores the stored
 * switches and passes each change to the scene through one callback; its feedback tab loads
 * reasons from the server and posts the chosen one. The result panel is filled by one of three
 * Show methods, which share one layout and keep two callbacks for its buttons. The report panel
 * looks its nodes up on each call and shows either scores or beat icons.
 */
#include "practice/score/msp_panels.h"

#include "bridge/api/api_request.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/state/user_helper.h"
#include "core/timing/timer.h"
#include "core/tools/util_tools.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/io/settings.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/selectable.h"
#include "practice/score/count_in.h"

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;

// Orange marks the tab that is not open and white the open one. Among the feedback reasons, grey
// is a label no longer chosen and white the chosen one.
const Color kTabOrange = UtilTools::hexToColor("FFA344");
const Color kGrey = UtilTools::hexToColor("999999");
const Color kWhite{1, 1, 1, 1};

// One switch of the settings panel. The name is both the node's name under settingPanel and, when
// stored is true, the key in Settings, so renaming it loses the saved choice. With tip set, the
// row has a TipText child that spells out on or off.
struct ToggleRow {
    const char* name;
    ToggleType type;
    bool stored;
    bool tip;
};
// The position in this table is also the index into settingToggleArr and circleObjArr, so build
// has to fill those two in this order.
constexpr ToggleRow kToggles[] = {{"safeEyesToggle", ToggleType::SafeEyes, true, false},
                                  {"smartErrorRecoveryToggle", ToggleType::ZqErrorCorrection, true, false},
                                  {"ttsPlayToggle", ToggleType::TTSPlay, true, false},
                                  {"tweedleRecognitionToggle", ToggleType::TweedleRecognition, false, true},
                                  {"smartInstrumentToggle", ToggleType::SmartInstrument, false, true}};

// Accepts a null node and a node without a Text, so the result of a find can be passed straight
// in.
void setText(Node* n, const std::string& text) {
    if (n)
        if (Text* t = n->get<Text>()) t->setText(text);
}

void playTap() {
    if (AudioManager* sound = AudioManager::Instance()) sound->PlayOpenSound();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Settings

void MSPSettingPanel::describe(Type<MSPSettingPanel>& type) {
    type.method("onCloseClick", &MSPSettingPanel::onCloseClick)
        .method("onTabClick", &MSPSettingPanel::onTabClick)
        .method("onSubmitClick", &MSPSettingPanel::onSubmitClick)
        .method("onDrumSettingClick", &MSPSettingPanel::onDrumSettingClick)
        .method("onQuestionClick", &MSPSettingPanel::onQuestionClick);
}

void MSPSettingPanel::Show(const std::string& scoreId) {
    // Kept for onSubmitClick, which sends it along with the feedback.
    score_id = scoreId;
    node().setActive(true);
    node().setAsLastSibling();
}

void MSPSettingPanel::onCloseClick() {
    playTap();
    node().setActive(false);
}

void MSPSettingPanel::onFirstFrame() { build(); }

void MSPSettingPanel::build() {
    // Running twice would append the same switches and buttons again and break the match between
    // the arrays and kToggles.
    if (built) return;
    built = true;
    Node& self = node();
    settingTransform.reset(self.find("content/settingPanel"));
    feedbackTransform.reset(self.find("content/feedbackPanel"));
    btnsBgObj.reset(self.find("content/Btns/bg"));
    btnMaskObj.reset(self.find("content/feedbackPanel/Btns/Mask"));
    if (Node* t = self.find("content/Btns/settingText")) settingText.reset(t->get<Text>());
    if (Node* t = self.find("content/Btns/feedbackText")) feedbackText.reset(t->get<Text>());
    if (Node* f = self.find("content/feedbackPanel/questionDescribeBg/InputField"))
        questionDescribeInputField.reset(f->get<InputField>());
    // The panel opens on the settings tab, so the feedback label starts in the colour of the
    // closed tab.
    if (Text* t = feedbackText.get()) t->setColor(kTabOrange);
    for (const ToggleRow& row : kToggles) {
        Node* n = settingTransform ? settingTransform->find(row.name) : nullptr;
        Toggle* toggle = n ? n->get<Toggle>() : nullptr;
        // An entry is added even when the switch is missing from the template. Skipping it would
        // shift later entries, and row 3 of the table would then move the knob of another switch.
        settingToggleArr.emplace_back(toggle);
        Node* knob = n ? n->find("Background/Circle") : nullptr;
        circleObjArr.emplace_back(knob);
        // Off is half the knob's width to the left and on is half to the right: a knob 40 wide
        // rests at -20 and moves to 20.
        if (knob) G::setPositionX(*knob, -G::getContentSize(*knob).x / 2);
        if (toggle) {
            // Drops listeners added earlier, so a change is handled once, by onToggle.
            toggle->onValueChanged.clear();
            const std::string name = row.name;
            toggle->onValueChanged.add(bind(this, [this, name](bool on) { onToggle(on, name); }));
        }
    }
    // Buttons are numbered from 1 without gaps, as the search ends at the first missing number.
    // With Button1, Button2 and Button4, two are found. The arrays count from 0, so Button1 is
    // index 0.
    for (int i = 1;; ++i) {
        Node* b = self.find("content/feedbackPanel/Btns/Button" + std::to_string(i));
        if (!b) break;
        questionBtnObjArr.emplace_back(b);
        Node* label = b->find("Text");
        if (!label) label = b->find("label");
        // A button without a label still gets an empty entry, which keeps the label and button
        // arrays the same length.
        questionBtnTextArr.emplace_back(label ? label->get<Text>() : nullptr);
    }
    Settings& s = Settings::shared();
    // Restoring comes after the listeners are attached, so a change reported by setIsOn reaches
    // onToggle, which is what moves the knob and tells the scene. A key never stored leaves the
    // template's own state.
    for (const char* key : {"smartErrorRecoveryToggle", "safeEyesToggle", "ttsPlayToggle"})
        if (s.has(key))
            for (size_t i = 0; i < std::size(kToggles); ++i)
                if (std::string(kToggles[i].name) == key)
                    if (Toggle* t = settingToggleArr[i].get()) t->setIsOn(s.getInt(key) == 1);
}

// Carries one change through in order: store, move the knob, set the tip, tell the scene. Turning
// on safeEyesToggle stores 1, puts the knob at plus half its width and then calls back with
// SafeEyes and true. A name not in the table does nothing.
void MSPSettingPanel::onToggle(bool isOn, const std::string& name) {
    for (size_t i = 0; i < std::size(kToggles); ++i) {
        const ToggleRow& row = kToggles[i];
        if (name != row.name) continue;
        if (row.stored) Settings::shared().setInt(row.name, isOn ? 1 : 0);
        if (Node* knob = circleObjArr[i].get()) {
            const float w = G::getContentSize(*knob).x;
            G::setPositionX(*knob, isOn ? w / 2 : -w / 2);
        }
        if (row.tip && settingTransform)
            setText(settingTransform->find(std::string(row.name) + "/TipText"), isOn ? "已开启" : "已关闭");
        onToggleValueChanged(isOn, row.type);
        return;
    }
}

void MSPSettingPanel::onToggleValueChanged(bool isOn, ToggleType toggletype) {
    if (onToggleChangedCallback) onToggleChangedCallback(toggletype, isOn);
}

void MSPSettingPanel::onDrumSettingClick() {
    playTap();
    // There is no switch behind this button: it borrows the toggle callback with a fixed true to
    // ask the scene to open the kit panel, then this panel gets out of its way.
    if (onToggleChangedCallback) onToggleChangedCallback(ToggleType::DrumSetting, true);
    node().setActive(false);
}

void MSPSettingPanel::onTabClick() {
    playTap();
    // One handler serves both tabs and simply flips the state, so the highlight, colours and
    // panels below are all derived from the new value.
    isSetting = !isSetting;
    if (Node* bg = btnsBgObj.get()) G::setPositionX(*bg, isSetting ? -74 : 74);
    if (Text* t = settingText.get()) t->setColor(isSetting ? kWhite : kTabOrange);
    if (Text* t = feedbackText.get()) t->setColor(isSetting ? kTabOrange : kWhite);
    if (Node* s = settingTransform.get()) s->setActive(isSetting);
    if (Node* f = feedbackTransform.get()) f->setActive(!isSetting);
    // The reasons are asked for again each time the feedback tab opens.
    if (!isSetting) fetchReasons();
}

void MSPSettingPanel::fetchReasons() {
    request = APIRequest::Create();
    request->Send(APIRequest::kHttpMethodGET, "get_feedback", ApiParams{},
                  bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                      // A failed request or a refusal leaves the earlier reasons and labels as
                      // they were.
                      if (!ok) return;
                      const JsonNode reply = JsonNode::parse(text);
                      if (!replySucceeded(reply)) return;
                      chooseArr.clear();
                      for (const JsonNode& item : reply["data"].items()) chooseArr.push_back(item.asString());
                      // Stops at the shorter list: with 4 reasons and 6 buttons, the last two keep
                      // their template text, and onQuestionClick ignores them because they have no
                      // reason.
                      for (size_t i = 0; i < chooseArr.size() && i < questionBtnTextArr.size(); ++i)
                          if (Text* t = questionBtnTextArr[i].get()) t->setText(chooseArr[i]);
                  }));
}

void MSPSettingPanel::onQuestionClick(int index) {
    playTap();
    // Until the reasons have arrived, a tap makes its sound and chooses nothing. After that, the
    // index needs both a reason and a button.
    if (chooseArr.empty() || index < 0 || index >= static_cast<int>(chooseArr.size()) ||
        index >= static_cast<int>(questionBtnObjArr.size()))
        return;
    choose = chooseArr[size_t(index)];
    // Just one reason is chosen at a time, so the previous label goes back to grey. Tapping the
    // same button again keeps it chosen.
    if (frontBtnIdnex >= 0 && frontBtnIdnex != index && frontBtnIdnex < static_cast<int>(questionBtnTextArr.size()))
        if (Text* t = questionBtnTextArr[size_t(frontBtnIdnex)].get()) t->setColor(kGrey);
    if (Text* t = questionBtnTextArr[size_t(index)].get()) t->setColor(kWhite);
    frontBtnIdnex = index;
    if (Node* mask = btnMaskObj.get()) {
        mask->setActive(true);
        // The single mask is moved from button to button. It has to be re-parented before the
        // sibling test below, which compares its new parent with the label's.
        mask->setParent(questionBtnObjArr[size_t(index)].get(), false);
        G::setPosition(*mask, 0, 0);
        // Behind the label but over the button's own face, which is a child drawn before the label.
        Text* label = questionBtnTextArr[size_t(index)].get();
        if (label && label->node().parent() == mask->parent()) mask->setSiblingIndex(label->node().siblingIndex());
        else mask->setAsFirstSibling();
    }
}

void MSPSettingPanel::onSubmitClick() {
    playTap();
    const std::string content = questionDescribeInputField ? questionDescribeInputField->text() : "";
    // Either a chosen reason or some written text is enough; with neither, a toast asks for input
    // and nothing is sent.
    if (choose.empty() && content.empty()) {
        PanelManager::Instance().ShowToast(1, "还还未提出意见", nullptr, 0);
        Timer::AddTimer(0.2f, "tmer", false, true, 0)
            ->OnCompleted(detached([] { PanelManager::Instance().HideToast(); }));
        return;
    }
    request = APIRequest::Create();
    request->Send(APIRequest::kHttpMethodPOST, "set_feedback",
                  ApiParams{{"user_id", UserHelper::Instance().UID()}, {"score_id", score_id}, {"choose", choose},
                            {"content", content}},
                  bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                      // Only the server's own yes is told as a feedback taken.
                      if (!ok || !replySucceeded(JsonNode::parse(text))) return;
                      // The form is emptied after a successful reply, so a failed send keeps the
                      // choice and the text for another try.
                      choose.clear();
                      if (InputField* f = questionDescribeInputField.get()) f->setText("");
                      if (Node* mask = btnMaskObj.get()) mask->setActive(false);
                      if (frontBtnIdnex >= 0 && frontBtnIdnex < static_cast<int>(questionBtnTextArr.size()))
                          if (Text* t = questionBtnTextArr[size_t(frontBtnIdnex)].get()) t->setColor(kGrey);
                      PanelManager::Instance().ShowToast(1, "已提交反馈", nullptr, 0);
                      Timer::AddTimer(0.2f, "feedback", false, true, 0)
                          ->OnCompleted(detached([] { PanelManager::Instance().HideToast(); }));
                  }));
}

// ---------------------------------------------------------------------------------------------------------------
// Result

void MSPResultPanel::describe(Type<MSPResultPanel>& type) {
    type.field("badges", &MSPResultPanel::badges)
        .method("onCloseClick", &MSPResultPanel::onCloseClick)
        .method("onReplayClick", &MSPResultPanel::onReplayClick)
        .method("onReportClick", &MSPResultPanel::onReportClick);
}

void MSPResultPanel::onCreated() {
    Node& self = node();
    auto text = [&self](const char* path) -> Text* {
        Node* n = self.find(path);
        return n ? n->get<Text>() : nullptr;
    };
    titleText.reset(text("content/Text"));
    scoreText.reset(text("content/scoreText"));
    descText.reset(text("content/descText"));
    // The second button's label may be named "Text" or "label", depending on the template.
    button2Text.reset(text("content/button2/Text") ? text("content/button2/Text") : text("content/button2/label"));
    noteText.reset(text("content/noteText"));
    badge.reset(self.find<Image>("content/badge"));
}

// The part common to the three results. The callbacks have to be stored by the caller, since this
// fills in just the look.
void MSPResultPanel::showLevel(const std::string& title, const std::string& button2, const std::string& level,
                               int tier) {
    level_ = level;
    // The panel finds its parts as it is first shown: the badge is chosen once it is active, or a first result
    // would keep the template's top rosette whatever its grade.
    node().setActive(true);
    node().setAsLastSibling();
    // A tier without a badge leaves the current picture: with 3 badges, tiers 0 to 2 choose one,
    // while -1 or 3 changes nothing.
    if (Image* b = badge.get(); b && tier >= 0 && tier < static_cast<int>(badges.size()) && badges[size_t(tier)])
        b->setSprite(badges[size_t(tier)]);
    if (Text* t = titleText.get()) t->setText(title);
    if (Text* t = button2Text.get()) t->setText(button2);
    if (Text* t = scoreText.get()) {
        t->setFontSize(180);
        t->setText(level);
    }
    // Clears the note of an earlier result, so a caller that wants a note has to call setNote
    // after showing the result, not before.
    setNote("");
}

void MSPResultPanel::setNote(const std::string& note) {
    if (Text* t = noteText.get()) {
        // An empty note hides its whole node instead of leaving a blank one on show.
        t->node().setActive(!note.empty());
        t->setText(note);
    }
}

void MSPResultPanel::Show(const std::string& level, std::function<void()> replay, std::function<void()> details) {
    _replayCallback = std::move(replay);
    _button2Callback = std::move(details);
    const auto v = scorepractice::verdictOf(level);
    showLevel("评测得分等级", "查看评测报告", level, v.tip);
    if (Text* t = descText.get()) t->setText(v.text);
    // The verdict's tip number does double duty: it picks the badge in showLevel and the spoken
    // phrase here, so the badge order and PlayType have to stay aligned.
    TTSPlayUtil::Play(static_cast<TTSPlayUtil::PlayType>(v.tip));
}

void MSPResultPanel::ShowSectionResult(const std::string& level, std::function<void()> replay,
                                       std::function<void()> goOn, bool isGameOver) {
    _replayCallback = std::move(replay);
    _button2Callback = std::move(goOn);
    const auto v = scorepractice::verdictOf(level);
    // isGameOver changes just the button's label. The button runs goOn in both cases, so the
    // caller has to pass the action that fits the label.
    showLevel("段落练习结果", isGameOver ? "重新开始" : "继续练习", level, v.tip);
    if (Text* t = descText.get()) t->setText(v.text);
    TTSPlayUtil::Play(static_cast<TTSPlayUtil::PlayType>(v.tip));
}

void MSPResultPanel::ShowDrumResult(int score, std::function<void()> replay, std::function<void()> button2) {
    _replayCallback = std::move(replay);
    _button2Callback = std::move(button2);
    const auto v = scorepractice::drumVerdictOf(score);
    // Drum results have their own grades and tiers, worked out from the percentage, and play no
    // spoken phrase. The number itself is added to the description, as in "（85分）" for a score of
    // 85.
    showLevel("练习结果", "完成退出", v.grade, v.tier);
    if (Text* t = descText.get()) t->setText(v.text + "（" + std::to_string(score) + "分）");
}

void MSPResultPanel::onCloseClick() {
    playTap();
    // Closing runs neither callback, so the scene is not told and stays as it was when the result
    // came up.
    node().setActive(false);
}

void MSPResultPanel::onReplayClick() {
    playTap();
    node().setActive(false);
    // The panel is hidden first, so a callback that shows it again is not undone. The callback is
    // called through a copy, because showing a new result replaces the stored function while it
    // may still be running.
    if (auto cb = _replayCallback) cb();
}

void MSPResultPanel::onReportClick() {
    playTap();
    node().setActive(false);
    if (auto cb = _button2Callback) cb();
}

// ---------------------------------------------------------------------------------------------------------------
// Report

void MSPReportPanel::describe(Type<MSPReportPanel>& type) { type.method("closePanel", &MSPReportPanel::closePanel); }

// Uses the same reportScores as the details panel, so the total cannot disagree with the pitch and
// rhythm figures shown there.
int MSPReportPanel::calScore(const scorepractice::ResultTable& table) { return scorepractice::reportScores(table).total(); }

void MSPReportPanel::showScoreDetailsPanel(const scorepractice::ResultTable& table) {
    playTap();
    node().setActive(true);
    node().setAsLastSibling();
    const auto s = scorepractice::reportScores(table);
    Node& self = node();
    setText(self.find("content/scorePanel/scoreType1/Text"), std::to_string(s.pitch));
    setText(self.find("content/scorePanel/scoreType2/Text"), std::to_string(s.rhythm));
    setText(self.find("content/scorePanel/scoreType1/Text2"), scorepractice::pitchAdvice(s.pitch));
    setText(self.find("content/scorePanel/scoreType2/Text2"), scorepractice::rhythmAdvice(s.rhythm));
    // Scores and beat icons share the same space, so each view turns the other off before turning
    // itself on.
    if (Node* icons = self.find("content/iconPanel")) icons->setActive(false);
    if (Node* panel = self.find("content/scorePanel")) panel->setActive(true);
}

void MSPReportPanel::showBeatIconPanel() {
    playTap();
    node().setActive(true);
    node().setAsLastSibling();
    if (Node* panel = node().find("content/scorePanel")) panel->setActive(false);
    if (Node* icons = node().find("content/iconPanel")) icons->setActive(true);
}

void MSPReportPanel::closePanel() {
    playTap();
    node().setActive(false);
    // Both views are turned off along with the panel, so the next opening does not start with a
    // view left over from this one.
    if (Node* icons = node().find("content/iconPanel")) icons->setActive(false);
    if (Node* panel = node().find("content/scorePanel")) panel->setActive(false);
}

} // namespace pellomar
