/*
 * Runs a quiz through the shared AnswerModule: Show hooks this object's handlers into that
 * singleton, then starts it with the sample's url. Choices and results go on to the registered
 * callbacks. At the end, a non-zero inLiveMode also raises a dialog, whose button calls Show again
 * with the parent, resource and mode kept from last time.
 */
#include "lesson/resources/bit_quiz.h"

#include "content/lessons/lesson_data.h"
#include "core/lua/panel_manager.h"
#include "lesson/resources/answer_module.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"

namespace pellomar {

using namespace ZIR;

void BITQuiz::describe(Type<BITQuiz>& type) { type.method("onEndCallback", &BITQuiz::onEndCallback); }

BITQuiz* BITQuiz::Create() { return inactiveCopyOf<BITQuiz>(kTemplate, "BITQuiz"); }

void BITQuiz::Show(Node& parent, const BITResourcePtr& bitResource, BITShowMode mode) {
    showParent = Ref<Node>(&parent);
    showMode = mode;
    _curBITResource = bitResource;
    const auto* sample = bitResource ? bitResource->dataAs<SampleData>() : nullptr;
    AnswerModule& answers = AnswerModule::Instance();
    // Handlers go in before Init, so whatever it reports at once already reaches this quiz.
    answers.onAnswerOverCall = bind(this, &BITQuiz::onResultCallback);
    answers.onEndCallback = bind(this, &BITQuiz::onEndCallback);
    answers.quizDataCallBack = bind(this, &BITQuiz::onChoiceData);
    answers.Init(parent, sample ? sample->url : std::string());
}

void BITQuiz::Hidden() {
    AnswerModule::Instance().Close();
    node().setActive(false);
    // Without this flag, hiding a quiz that has no dialog open would still pop a panel.
    if (isShowDialog) {
        PanelManager::Instance().PopPanel();
        isShowDialog = false;
    }
}

void BITQuiz::onChoiceData(std::string qid, std::vector<int> answers, int status) {
    if (quizDataCallBack) quizDataCallBack(*this, std::move(qid), std::move(answers), status);
}

void BITQuiz::onResultCallback(std::string json) {
    if (resultCallback) resultCallback(std::move(json));
}

void BITQuiz::onEndCallback() {
    // Runs before the inLiveMode test, so a change the callback makes there decides whether the
    // dialog appears.
    if (endCallback) endCallback();
    if (inLiveMode != 0) showResultDialog();
}

void BITQuiz::showResultDialog() {
    if (!PanelManager::Instance().ready() || !showParent) return;
    PanelManager::Instance().ShowDialogPanel(bind(this, &BITQuiz::onDialogButton), "亲爱的同学", "恭喜你成功完成该练习",
                                             "再来一次", "", *showParent);
    isShowDialog = true;
}

// The button index is ignored: whichever arrives, the quiz restarts.
void BITQuiz::onDialogButton(int) {
    // The dialog has closed itself by now.
    isShowDialog = false;
    if (showParent) Show(*showParent, _curBITResource, showMode);
}

} // namespace pellomar
