/*
 * Owns the Lua environment and feeds it scripts and frame events. `Init` first fills
 * `mLuaStringMap` when archives are on, then makes the environment, then runs "Main"; `require`
 * comes back through `CustomLoaderMethod`, which reads that map or a folder. `StartMain` picks up
 * the global update functions, and the frame handlers call them until `onDestroyed` empties the
 * handles and drops the environment. The archive source, script folder and archive switch are
 * shared statics that must be set before `Init` to affect it.
 */
#include "core/lua/lua_manager.h"

#include "core/state/app_config.h"
#include "core/state/app_paths.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/base/loop_rest.h"
#include "platform/data/text.h"
#include "platform/io/files.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

#include <algorithm>
#include <limits>
#include <fstream>
#include <sstream>

namespace pellomar {

namespace {
constexpr int kCollectEvery = 50;

// `part` must not be empty, as an empty one is found at 0 for ever. Each search starts from the
// front again, so text joined by a removal goes too: "aabb" without "ab" becomes "ab", then "".
void eraseAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
}
// The module "ui.main" becomes "ui/main"; slashes already there stay.
std::string modulePath(std::string_view module) {
    std::string path(module);
    std::replace(path.begin(), path.end(), '.', '/');
    return path;
}
} // namespace

std::function<std::optional<ScriptArchive>()>& LuaManager::archiveSource() {
    static std::function<std::optional<ScriptArchive>()> source;
    return source;
}

std::string& LuaManager::scriptFolder() {
    static std::string folder;
    return folder;
}

std::optional<bool>& LuaManager::useArchive() {
    static std::optional<bool> use;
    return use;
}

// Expects a name already in lower case. The "tmp" folder is tested first because its files end in
// "bytes" too, and the second branch would leave their folder on. "assets/lua/tmp/ui/x.lua.bytes"
// and "assets/tmplua/ui/x.lua.bytes" both give "ui/x".
std::string LuaManager::scriptName(std::string name) {
    static const std::string packagePrefix = lowerAscii("Assets/TmpLua/");
    if (name.rfind("assets/lua/tmp/", 0) == 0) {
        eraseAll(name, "assets/lua/tmp/");
        eraseAll(name, ".lua.bytes");
    } else if (name.ends_with("bytes")) {
        eraseAll(name, packagePrefix);
        eraseAll(name, ".lua.bytes");
    } else {
        eraseAll(name, "assets/lua/");
        eraseAll(name, ".lua");
    }
    return name;
}

bool LuaManager::Init() {
    const bool archive = useArchive().value_or(AppCfg::isUseAssetBundleLoad());
    bool scriptsThere = true;
    if (archive) scriptsThere = LoadLuaList();
    // Made even when the archive gave no scripts, so `GetLuaEnv` and `DoString` work after a
    // failed `Init`; just "Main" is skipped.
    InitLuaEnv();
    if (!scriptsThere) return false;
    return StartMain();
}

void LuaManager::InitLuaEnv() {
    // Lets the static `StackLog` find the manager that holds the environment.
    current_.reset(this);
    luaenv = std::make_unique<LuaEnv>(LuaOptions{}, &Registry::global());
    luaenv->addLoader([this](std::string_view module) { return CustomLoaderMethod(module); });
}

bool LuaManager::LoadLuaList() {
    std::optional<ScriptArchive> archive;
    // A source that is unset or throws leaves `archive` empty and ends in the same error as an
    // archive without entries.
    if (archiveSource()) guard("reading lua.ab", [&] { archive = archiveSource()(); });
    if (!archive || archive->empty()) {
        logError("加载错误......lua脚本不存在...");
        return false;
    }
    // Keys are lower case, which the loader relies on. When two assets give the same script name,
    // the later one wins.
    for (auto& [asset, bytes] : *archive) mLuaStringMap[scriptName(lowerAscii(asset))] = bytes;
    return true;
}

// With archives on, "UI.Main" is looked up as "ui/main"; from the folder the case is kept and
// "UI/Main.lua" is opened. An empty result means the module was not found here.
std::optional<std::string> LuaManager::CustomLoaderMethod(std::string_view module) const {
    if (useArchive().value_or(AppCfg::isUseAssetBundleLoad())) {
        if (mLuaStringMap.empty()) return std::nullopt;
        auto it = mLuaStringMap.find(lowerAscii(modulePath(module)));
        if (it == mLuaStringMap.end()) return std::nullopt;
        return it->second;
    }
    const std::string folder = scriptFolder().empty() ? folders().writable + "/Lua" : scriptFolder();
    const std::string path = folder + "/" + modulePath(module) + ".lua";
    logInfo("{}", path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool LuaManager::StartMain() {
    logError("加载lua，，，，，，，，，，，，，，，，，");
    try {
        luaenv->run("return require 'Main'", "chunk");
    } catch (const std::exception& e) {
        reportFault("Lua Main", e.what());
        return false;
    }
    // The lookups must follow "Main", which gives the scripts their chance to define these
    // globals. One that is missing gives an empty handle, which `callGlobal` skips.
    updateCallBack = luaenv->globalFunction("Update");
    fixedUpdateCallBack = luaenv->globalFunction("FixedUpdate");
    lateUpdateCallBack = luaenv->globalFunction("LateUpdate");
    _luaUpdate = luaenv->globalFunction("_luaUpdate");
    onGUICallBack = luaenv->globalFunction("OnGUI");
    started_ = true;
    // The scripts say when their updates have nothing to do ("WantsFrames" false), so that a still screen can sleep;
    // scripts that say nothing, or that update every physics step or at the end of every frame, keep frames coming.
    if (LuaFunction wants = luaenv->globalFunction("WantsFrames");
        wants && !fixedUpdateCallBack && !_luaUpdate && !luaenv->globalFunction("EndOfFrameUpdate"))
        loop_rest::setHooksIdle(static_cast<const Component*>(this), [this, wants] {
            // Stays false when "WantsFrames" fails or returns nothing, so a fault keeps frames
            // coming instead of putting the screen to sleep.
            bool idle = false;
            guard("Lua WantsFrames", [&] {
                const ValueList answer = wants.call();
                idle = !answer.empty() && !answer[0].asBool();
            });
            // An answer of false gives infinity, no need for a frame; true gives 0.
            return idle && luaenv ? std::numeric_limits<double>::infinity() : 0.0;
        });
    return true;
}

std::optional<ValueList> LuaManager::DoString(const std::string& script) {
    if (!luaenv) return std::nullopt;
    try {
        return luaenv->run(script, "chunk");
    } catch (const std::exception& e) {
        logError("Lua exception : {}\n {}", e.what(), "");
        return std::nullopt;
    }
}

// The reference lasts until `InitLuaEnv` makes another environment or `onDestroyed` drops this
// one.
LuaEnv& LuaManager::GetLuaEnv() {
    if (!luaenv) throw ScriptError("the Lua environment is not made yet");
    return *luaenv;
}

void LuaManager::StackLog(const std::string& text) {
    LuaManager* self = current_.get();
    if (!self || !self->luaenv) return;
    LuaFunction log = self->luaenv->globalFunction("Log");
    if (log) guard("Lua Log", [&] { log.call({Value(text)}); });
}

// A failing function is reported and called again at the next event, unlike "EndOfFrameUpdate".
void LuaManager::callGlobal(const LuaFunction& fn, const char* what) {
    if (fn) guard(what, [&] { fn.call(); });
}

void LuaManager::onFrame() {
    if (!luaenv) return;
    // Runs on frames 50, 100, 150 and so on, ahead of the updates.
    if (Time::frameCount() % kCollectEvery == 0) luaenv->collect();
    callGlobal(updateCallBack, "Lua Update");
    callGlobal(_luaUpdate, "Lua _luaUpdate");
}

void LuaManager::onAfterFrame() { callGlobal(lateUpdateCallBack, "Lua LateUpdate"); }
void LuaManager::onPhysicsStep() { callGlobal(fixedUpdateCallBack, "Lua FixedUpdate"); }
void LuaManager::onGuiEvent(const GuiEvent&) { callGlobal(onGUICallBack, "Lua OnGUI"); }

void LuaManager::onEndOfFrame() {
    if (!luaenv || !started_ || endOfFrameBroken_) return;
    // Looked up every frame, so scripts may define it after start-up.
    LuaFunction fn = luaenv->globalFunction("EndOfFrameUpdate");
    if (!fn) return;
    // A failing end-of-frame function is not called again; the other updates go on.
    if (!guard("Lua EndOfFrameUpdate", [&] { fn.call(); })) endOfFrameBroken_ = true;
}

void LuaManager::onDestroyed() {
    // The key must be the same `Component` pointer as in `StartMain`. The hook goes first because
    // it holds `this` and a script function.
    loop_rest::setHooksIdle(static_cast<const Component*>(this), {});
    // The handles belong to the environment, so they are emptied before it is destroyed.
    updateCallBack = lateUpdateCallBack = _luaUpdate = fixedUpdateCallBack = onGUICallBack = LuaFunction();
    luaenv.reset();
}

void LuaManager::describe(Type<LuaManager>& type) {
    type.staticMethod(
            "Instance", +[] { return Ref<LuaManager>(Instance()); })
        .staticMethod(
            "StackLog", +[](std::string text) { StackLog(text); });
}

// From "/lua/ui/x.lua|ab12|345" the name "/lua/ui/x.lua" is kept; a line without "|" is taken
// whole. The list is returned at once, while the routine goes on over later frames.
std::vector<std::string> LuaManager::InitLuaBundle(const std::string& listPath) {
    std::vector<std::string> names;
    std::optional<std::string> text = readTextFile(listPath);
    if (!text) return names;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        logInfo("{}", line);
        if (line.empty()) continue;
        std::string name = line.substr(0, line.find('|'));
        if (name.starts_with(luaPathprefix)) names.push_back(std::move(name));
    }
    Init(names, {});
    return names;
}

void LuaManager::Init(std::vector<std::string> names, std::function<void()> done) {
    if (names.empty()) return;
    startRoutine(bundleRoutine(std::move(names), std::move(done)), "InitLuaBundle");
}

// Both parameters are taken by value because the coroutine outlives its caller. Three names mean
// three waits, then `done`.
Routine LuaManager::bundleRoutine(std::vector<std::string> names, std::function<void()> done) {
    for (std::size_t i = 0; i < names.size(); ++i) co_await wait::endOfFrame();
    if (done) done();
}

} // namespace pellomar
