// The one Lua environment of the app. It serves `require` from the scripts of the archive "lua.ab" (or from a folder
// while archives are off), runs the entry module "Main", and drives the scripts' global update functions from the
// frame loop: "Update" and "_luaUpdate" every frame, "LateUpdate" after it, "FixedUpdate" every physics step,
// "OnGUI" every GUI event and "EndOfFrameUpdate" at the end of every frame. "WantsFrames", when the scripts have it,
// says whether "Update" and "LateUpdate" have anything to do: while they have not, a still window may sleep.
//
// A failing script function is logged with its traceback and counted as a fault; the app goes on.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"
#include "platform/script/lua.h"
#include "utils/engine/singletons.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pellomar {

template <class T>
class Type;

/// The entries of a script archive: asset names as the archive lists them, and their bytes.
using ScriptArchive = std::vector<std::pair<std::string, std::string>>;

class LuaManager : public OplexSingleton<LuaManager> {
public:
    static void describe(Type<LuaManager>& type);
    /// Reads the archive "lua.ab"; nothing when the asset index has no such archive or it cannot be read.
    static std::function<std::optional<ScriptArchive>()>& archiveSource();
    /// Where scripts are read from while archives are off; the writable data folder's "Lua" by default.
    static std::string& scriptFolder();
    /// Whether scripts come from the archive; follows the start-up switch unless set.
    static std::optional<bool>& useArchive();

    /// Loads the scripts, makes the environment and runs "Main". False, after a log line, when the scripts are
    /// missing or "Main" fails: the caller offers repair.
    bool Init();
    void InitLuaEnv();
    /// Fills the script table from the archive; false when it has no scripts.
    bool LoadLuaList();
    std::optional<std::string> CustomLoaderMethod(std::string_view module) const;
    bool StartMain();
    /// Runs a chunk once; nothing, after an error line, when it fails.
    std::optional<ValueList> DoString(const std::string& script);
    /// The environment; throws `ScriptError` before `Init`.
    LuaEnv& GetLuaEnv();
    bool hasEnv() const { return static_cast<bool>(luaenv); }
    /// Calls the script's global "Log" with the text, when there is an environment.
    static void StackLog(const std::string& text);
    /// Reads a list of archive entries ("name|md5|size" a line, each line logged) and goes through the script
    /// entries, those under "/lua/", one a frame. The scripts themselves come from "lua.ab"; those already read stay.
    /// Returns the script entries; none when the file is missing.
    std::vector<std::string> InitLuaBundle(const std::string& listPath);
    /// Goes through the names one a frame, then calls `done` (not for an empty list).
    void Init(std::vector<std::string> names, std::function<void()> done);
    static constexpr const char* luaPathprefix = "/lua/";

    /// The script name of an archive asset: "assets/lua/ui/x.lua" is "ui/x".
    static std::string scriptName(std::string assetName);
    const std::map<std::string, std::string>& scripts() const { return mLuaStringMap; }

protected:
    void onFrame() override;
    void onAfterFrame() override;
    void onPhysicsStep() override;
    void onGuiEvent(const GuiEvent&) override;
    void onEndOfFrame() override;
    void onDestroyed() override;

private:
    void callGlobal(const LuaFunction& fn, const char* what);
    Routine bundleRoutine(std::vector<std::string> names, std::function<void()> done);

    LuaFunction updateCallBack, lateUpdateCallBack, _luaUpdate, fixedUpdateCallBack, onGUICallBack;
    std::unique_ptr<LuaEnv> luaenv;
    std::map<std::string, std::string> mLuaStringMap;
    static inline Ref<LuaManager> current_;
    bool started_ = false;
    bool endOfFrameBroken_ = false;
};

} // namespace pellomar
