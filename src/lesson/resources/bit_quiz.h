// The view of a quiz resource, and of every resource kind without a view of its own. It draws nothing itself: it
// hands the quiz to the answer module and passes its results on.
#pragma once

#include "lesson/model/resource_objects.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"

#include <string>

namespace pellomar {

template <class T>
class Type;

class BITQuiz : public Behaviour, public ZIR::IBITResourceObject {
public:
    static constexpr const char* kTemplate = "lesson/bit_quiz.lua";

    static void describe(Type<BITQuiz>& type);
    /// A hidden view at the root of the active scene; null when the template cannot be made.
    static BITQuiz* Create();

    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void Hidden() override;
    void BITPause(const ZIR::BITEvent*, bool) override {}
    void BITPlay(const ZIR::BITEvent&, int, bool, float = 1.0f) override {}
    void onClose() override {}
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack) override {}
    void registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack,
                                 ZIR::onRecognizeClickCallback) override {}
    bool isShowing() override { return node().activeSelf(); }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }

    void registerQuizDataCallback(ZIR::onQuizDataCallBack callback) { quizDataCallBack = std::move(callback); }
    void registerAnswerCallback(Callback<void(std::string)> callback) { resultCallback = std::move(callback); }
    void registerEndCallback(Callback<void()> callback) { endCallback = std::move(callback); }
    void setInLiveMode(int mode = 0) { inLiveMode = mode; }

    void onChoiceData(std::string qid, std::vector<int> answers, int status);
    void onResultCallback(std::string json);
    void onEndCallback();

    ZIR::BITResourcePtr _curBITResource;
    Callback<void(std::string)> resultCallback;
    ZIR::onQuizDataCallBack quizDataCallBack;
    int inLiveMode = 0;
    Callback<void()> endCallback;
    Ref<Node> showParent;
    ZIR::BITShowMode showMode = ZIR::BITShowMode_Branch;
    bool isShowDialog = false;

private:
    void showResultDialog();
    void onDialogButton(int index);
};

} // namespace pellomar
