/*
 * Passes a quiz to the Lua table AnswerModule and brings its answers back to C++. Init wraps three
 * member functions as script callables and gives them to the script's Init with the parent node
 * and the quiz JSON. When the script calls one, its arguments are converted and the handler set at
 * that moment runs. Exceptions from the script's Init or Close are caught and logged, so they do
 * not reach the lesson.
 */
#include "lesson/resources/answer_module.h"

#include "core/lua/lua_manager.h"
#include "core/lua/panel_manager.h"
#include "platform/scene/node.h"
#include "utils/log/log.h"

#include <exception>

namespace pellomar {

namespace {
constexpr const char* kTag = "AnswerModule";
constexpr const char* kModule = "AnswerModule";

// A missing or nil argument gives empty text. Other kinds go through toString, so a script may
// pass a question id as a number.
std::string textArg(std::span<const Value> args, std::size_t i) {
    if (i >= args.size()) return {};
    const Value& v = args[i];
    if (v.kind() == Value::Kind::Text) return v.asText();
    return v.isNil() ? std::string() : v.toString();
}

// Fractions are cut towards zero, so 2.9 becomes 2. A missing or non-numeric argument gives 0,
// which the handler cannot tell from a real 0.
int intArg(std::span<const Value> args, std::size_t i) {
    return i < args.size() && args[i].isNumber() ? static_cast<int>(args[i].asNumber()) : 0;
}

// Entries that are not numbers are left out and the rest move up: a list of 1, "a", 3 gives 1, 3.
std::vector<int> intsArg(std::span<const Value> args, std::size_t i) {
    std::vector<int> out;
    if (i >= args.size() || args[i].kind() != Value::Kind::List) return out;
    for (const Value& v : args[i].asList())
        if (v.isNumber()) out.push_back(static_cast<int>(v.asNumber()));
    return out;
}
} // namespace

bool AnswerModule::findTable() {
    if (answerModuleTablel) return true;
    // The cached functions belong to the table they came from, so they are dropped before a new
    // lookup; Init and Close then fetch them again.
    _luaInit = LuaFunction();
    _luaClose = LuaFunction();
    LuaManager* lua = LuaManager::Instance();
    if (!lua->hasEnv()) return false;
    answerModuleTablel = lua->GetLuaEnv().globalTable(kModule);
    return static_cast<bool>(answerModuleTablel);
}

void AnswerModule::Init(Node& parent, const std::string& json) {
    // The callables are built on the first call and reused by later quizzes. They hold a plain
    // this, which relies on the module living on as a singleton.
    if (!_onAnswerOverCall) {
        _onAnswerOverCall = scriptCallable(
            [this](std::span<const Value> args) {
                OnAnswerOver(textArg(args, 0));
                return Value();
            },
            "AnswerModule.OnAnswerOver");
        _onCloseCallback = scriptCallable(
            [this](std::span<const Value>) {
                OnASClose();
                return Value();
            },
            "AnswerModule.OnASClose");
        _quizDataCallBack = scriptCallable(
            [this](std::span<const Value> args) {
                onChoiceData(textArg(args, 0), intsArg(args, 1), intArg(args, 2));
                return Value();
            },
            "AnswerModule.onChoiceData");
    }
    if (!findTable()) {
        Log::E(kTag, "找不到答题模块", false);
        return;
    }
    if (!_luaInit) _luaInit = answerModuleTablel.function("Init");
    if (!_luaInit) {
        Log::E(kTag, "答题模块没有Init", false);
        return;
    }
    try {
        _luaInit.call({Value(Ref<Object>(&parent)), Value(json), Value(_onAnswerOverCall), Value(_onCloseCallback),
                       Value(_quizDataCallBack)});
    } catch (const std::exception& e) { Log::E(kTag, std::string("答题模块打开失败......") + e.what(), false); }
}

void AnswerModule::Close() {
    if (!findTable()) return;
    if (!_luaClose) _luaClose = answerModuleTablel.function("Close");
    if (!_luaClose) return;
    try {
        _luaClose.call();
    } catch (const std::exception& e) { Log::E(kTag, std::string("答题模块关闭失败......") + e.what(), false); }
}

// The handlers are copied first: each may open the next quiz, which sets new ones.
void AnswerModule::OnAnswerOver(std::string answerJson) {
    if (auto handler = onAnswerOverCall) handler(std::move(answerJson));
}

void AnswerModule::OnASClose() {
    if (auto handler = onEndCallback) handler();
}

void AnswerModule::onChoiceData(std::string qid, std::vector<int> aswArr, int status) {
    if (auto handler = quizDataCallBack) handler(std::move(qid), std::move(aswArr), status);
}

} // namespace pellomar
