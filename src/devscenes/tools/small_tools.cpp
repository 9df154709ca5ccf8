/*
 * Two independent developer pages that draw their controls each frame and keep what they show in
 * members. `GetDataTest` sends one request on its first frame, and the reply later replaces the
 * text that its `onGui` draws. `TunerLayer` creates a tuner when it is created, hands it the
 * practice rule on the first frame, and from then on passes button presses to it. The tuner is
 * held through a reference that may be empty, so every use checks it first.
 */
#include "devscenes/tools/small_tools.h"

#include "bridge/api/api_request.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/zq_scene_manager.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "practice/tuner/guitar_tuner.h"
#include "practice/tuner/pitch_util.h"
#include "utils/engine/platform_util.h"

#include <charconv>

namespace pellomar {

namespace {
constexpr float kQuestionTimeout = 5;
constexpr float kDefaultTestFrequency = 444;
// The highest even press count at which the guitar still gets the practice rule.
constexpr int kRuledSwitches = 2;
/// The tuner's parts are drawn small; this scale makes its string buttons a finger wide and still fits the tuner
/// under the row of buttons (1.8 would lift its meter off the top of the screen).
constexpr float kLayerScale = 1.5f;
} // namespace

std::string questionReplyFault(const std::string& replyText) {
    const JsonNode reply = JsonNode::parse(replyText);
    // The checks run from left to right, so "data" is read only when the reply has it. What is
    // inside "data" isn't examined: an empty object passes.
    if (reply.isMissing() || !reply.has("data") || reply["data"].isNull()) return "数据异常";
    return "";
}

void GetDataTest::describe(Type<GetDataTest>& type) { type.method("backScene", &GetDataTest::backScene); }

void GetDataTest::backScene() { ZqSceneManager::Instance()->BackScene(); }

void GetDataTest::onFirstFrame() {
    ApiParams params;
    // Without the scene parameter the request goes out with no question_id. The panel's row for
    // this scene supplies question_id=7.
    if (auto id = ZqSceneManager::Instance()->GetParams("question_id")) params.emplace_back("question_id", *id);
    // The answer arrives through the callback; until then the page shows the "…" that `said_`
    // starts with.
    APIRequest::Create()
        ->SetTimeOut(kQuestionTimeout)
        ->Send(APIRequest::kHttpMethodGET, "new_question/detail/", params,
               bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                   // A failed request shows the reply's code, data and error on the page and logs
                   // the same line.
                   if (!ok) {
                       const JsonNode reply = JsonNode::parse(text);
                       said_ = "code=" + reply["code"].asString() + " data=" + reply["data"].dump() +
                               " error=" + reply["error"].asString();
                       logError("{}", said_);
                       return;
                   }
                   // A successful but empty reply leaves the text on the page as it was.
                   if (text.empty()) return;
                   if (PlatformUtil::isEditor()) logError("{}", text);
                   const std::string fault = questionReplyFault(text);
                   if (!fault.empty()) logError("{}", fault);
                   const JsonNode data = JsonNode::parse(text)["data"];
                   // A fault takes the place of the title, so the page never shows the title of a
                   // reply that failed the check.
                   said_ = fault.empty() ? "题目：" + data["title"].asString() : fault;
               }));
}

void GetDataTest::onGui(ImmediateGui& gui) {
    gui.setFontSize(34);
    gui.label("取题测试 Question fetch", {.height = 64, .name = "Title"});
    gui.setFontSize(28);
    gui.label(said_, {.name = "Said"});
}

// Worked through: counts 0 and 2 give the guitar, six strings, with the practice rule; 1 and 3
// give the ukulele, four strings, without it; 4 gives the guitar without it, as 4 is above
// `kRuledSwitches`.
TunerSwitch tunerSwitchAt(int presses) {
    if (presses % 2 == 1) return {1, 4, false};
    return {0, 6, presses <= kRuledSwitches};
}

void TunerLayer::describe(Type<TunerLayer>& type) {
    type.field("practiceRuleArr", &TunerLayer::practiceRuleArr)
        .field("instrument", &TunerLayer::instrument)
        .field("tuner", &TunerLayer::tuner)
        .method("startRecord", &TunerLayer::startRecord)
        .method("stopRecord", &TunerLayer::stopRecord)
        .method("backScene", &TunerLayer::backScene);
}

void TunerLayer::onCreated() {
    // A "Tuner" node already in the template is used as the holder; otherwise one is added.
    Node* holder = node().find("Tuner");
    if (!holder) holder = &node().addChild("Tuner");
    // `Create` may give null. `tuner` then stays empty and the buttons do nothing to it.
    if (GuitarTuner* made = GuitarTuner::Create(holder)) {
        made->node().setActive(true);
        tuner.reset(made);
    }
    // The scale goes on the page's own node, so it covers the tuner beneath it as well.
    GameObjectPanelExtend::setScale(node(), kLayerScale);
}

void TunerLayer::onFirstFrame() {
    if (Node* imageText = node().find("ImageText/name3")) imageText->setActive(false);
    // `practiceRuleArr` is a registered field, so it is read here and not in `onCreated`: a value
    // set between the two is the one the tuner gets.
    if (GuitarTuner* t = tuner.get()) t->setPracticeRuleArr(practiceRuleArr);
}

void TunerLayer::startRecord() {
    if (GuitarTuner* t = tuner.get()) t->startTune();
}

void TunerLayer::stopRecord() {
    if (GuitarTuner* t = tuner.get()) t->stopTune();
}

void TunerLayer::backScene() { ZqSceneManager::Instance()->BackScene(); }

void TunerLayer::testFrequency() {
    float f = kDefaultTestFrequency;
    float typed = 0;
    const char* end = fre.data() + fre.size();
    // The whole text must be a number, else 444 is used. "440Hz" does write 440 into `typed`, but
    // parsing stops before the end, so `f` keeps its default; this is why the two are separate
    // variables. An empty field also gives 444.
    if (auto [ptr, ec] = std::from_chars(fre.data(), end, typed); !fre.empty() && ec == std::errc() && ptr == end)
        f = typed;
    if (GuitarTuner* t = tuner.get()) t->testChange(f);
}

void TunerLayer::switchInstrument() {
    const TunerSwitch next = tunerSwitchAt(instrument);
    if (GuitarTuner* t = tuner.get()) {
        t->setTunerRule(next.instrument, next.instrument == 1 ? ukuleleRules() : guitarRules(), next.strings);
        // With no practice rule the tuner is still called, with an empty list, so that the
        // previous list doesn't stay in force.
        t->setPracticeRuleArr(next.practiceRule ? practiceRuleArr : std::vector<int>{});
    }
    instrument += 1;
}

void TunerLayer::onGui(ImmediateGui& gui) {
    gui.beginRow();
    gui.setFill(palette::grass);
    if (gui.button("开始调音", {.name = "BtnStart"})) startRecord();
    gui.setFill(palette::coral);
    if (gui.button("停止", {.name = "BtnStop"})) stopRecord();
    gui.setFill(palette::sky);
    gui.label("频率");
    // The field is drawn before the test button, so a press in the same frame already uses the
    // latest text.
    fre = gui.textField("fre", fre, {.width = 180});
    if (gui.button("测试频率", {.name = "test"})) testFrequency();
    gui.setFill(palette::sun);
    if (gui.button(instrument % 2 == 1 ? "换成吉他" : "换成尤克里里", {.name = "switch"})) switchInstrument();
    gui.setFill(palette::sky);
    gui.endRow();
}

} // namespace pellomar
