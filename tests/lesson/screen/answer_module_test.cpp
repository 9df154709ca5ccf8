/*
 * Exercises the quiz from the C++ side through to the Lua script that draws it. AnswerModule
 * passes a parent node, the quiz JSON and three callbacks to the script's Init, and the results
 * come back through those callbacks to the handlers set on the AnswerModule singleton. The first
 * tests put a recorder or a failing script in place to check this path alone; the last two load
 * the real script and tap its buttons. Handlers are attached before Init, since a script may
 * answer while it is being opened.
 */
#include "lesson/resources/answer_module.h"

#include "core/lua/lua_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/tap_target.h"
#include "lesson/resources/bit_quiz.h"
#include "platform/base/fault.h"
#include "platform/data/json.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

// Writes the three callbacks down as text in one list, so a test can check their order as well as
// their content. Choices 2 and 0 for q1 with status 1 become "choice q1 2 0 / 1".
struct Handlers : Trackable {
    std::vector<std::string> seen;
    void answered(std::string json) { seen.push_back("answer " + json); }
    void closed() { seen.push_back("closed"); }
    void chose(std::string qid, std::vector<int> choices, int status) {
        std::string text = "choice " + qid;
        for (int c : choices) text += " " + std::to_string(c);
        seen.push_back(text + " / " + std::to_string(status));
    }
    void attach() {
        AnswerModule& m = AnswerModule::Instance();
        m.onAnswerOverCall = bind(this, &Handlers::answered);
        m.onEndCallback = bind(this, &Handlers::closed);
        m.quizDataCallBack = bind(this, &Handlers::chose);
    }
};

class AnswerModuleTest : public testing::LessonScreenTest {
protected:
    void SetUp() override {
        LessonScreenTest::SetUp();
        // These settings are shared and outlive a test. They make the scripts load from the source
        // folder's assets, and TearDown puts them back after destroying the environment.
        LuaManager::useArchive() = false;
        LuaManager::scriptFolder() = PELLOMAR_SOURCE_DIR "/assets/lua";
        LuaManager::Instance()->InitLuaEnv();
        parent = &box("content", {667, 375}, {1334, 750});
    }
    void TearDown() override {
        LuaManager::Instance()->Destroy();
        LuaManager::useArchive().reset();
        LuaManager::scriptFolder().clear();
        LessonScreenTest::TearDown();
    }
    LuaEnv& env() { return LuaManager::Instance()->GetLuaEnv(); }
    // A failed ASSERT leaves only this helper; the calling test carries on.
    void tapAt(const std::string& path) {
        Node* n = parent->find(path);
        ASSERT_NE(n, nullptr) << path;
        tap(*n);
    }
    std::string text(const std::string& path) {
        Node* n = parent->find(path);
        Text* t = n ? n->getInChildren<Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }
    /// The drawn picture a node shows, when it is shown.
    std::string picture(const std::string& path) {
        // A hidden node counts as having no picture, so a mark that exists but is not yet shown
        // reads the same as a missing one.
        Node* n = parent->find(path);
        Image* i = n && n->activeInHierarchy() ? n->get<Image>() : nullptr;
        return i && i->sprite() ? i->sprite()->path() : "<none>";
    }
    void seconds(float s) { frames(static_cast<int>(s * 60)); }
    Node* parent = nullptr;
};

// A stand-in script that records what it is handed and answers when told to.
constexpr const char* kRecorder = R"(
    AnswerModule = { calls = {} }
    function AnswerModule.Init(parent, json, over, close, choice)
      AnswerModule.calls[#AnswerModule.calls + 1] = parent.name .. " " .. json
      AnswerModule.over, AnswerModule.close, AnswerModule.choice = over, close, choice
    end
    function AnswerModule.Close() AnswerModule.calls[#AnswerModule.calls + 1] = "Close" end
)";

TEST_F(AnswerModuleTest, TheScriptIsOpenedAndAnswersReachTheHandlersOfTheLatestQuiz) {
    env().run(kRecorder);
    Handlers first, second;
    first.attach();
    AnswerModule::Instance().Init(*parent, R"({"id":1})");
    // Keeps the first quiz's callbacks in Lua, because the second Init overwrites the fields the
    // recorder stores them in.
    env().run("first = { AnswerModule.over, AnswerModule.close, AnswerModule.choice }");
    second.attach();
    AnswerModule::Instance().Init(*parent, R"({"id":2})");
    // The first quiz answers late: one set of handlers, the second quiz's.
    env().run("first[3]('q1', {2, 0}, 1); first[1]('{\"right\":1}'); first[2]()");
    AnswerModule::Instance().Close();
    EXPECT_TRUE(first.seen.empty());
    EXPECT_EQ(second.seen, (std::vector<std::string>{"choice q1 2 0 / 1", R"(answer {"right":1})", "closed"}));
    EXPECT_EQ(env().run("return table.concat(AnswerModule.calls, '|')")[0].asText(),
              R"(content {"id":1}|content {"id":2}|Close)");
}

TEST_F(AnswerModuleTest, AMissingOrFailingScriptIsLoggedAndScriptsLoadedAnewAreFound) {
    AnswerModule& m = AnswerModule::Instance();
    m.onAnswerOverCall = {};
    m.onEndCallback = {};
    m.quizDataCallBack = {};
    m.Init(*parent, "{}");
    m.Close();
    // Both functions now raise errors. The C++ calls must still return normally, and the fault
    // count at the end must be 0.
    env().run("AnswerModule = { Init = function() error('broken quiz') end, Close = function() error('no') end }");
    m.Init(*parent, "{}");
    m.Close();
    LuaManager::Instance()->InitLuaEnv();
    // The script calls over inside Init, so the answer arrives only if the handlers were attached
    // first. It also shows that the new environment's AnswerModule is used, not the one that
    // failed.
    env().run("AnswerModule = { Init = function(p, j, over) over('new') end }");
    Handlers h;
    h.attach();
    m.Init(*parent, "{}");
    EXPECT_EQ(h.seen, (std::vector<std::string>{"answer new"}));
    EXPECT_EQ(caughtFaults(), 0);
}

TEST_F(AnswerModuleTest, TheQuizViewHandsItsMaterialToTheScriptAndPassesTheResultsOn) {
    env().run(kRecorder);
    env().run("shown, popped = {}, 0\n"
              "local ui = {}\n"
              "function ui.ShowPanel(name, parent, data) shown[#shown + 1] = name; dialog = data end\n"
              "function ui.PopStackLayer() popped = popped + 1; return true end\n"
              "PanelManager.Instance():Init(ui)\n");
    BITQuiz* quiz = BITQuiz::Create();
    ASSERT_NE(quiz, nullptr);
    auto resource = std::make_shared<ZIR::BITResource>();
    resource->id = 5;
    resource->type = ZIR::ResourceType_Quiz;
    resource->data = ZIR::SampleData{R"({"id":5})"};
    std::vector<std::string> seen;
    Handlers owner;
    quiz->registerAnswerCallback(bind(&owner, [&seen](std::string json) { seen.push_back("answer " + json); }));
    quiz->registerEndCallback(bind(&owner, [&seen] { seen.push_back("end"); }));
    quiz->registerQuizDataCallback(
        bind(&owner, [&seen, quiz](ZIR::IBITResourceObject& view, std::string qid, std::vector<int> choices, int) {
            seen.push_back("choice " + qid + (&view == quiz ? " from the view" : ""));
        }));
    quiz->Show(*parent, resource, ZIR::BITShowMode_Branch);
    EXPECT_EQ(env().run("return AnswerModule.calls[1]")[0].asText(), R"(content {"id":5})");
    env().run("AnswerModule.choice('q1', {0}, 1); AnswerModule.over('{}'); AnswerModule.close()");
    EXPECT_EQ(seen, (std::vector<std::string>{"choice q1 from the view", "answer {}", "end"}));
    EXPECT_EQ(env().run("return #shown")[0].asInt(), 0) << "outside a live class no dialog follows";

    // In a live class the end opens the dialog; hiding twice closes it once, and its button starts the quiz over.
    quiz->setInLiveMode(1);
    // The lower-case close is the callback the script was handed, not its Close function, so it
    // adds nothing to calls.
    env().run("AnswerModule.close()");
    EXPECT_EQ(env().run("return shown[1]")[0].asText(), "DialogPanel");
    EXPECT_TRUE(quiz->isShowDialog);
    quiz->Hidden();
    quiz->Hidden();
    EXPECT_EQ(env().run("return popped")[0].asInt(), 1);
    // The fifth entry of the dialog's data is the handler of its button.
    env().run("dialog[5](1)");
    EXPECT_EQ(env().run("return #AnswerModule.calls")[0].asInt(), 4) << "opened, closed twice, opened again";
    EXPECT_EQ(env().run("return AnswerModule.calls[4]")[0].asText(), R"(content {"id":5})");
    // PanelManager is a singleton and would otherwise keep the ui table of a Lua environment that
    // TearDown destroys.
    PanelManager::Instance().Init(Value());
}

// answer is a zero-based index into options. The middle question has no options, so two questions
// count.
const char* kQuiz = R"({"id": 7, "questions": [
    {"id": "a", "title": "星星挂在哪里？", "options": ["天上", "水里"], "answer": 0},
    {"id": "bad", "title": "no options", "options": [], "answer": 0},
    {"id": "b", "title": "“一闪一闪”的下一句？", "options": ["咚咚咚", "亮晶晶", "喵喵喵"], "answer": 1}]})";

TEST_F(AnswerModuleTest, TheQuizAsksEachQuestionLetsTheChildTryAgainAndReportsTheAnswers) {
    env().run("require 'AnswerModule'");
    Handlers h;
    h.attach();
    AnswerModule::Instance().Init(*parent, kQuiz);
    EXPECT_EQ(text("AnswerModule/card/progress"), "1 / 2") << "the question without options is left out";
    EXPECT_EQ(text("AnswerModule/card/title"), "星星挂在哪里？");
    tapAt("AnswerModule/card/options/option1");
    EXPECT_EQ(picture("AnswerModule/card/options/option0/Mark"), "<none>") << "no mark before a choice";
    EXPECT_EQ(picture("AnswerModule/card/options/option1/Mark"), "kit/art/icon_close");
    EXPECT_EQ(text("AnswerModule/card/progress"), "1 / 2") << "a wrong answer stays on the question";
    tapAt("AnswerModule/card/options/option0");
    // A tap after the right answer has no effect: the choices reported below are 1 and 0, without
    // a third.
    tapAt("AnswerModule/card/options/option1");
    seconds(1);
    EXPECT_EQ(text("AnswerModule/card/progress"), "2 / 2");
    EXPECT_EQ(parent->find("AnswerModule/card/options/option3"), nullptr) << "three options, three buttons";
    tapAt("AnswerModule/card/options/option1");
    seconds(1);
    ASSERT_EQ(h.seen.size(), 3u);
    EXPECT_EQ(h.seen[0], "choice a 1 0 / 1");
    EXPECT_EQ(h.seen[1], "choice b 1 / 1");
    // Skips the 7 characters of the "answer " prefix. Both sides are parsed and dumped, so spacing
    // does not matter. choice is the last option chosen, and right means right at the first try:
    // question a ends on the correct 0 after 2 tries and still counts as false, which leaves 1
    // right of 2.
    const JsonNode answer = JsonNode::parse(h.seen[2].substr(7));
    EXPECT_EQ(answer.dump(), JsonNode::parse(R"({"id":7,"answers":[{"id":"a","choice":0,"tries":2,"right":false},
        {"id":"b","choice":1,"tries":1,"right":true}],"right":1,"total":2})")
                                 .dump());
    EXPECT_NE(parent->find("AnswerModule"), nullptr) << "the card cheers a moment before it closes";
    seconds(2);
    EXPECT_EQ(h.seen.back(), "closed");
    frames(1);
    EXPECT_EQ(parent->find("AnswerModule"), nullptr);
}

TEST_F(AnswerModuleTest, AQuizWithoutQuestionsOffersAWayOnAndCloseRemovesTheCard) {
    env().run("require 'AnswerModule'");
    Handlers h;
    h.attach();
    // Text that does not parse still opens a card, with one button that closes it and no answer
    // reported.
    AnswerModule::Instance().Init(*parent, "not json");
    tapAt("AnswerModule/card/options/goOn");
    EXPECT_EQ(h.seen, (std::vector<std::string>{"closed"})) << "no answer is made up";
    AnswerModule::Instance().Init(*parent, kQuiz);
    AnswerModule::Instance().Close();
    frames(1);
    EXPECT_EQ(parent->find("AnswerModule"), nullptr);
}

} // namespace
} // namespace pellomar
