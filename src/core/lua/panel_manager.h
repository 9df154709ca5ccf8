// Front ends of the Lua UI: the rest of the app shows and closes panels, dialogs and toasts by name through
// `PanelManager`, which calls the functions that the UI manager script hands over in `Init`.
//
//   PanelManager::Instance().ShowToast(1, "已保存到相册");
//   PanelManager::Instance().ShowDialogPanel(bind(this, &Game::onChoice), "提示", "再玩一次？", "好的", "不了",
//   node());
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/node.h"
#include "platform/script/value.h"
#include "utils/engine/singletons.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

/// The button chosen in a dialog: 1 for the right button, 2 for the left one.
using DialogCallback = Callback<void(int index)>;

/// A C++ callback as something scripts can call.
std::shared_ptr<const Invocable> scriptCallable(std::function<Value(std::span<const Value>)> fn, std::string name);

class PanelManager : public Object, public Singleton<PanelManager> {
public:
    static void describe(Type<PanelManager>& type);

    /// Called by the UI manager script with its own table.
    void Init(const Value& table);
    bool ready() const { return static_cast<bool>(showPanel); }

    /// The panel's root node; throws `ScriptError` before the UI manager has handed its functions over.
    Node* ShowPanel(const std::string& panelName, Node* parent = nullptr, const Value& data = {},
                    const Value& showType = {});
    void ShowView(const std::string& panelName, Node* parent = nullptr, const Value& data = {});
    void HideView(const std::string& panelName, const Value& param = {});
    void ClosePanel(const std::string& panelName);
    bool PopPanel(const std::string& panelName = "");
    /// The table the dialog gets: 1 title, 2 content, 3 right button text, 4 left button text, 5 the callback.
    void ShowDialogPanel(DialogCallback callback, const std::string& title, const std::string& content,
                         const std::string& rightText, const std::string& leftText, Node& parent);
    void ShowIntegralPanel(int integral = 0, Node* parent = nullptr, int totalIntegral = 0);
    void ShowIntegralTipPanel(int contentType = -1, int integral = 3, Node* parent = nullptr) {}
    /// Toast types: 1 a message, 2 a waiting indicator, 3 a save confirmation. A time of 0 leaves it to the script.
    /// The toast sits under the top band; a `fromBottom` above 0 stands its centre that far above the bottom edge
    /// instead, for a screen whose top shows what a toast must not hide (a teacher playing).
    void ShowToast(int type, const std::string& content, Node* parent = nullptr, float time = 0, float fromBottom = 0);
    void HideToast();
    void JumpToLayer(const std::string& layerName, bool removeself = false, bool hideUp = false);
    void ClearAllStackLayer();
    /// The UI manager tells of every panel it shows, for the trace and for knowing when the home screen is up.
    void panelShown(const std::string& panelName);
    bool hasShown(const std::string& panelName) const;

private:
    void scriptToast(int type, const std::string& content, const Value& time);
    Value call(const std::shared_ptr<const Invocable>& fn, ValueList args) const;

    std::shared_ptr<const Invocable> showPanel, showView, hideView, closePanel, popPanel, showToast, hideToast;
    Value _UIManagerTable;
    std::vector<std::string> shown_;
};

enum class TipType {
    none = 0,
    succeed = 1,
    warning = 2,
    update = 3,
    teacher = 4,
    wait = 5,
    QA = 6,
    QAOverplus = 7,
    logoAnimation = 10,
    messageBox = 11,
    messageBoxWithData = 12,
};

/// The older tip kinds, shown as toasts.
class Tipsmanager : public Object, public Singleton<Tipsmanager> {
public:
    /// `fromBottom` places the tip as `PanelManager::ShowToast` does.
    void ShowTips(TipType type, Node* parent, const std::string& content, float fromBottom = 0);
    void HideTips();
};

/// Keeps the script function that offers a coupon when the learner leaves a practice scene.
class CouponManager : public Object, public Singleton<CouponManager> {
public:
    static void describe(Type<CouponManager>& type);
    void Init(const Value& table);
    void Update() {}
    /// Calls the script with {showType = "0", couponTable = coupon, fromOtherScene = "1"}.
    void SetOnBackSceneCall(const std::string& coupon);

private:
    std::shared_ptr<const Invocable> setOnBackSceneCall;
    Value _CouponManagerTable;
};

} // namespace pellomar
