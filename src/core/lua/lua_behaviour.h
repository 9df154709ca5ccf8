// A script table as the behaviour of a node: the node's life events reach the table's functions "Awake", "Start",
// "OnEnable", "OnDisable", "OnDestroy", "OnApplicationPause", "OnApplicationFocus" and "OnApplicationQuit", and
// controls under it can be wired to script functions by node name.
//
// Values cross into C++ as copies, so the table's functions come already bound to their table
// (`Kit.behaviour(node, self)` in the scripts makes such a table); they are called without the table.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/script/value.h"

#include <map>
#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;

class LuaBehaviour : public Behaviour {
public:
    static void describe(Type<LuaBehaviour>& type);

    void Init(const Value& table);
    bool CheckValid() const { return mLuaTable.kind() == Value::Kind::Table; }
    void DontDestroyOnLoadThis();
    /// Wires the control of `type` on the node ("Button", "Toggle", "Slider", "Scrollbar", "ScrollRect",
    /// "DropDown") to the function; a node name is wired once until `RemoveClick`.
    void AddClick(const Value& node, const Value& function, const Value& type);
    void RemoveClick(const Value& node);
    void ClearClick();
    /// Lets go of a script function or table that the caller keeps (the script's reference to it is released with
    /// its last holder) and leaves the caller's variable empty; an empty variable stays as it is.
    static void SafeRelease(Value& reference) { reference = Value(); }

protected:
    void onEnabled() override;
    void onFirstFrame() override;
    void onDisabled() override;
    void onDestroyed() override;
    void onPause(bool paused) override;
    void onFocus(bool focused) override;
    void onQuit() override;

private:
    void call(const std::shared_ptr<const Invocable>& fn, const char* what, ValueList args = {});

    Value mLuaTable;
    std::map<std::string, std::shared_ptr<const Invocable>> mButtonCallbacks;
    std::shared_ptr<const Invocable> luaAwake, luaStart, luaOnDestroy, luaOnEnable, luaOnDisable, luaOnApplicationQuit,
        luaOnApplicationPause, luaOnApplicationFocus;
    bool mIsStarted = false;
    bool inited_ = false;
};

} // namespace pellomar
