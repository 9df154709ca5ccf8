// The bridge between a lesson's quiz and the quiz module of the Lua scripts (the global table "AnswerModule" with
// "Init" and "Close"). The script draws the quiz and answers through three callbacks, which reach whichever handlers
// the quiz of the moment has set here.
//
//   AnswerModule::Instance().onAnswerOverCall = bind(this, &BITQuiz::onResultCallback);
//   AnswerModule::Instance().Init(parent, quizJson);
#pragma once

#include "platform/base/callback.h"
#include "platform/script/lua.h"
#include "utils/engine/singletons.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Node;

class AnswerModule : public Singleton<AnswerModule> {
public:
    /// The quiz was answered: the answer as JSON.
    using OnAnswerOverDel = Callback<void(std::string answerJson)>;
    /// One question was answered: its id, the choices made, and its status.
    using QuizDataCallBack = Callback<void(std::string qid, std::vector<int> aswArr, int status)>;

    /// Opens the script's quiz under `parent`. A missing or failing script is logged and opens nothing.
    void Init(Node& parent, const std::string& json);
    /// Closes the script's quiz.
    void Close();

    void OnAnswerOver(std::string answerJson);
    void OnASClose();
    void onChoiceData(std::string qid, std::vector<int> aswArr, int status);

    Callback<void()> onEndCallback;
    OnAnswerOverDel onAnswerOverCall;
    QuizDataCallBack quizDataCallBack;

private:
    /// The script's table, found once (again only when the scripts were loaded anew).
    bool findTable();

    LuaTable answerModuleTablel;
    LuaFunction _luaClose;
    std::shared_ptr<const Invocable> _onCloseCallback;
    std::shared_ptr<const Invocable> _onAnswerOverCall;
    std::shared_ptr<const Invocable> _quizDataCallBack;
    LuaFunction _luaInit;
};

} // namespace pellomar
