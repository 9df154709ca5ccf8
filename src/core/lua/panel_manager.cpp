/*
 * Carries calls from C++ to the functions of script tables and wraps C++ callbacks for the way
 * back. `PanelManager::Init` picks the functions out of the UI manager's table; the other methods
 * pack their arguments into values and invoke them. Until then `ShowPanel` throws, while the other
 * calls into the script do nothing. Script errors reach the C++ caller, except in `ShowToast`,
 * which reports them itself. `Tipsmanager` goes through the toasts, and `CouponManager` works the
 * same way with a table of its own.
 */
#include "core/lua/panel_manager.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/program/trace.h"
#include "platform/script/type.h"

#include <algorithm>

namespace pellomar {

namespace {
// Holds the C++ function for as long as a script or control holds the callable, so whatever the
// function captures must stay valid that long.
class NativeCallable final : public Invocable {
public:
    NativeCallable(std::function<Value(std::span<const Value>)> fn, std::string name)
        : fn_(std::move(fn)), name_(std::move(name)) {}
    Value invoke(std::span<const Value> args) const override { return fn_(args); }
    std::string describe() const override { return name_; }

private:
    std::function<Value(std::span<const Value>)> fn_;
    std::string name_;
};

std::shared_ptr<const Invocable> functionIn(const Value& table, std::string_view name) {
    if (table.kind() != Value::Kind::Table) return nullptr;
    const Value& v = table[name];
    return v.kind() == Value::Kind::Function ? v.asFunction() : nullptr;
}

// A null node crosses as an empty value, not as an object value around null.
Value nodeValue(Node* node) { return node ? Value(Ref<Object>(node)) : Value(); }
} // namespace

std::shared_ptr<const Invocable> scriptCallable(std::function<Value(std::span<const Value>)> fn, std::string name) {
    return std::make_shared<NativeCallable>(std::move(fn), std::move(name));
}

// Does not test `fn`: callers check it first, since a table may lack the function.
Value PanelManager::call(const std::shared_ptr<const Invocable>& fn, ValueList args) const { return fn->invoke(args); }

// A value that is not a table is ignored and the earlier functions stay. A new table replaces them
// all, and those it lacks become null.
void PanelManager::Init(const Value& table) {
    if (table.kind() != Value::Kind::Table) return;
    _UIManagerTable = table;
    showPanel = functionIn(table, "ShowPanel");
    popPanel = functionIn(table, "PopStackLayer");
    showView = functionIn(table, "ShowView");
    hideView = functionIn(table, "HideView");
    showToast = functionIn(table, "ShowToast");
    hideToast = functionIn(table, "HideToast");
    closePanel = functionIn(table, "ClosePanel");
}

Node* PanelManager::ShowPanel(const std::string& panelName, Node* parent, const Value& data, const Value& showType) {
    if (!showPanel) throw ScriptError("ShowPanel " + panelName + ": the UI manager has not started");
    Value panel = call(showPanel, {Value(panelName), nodeValue(parent), data, showType});
    // The script may return either a panel table, whose "gameObject" is the node, or the node
    // itself. An object that is no `Node` gives null.
    if (panel.kind() == Value::Kind::Table) return dynamic_cast<Node*>(panel["gameObject"].asObject());
    return dynamic_cast<Node*>(panel.asObject());
}

void PanelManager::ShowView(const std::string& panelName, Node* parent, const Value& data) {
    if (showView) call(showView, {Value(panelName), nodeValue(parent), data});
}

void PanelManager::HideView(const std::string& panelName, const Value& param) {
    if (hideView) call(hideView, {Value(panelName), param});
}

void PanelManager::ClosePanel(const std::string& panelName) {
    if (closePanel) call(closePanel, {Value(panelName)});
}

bool PanelManager::PopPanel(const std::string& panelName) {
    if (!popPanel) return false;
    Value v = call(popPanel, {Value(panelName)});
    // Just a real boolean true counts; a script that returns a number or nothing gives false.
    return v.kind() == Value::Kind::Bool && v.asBool();
}

void PanelManager::ShowDialogPanel(DialogCallback callback, const std::string& title, const std::string& content,
                                   const std::string& rightText, const std::string& leftText, Node& parent) {
    auto choose = scriptCallable(
        [callback](std::span<const Value> args) {
            // A missing or non-numeric choice arrives as 0, which is neither button; fractions are
            // cut off.
            callback(args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber()));
            return Value();
        },
        "DialogCallback");
    ValueList data{Value(title), Value(content), Value(rightText), Value(leftText), Value(choose)};
    // Before `Init` no dialog appears and `callback` is not called, so a caller that waits for the
    // choice should test `ready()`.
    if (showPanel) call(showPanel, {Value("DialogPanel"), nodeValue(&parent), Value(std::move(data)), Value()});
}

void PanelManager::ShowIntegralPanel(int integral, Node* parent, int totalIntegral) {
    // No points, no panel. For 5 points and a total of 120 the script gets {"+5", 120}: the first
    // is text, the second a number.
    if (integral == 0) return;
    ValueList data{Value("+" + std::to_string(integral)), Value(totalIntegral)};
    if (showPanel) call(showPanel, {Value("IntegralTipPanel"), nodeValue(parent), Value(std::move(data)), Value()});
}

void PanelManager::ShowToast(int type, const std::string& content, Node* parent, float time, float fromBottom) {
    ValueEntries data{{"type", Value(type)}, {"data", Value(content)}};
    // Optional keys are left out rather than sent as 0, so the script can tell them from set ones:
    // type 1, "ok" and time 2 give {type = 1, data = "ok", time = 2}.
    if (time != 0) data.emplace_back("time", Value(time));
    if (fromBottom > 0) data.emplace_back("fromBottom", Value(fromBottom));
    // Written before the check below, so the trace also has toasts asked for before the UI manager
    // started.
    Trace::write("toast", std::to_string(type), content);
    if (!showToast) return;
    // A toast is a side matter for its callers, so a script error is logged here and does not
    // break off what they were doing.
    try {
        call(showToast, {Value(std::move(data)), nodeValue(parent)});
    } catch (const std::exception& e) {
        logError("ShowToast {}", content);
        reportFault("ShowToast", e.what());
    }
}

// This is the "ShowToast" that scripts see: no parent, and a time that is not a number counts as
// 0.
void PanelManager::scriptToast(int type, const std::string& content, const Value& time) {
    ShowToast(type, content, nullptr, time.isNumber() ? static_cast<float>(time.asNumber()) : 0.0f);
}

void PanelManager::HideToast() {
    if (hideToast) call(hideToast, {Value(false)});
}

// The jump comes before the pop, and each is skipped by itself when its function is missing. The
// pop passes no name, unlike `PopPanel`.
void PanelManager::JumpToLayer(const std::string& layerName, bool removeself, bool hideUp) {
    if (auto jump = functionIn(_UIManagerTable, "JumpStackLayer")) call(jump, {Value(layerName), Value(hideUp)});
    if (removeself && popPanel) call(popPanel, {});
}

void PanelManager::ClearAllStackLayer() {
    if (auto clear = functionIn(_UIManagerTable, "ClearAllStackLayer")) call(clear, {});
}

void PanelManager::panelShown(const std::string& panelName) {
    // Entries are never removed and repeats are kept, so `hasShown` tells whether a panel has been
    // shown at some time, not whether it is open now.
    shown_.push_back(panelName);
    Trace::write("panel", panelName);
}

bool PanelManager::hasShown(const std::string& panelName) const {
    return std::find(shown_.begin(), shown_.end(), panelName) != shown_.end();
}

void PanelManager::describe(Type<PanelManager>& type) {
    using P = PanelManager;
    type.staticMethod(
            "Instance", +[] { return Ref<PanelManager>(&Instance()); })
        .method("Init", &P::Init)
        .method("ShowToast", &P::scriptToast)
        .method("HideToast", &P::HideToast)
        .method("panelShown", &P::panelShown);
}

// `none` becomes toast type 1 and `wait` type 2; the other kinds show nothing. The time of 0
// leaves the duration to the script.
void Tipsmanager::ShowTips(TipType type, Node* parent, const std::string& content, float fromBottom) {
    if (type == TipType::none) PanelManager::Instance().ShowToast(1, content, parent, 0, fromBottom);
    else if (type == TipType::wait) PanelManager::Instance().ShowToast(2, content, parent, 0, fromBottom);
}

void Tipsmanager::HideTips() { PanelManager::Instance().HideToast(); }

void CouponManager::Init(const Value& table) {
    if (table.kind() != Value::Kind::Table) return;
    _CouponManagerTable = table;
    setOnBackSceneCall = functionIn(table, "SetOnBackSceneCall");
}

void CouponManager::SetOnBackSceneCall(const std::string& coupon) {
    if (!setOnBackSceneCall) return;
    ValueEntries dict{{"showType", Value("0")}, {"couponTable", Value(coupon)}, {"fromOtherScene", Value("1")}};
    // The function gets one argument, a list with a single table in it, so the script reads the
    // coupon as arg[1].couponTable. The flags are the texts "0" and "1", not numbers.
    setOnBackSceneCall->invoke(std::vector<Value>{Value(ValueList{Value(std::move(dict))})});
}

void CouponManager::describe(Type<CouponManager>& type) {
    type.staticMethod(
            "Instance", +[] { return Ref<CouponManager>(&Instance()); })
        .method("Init", &CouponManager::Init);
}

} // namespace pellomar
