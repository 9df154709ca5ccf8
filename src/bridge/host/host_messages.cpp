// The incoming half of the bridge: host messages, jumps from notices, and the sign-in watch.
#include "bridge/api/api_request.h"
#include "bridge/host/native_bridge_helper.h"
#include "core/audio/audio_manager.h"
#include "core/events/event_manager.h"
#include "core/lua/lua_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/app_paths.h"
#include "core/state/application_data.h"
#include "core/state/prefs.h"
#include "core/state/user_helper.h"
#include "core/timing/timer.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/data/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"
#include "platform/script/lua.h"

#include <map>
#include <optional>

namespace pellomar {

namespace {

/// A whole decimal number and nothing else; none for anything else.
std::optional<int> wholeNumber(const std::string& text) {
    // 11 characters are the length of "-2147483648". The limit also keeps the value well inside
    // long long, so stoll below cannot overflow.
    if (text.empty() || text.size() > 11) return std::nullopt;
    std::size_t at = 0;
    if (text[0] == '-' || text[0] == '+') at = 1;
    // A lone sign has no digits, and stoll would throw on it.
    if (at == text.size()) return std::nullopt;
    for (std::size_t i = at; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    const long long value = std::stoll(text);
    // Ten digits can still be too large: "2147483648" passes the checks above and is refused here.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::vector<std::string> split(const std::string& text, char separator) {
    const auto pieces = splitAll(text, std::string_view(&separator, 1));
    return std::vector<std::string>(pieces.begin(), pieces.end());
}

std::map<std::string, PauseSteps::Step>& pauseSteps() {
    // Built on first use, so steps can be registered even during static initialisation elsewhere.
    static std::map<std::string, PauseSteps::Step> steps;
    return steps;
}

/// The first canvas of the loaded scenes, under which jump panels open.
Node* anyCanvas() {
    for (Scene* scene : engine().scenes().scenes())
        if (Node* canvas = NativeBridgeHelper::GetCurrentSceneCanvas("Canvas", scene)) return canvas;
    return nullptr;
}

constexpr const char* kConflictText = "该账号已在其他手机登录，\n如非本人，请立即重新登录并联系客服处理！";

} // namespace

// A second step for the same scene name replaces the first.
void PauseSteps::add(const std::string& sceneName, Step step) { pauseSteps()[sceneName] = std::move(step); }

// Returns null for a scene without a step. The pointer goes into a std::map, so adding steps for
// other scenes does not invalidate it.
const PauseSteps::Step* PauseSteps::find(const std::string& sceneName) {
    auto it = pauseSteps().find(sceneName);
    return it == pauseSteps().end() ? nullptr : &it->second;
}

Node* NativeBridgeHelper::GetCurrentSceneCanvas(const std::string& name, Scene* scene) {
    if (!scene) return nullptr;
    // Only root nodes are compared; a canvas nested deeper is not found.
    for (auto& root : scene->roots())
        if (root->name() == name) return root.get();
    return nullptr;
}

// ---- messages ----

void NativeBridgeHelper::onDownloadApkProgress(const std::string& text) {
    if (text.empty()) return;
    // Text that is not a number counts as 0 and is sent as such, while empty text and numbers
    // outside 0 to 100 send nothing: "abc" sends 0, "101" is dropped.
    const int percent = wholeNumber(text).value_or(0);
    if (percent < 0 || percent > 100) return;
    EventManager::Instance().Send(ZqEventType::OnDownloadAppProgress, {Value(percent)});
}

void NativeBridgeHelper::baiduAsrCallback(const std::string& json) {
    logInfo("baiduAsrCallback {}", json);
    if (onAsrResult) onAsrResult(json);
}

void NativeBridgeHelper::onQiniuUploadComplete(const std::string& text) {
    logInfo("onQiniuUploadComplete {}", text);
    // With nobody waiting, the message is logged and dropped. onQiniuUploadProgress and
    // onImagePicked work the same way.
    if (onQiniuUploadComplateCallback.empty()) logInfo("onQiniuUploadComplateCallback is null ");
    else onQiniuUploadComplateCallback(text);
}

void NativeBridgeHelper::onCompoundFinished(const std::string& status) {
    logInfo("onCompoundCallBack {}", status);
    onCompoundCallBack(status);
}

void NativeBridgeHelper::onQiniuUploadProgress(const std::string& text) {
    logInfo("onQiniuUploadComplete {}", text);
    if (onQiniuUploadProgressCallBack.empty()) logInfo("onQiniuUploadProgressCallBack is null ");
    else onQiniuUploadProgressCallBack(text);
}

void NativeBridgeHelper::onImagePicked(const std::string& path) {
    logInfo("onImagePicked {}", path);
    if (onImagePickedCallback.empty()) logInfo("onImagePickedCallback is null ");
    else onImagePickedCallback(path);
}

void NativeBridgeHelper::onPictureUrl(const std::string& uri) { sendUrl2Android(uri); }

void NativeBridgeHelper::openOplex(const std::string& text) {
    logError("openOplex_______{}", text);
    EventManager::Instance().Send("ONURLCALL", {Value(text)});
}

void NativeBridgeHelper::readNotice(const std::string& count) {
    ApplicationData::Instance().unreadNoticeCount = 0;
    // The count goes out as text here but as a number from onGetMessageCount, so listeners of
    // OnGetMessage must accept both.
    EventManager::Instance().Send(ZqEventType::OnGetMessage, {Value(count)});
}

void NativeBridgeHelper::onNewNotice(const std::string&, const std::string&, const std::string&) {
    EventManager::Instance().Send(ZqEventType::OnGetNewNotice, {});
}

void NativeBridgeHelper::onGetMessageCount(const std::string& count) {
    auto number = wholeNumber(count);
    // Unreadable text leaves messageCount at its last value and sends no event.
    if (!number) return;
    messageCount = *number;
    EventManager::Instance().Send(ZqEventType::OnGetMessage, {Value(*number)});
}

// The text is "type-value" or "type-value-instrument": "0-12-1" means type 0, value 12, instrument
// 1. Fewer than two pieces, or a third piece that is not a number, drop the message; with four or
// more pieces only the first two count.
void NativeBridgeHelper::onMessageClick(const std::string& text) {
    if (text.empty()) return;
    const std::vector<std::string> parts = split(text, '-');
    if (parts.size() < 2) return;
    const std::string type = parts[0], value = parts[1];
    int instrument = -1;
    if (parts.size() == 3) {
        auto number = wholeNumber(parts[2]);
        if (!number) return;
        instrument = *number;
    }
    // -1 stands for no instrument named. In that case, or when it is the current one, the jump
    // happens without a question.
    if (instrument == -1 || instrument == ApplicationData::Instance().instrumentTypeInt()) {
        msgJumpTo(type, Value(value));
        return;
    }
    Node* canvas = anyCanvas();
    std::string dashes;
    for (int i = 0; i < 44; ++i) dashes += "—";
    logError("乐器类型不一致，是否切换乐器{}", dashes);
    // The strings are captured by value because the answer comes after this method has returned.
    // Only index 1 confirms; any other answer plays the sound and changes nothing.
    auto choose = [this, type, value, instrument](int index) {
        AudioManager::Instance()->PlayOpenSound();
        if (index != 1) return;
        // The change of instrument is sent before the jump, so the target view is asked for after
        // the switch.
        EventManager::Instance().Send("ExecuteChangeInstrument", {Value(instrument)});
        msgJumpTo(type, Value(value));
    };
    // The dialog takes its canvas by reference, so a missing one has to end the method here.
    if (!canvas) {
        logWarning("onMessageClick: no canvas for the instrument question");
        return;
    }
    PanelManager::Instance().ShowDialogPanel(bind(this, choose), "提示", "是否切换乐器类型？", "确定", "取消", *canvas);
}

void NativeBridgeHelper::onShared(const std::string& result) {
    if (result.empty()) return;
    static const std::map<std::string, std::string> toasts = {{"0", "分享成功"},  {"11", "分享成功"},
                                                              {"12", "分享成功"}, {"13", "分享成功"},
                                                              {"2", "分享失败"},  {"3", "取消分享"}};
    // A code without an entry shows no toast, but the event below is sent for each non-empty
    // result.
    if (auto it = toasts.find(result); it != toasts.end())
        PanelManager::Instance().ShowToast(1, it->second, nullptr, 3);
    EventManager::Instance().Send("onShared", {Value(result)});
}

void NativeBridgeHelper::onAlertCallback(const std::string& text) {
    if (onAlertClickCallBack) onAlertClickCallBack(text);
}

void NativeBridgeHelper::onSaveFile(const std::string& text) {
    if (!saveFileCallback) return;
    logInfo("onSaveFile_________________________{}", text);
    saveFileCallback(text);
}

void NativeBridgeHelper::OnWebViewClosed(const std::string&) {
    if (!webViewCloseAction) return;
    // The action is moved out and the member cleared before it runs. It can then register a new
    // action without losing it, and a second close message does not run the old one again.
    auto action = std::move(webViewCloseAction);
    webViewCloseAction = nullptr;
    action();
}

void NativeBridgeHelper::setEmChatConnectConflictFlag(const std::string& flag) {
    logInfo("setEmChatConnectConflictFlag______{}", flag);
    // Only the exact text "true" for a signed-in user raises the conflict; any other message
    // resets the stored flag to 0.
    if (flag == "true" && UserHelper::Instance().isLogin()) {
        EventManager::Instance().Send("KickOut", {});
        prefs::SetInt("connect_conflict_flag", 1);
    } else {
        prefs::SetInt("connect_conflict_flag", 0);
    }
}

// Types 0, 1, 2 and 8 switch the home view, 3 and 6 open a panel, 4 opens an address; other types
// do nothing.
void NativeBridgeHelper::msgJumpTo(const std::string& type, const Value& val) {
    auto home = [&](const char* view, Value value) {
        EventManager::Instance().Send(ZqEventType::ChangeViewFromHomePanel, {Value(view), std::move(value)});
    };
    if (type == "0") home("RequiredCourse", val);
    else if (type == "1") home("BabyParadise", val);
    else if (type == "2") home("ElectiveCourse", val);
    else if (type == "3" || type == "6") {
        Node* canvas = anyCanvas();
        PanelManager::Instance().ShowPanel(type == "3" ? "PracticeMenuPanel" : "MyCouponPanel", canvas, val);
    } else if (type == "4") OpenURL(val.kind() == Value::Kind::Text ? val.asText() : std::string());
    else if (type == "8") home("ElectiveCourse", Value(ValueEntries{{"tab", val}}));
}

// ---- the sign-in watch ----

void NativeBridgeHelper::CheckSignInStatus() {
    // The check is made only for a signed-in user and in this one app type; otherwise no request
    // goes out.
    if (!UserHelper::Instance().isLogin() || ApplicationData::Instance().appType != Appersion::Davov_odiza) return;
    APIRequest::Create()->Send(
        APIRequest::kHttpMethodGET, "user/check_login", nullptr,
        bind(this, [this](APIRequest&, bool success, const std::string& text) { checkReply(success, text); }));
}

// Acts only on error 40001, the reply for an account signed in elsewhere. It stops the video
// panel, lets the current scene's pause step run, and then shows the choice between signing in
// again and leaving.
void NativeBridgeHelper::checkReply(bool success, const std::string& text) {
    if (!success) {
        logInfo("user/check_login failed: {}", maskCredentials(text));
        return;
    }
    if (text.empty()) return;
    const JsonNode reply = JsonNode::parse(text);
    if (!reply.isObject()) {
        logError("ERROR：数据异常！");
        return;
    }
    try {
        if (reply["error"].asInt() != 40001) return;
        // Has its own try so that a script error while stopping the video is reported but does not
        // keep the dialog from appearing.
        try {
            if (LuaManager::Instance()->hasEnv()) {
                LuaTable panel = LuaManager::Instance()->GetLuaEnv().globalTable("PlayVideoPanel");
                if (panel) panel.function("Stop").call();
            }
        } catch (const std::exception& e) { NetReports::exception("轮询多设备登录顶号", e.what()); }
        Scene* scene = ZqSceneManager::Instance()->GetCurrentScene();
        PauseContext context;
        if (scene) {
            context.sceneRoot = GetCurrentSceneCanvas("Canvas", scene);
            // Scenes without a "Canvas" root are tried with "UIRoot"; the root may still be null
            // when the step runs.
            if (!context.sceneRoot) context.sceneRoot = GetCurrentSceneCanvas("UIRoot", scene);
        }
        // A deferred dialog reads the flag as the step left it.
        auto needBack = std::make_shared<bool>(true);
        // A step may keep this function and call it after checkReply has returned, when the local
        // context is gone. It therefore holds a shared flag and a tested handle in place of
        // references to locals.
        context.showDialog = [alive = Ref<NativeBridgeHelper>(this), needBack](std::function<void()> resume) {
            if (alive) alive->ShowAlert(*needBack, std::move(resume));
        };
        const std::string name = scene ? scene->name() : std::string();
        // Without a scene the name is empty, and the step lookup is made with that empty name.
        if (const PauseSteps::Step* step = PauseSteps::find(name)) (*step)(context);
        *needBack = context.needBack;
        // A deferring step takes over showing the dialog through showDialog and can pass a
        // function to resume with. Otherwise the dialog opens now with nothing to resume.
        if (!context.deferred) ShowAlert(context.needBack, nullptr);
    } catch (const std::exception& e) { NetReports::exception("轮询多设备登录顶号2", e.what()); }
}

void NativeBridgeHelper::ShowAlert(bool needBackSence, std::function<void()> doLoadResourceAction) {
    auto choose = scriptCallable(
        [this, alive = Ref<NativeBridgeHelper>(this), needBackSence,
         doLoadResourceAction](std::span<const Value> args) {
            if (!alive) return Value();
            // A missing or non-numeric answer becomes 0, which matches neither button and does
            // nothing.
            const int index = args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
            if (index == 2) {
                UserHelper::Instance().LogOut();
                PanelManager::Instance().ClosePanel("DialogPanel");
                ShowSignIn(needBackSence);
            } else if (index == 1) {
                // The dialog is not closed here. reLogin closes it after success, so after a
                // network error this code leaves it open for another try.
                reLogin(needBackSence, doLoadResourceAction);
            }
            return Value();
        },
        "SignInConflictChoice");
    // The values are told apart by position, so the empty ones must stay to keep the last in its
    // place. The two captions match the indexes above: sign in again is 1, leave is 2.
    ValueList table{Value(2),  Value(kConflictText), Value("重新登录"), Value("退出"), Value(choose), Value(), Value(),
                    Value("1")};
    PanelManager::Instance().ShowPanel("DialogPanel", nullptr, Value(std::move(table)));
}

void NativeBridgeHelper::reLogin(bool needBackSence, std::function<void()> doLoadResourceAction) {
    const UserData& current = UserHelper::Instance().profile();
    const ApiParams params{{"zone", current.zone}, {"phone", current.telphone}, {"not_need_chk_code", "1"}};
    // Copied because the profile is held by reference and may have changed by the time the reply
    // comes.
    const std::string zone = current.zone, telphone = current.telphone;
    APIRequest::Create()->Send(
        APIRequest::kHttpMethodPOST, "user/login", params,
        bind(this, [this, needBackSence, doLoadResourceAction, zone, telphone](APIRequest&, bool success,
                                                                               const std::string& text) {
            PanelManager::Instance().HideToast();
            // A failed request only shows a toast; the user is not signed out and no view changes.
            if (!success) {
                PanelManager::Instance().ShowToast(1, "网络错误！");
                return;
            }
            const JsonNode reply = JsonNode::parse(text);
            const int error = reply["error"].asInt();
            // A yes that names no learner (no id, no token) signs nobody in: it is told as the failure it is.
            const JsonNode& named = reply["data"];
            const bool nobody = named["uid"].asInt() <= 0 || named["token"].asString().empty();
            // The server's message is used unless it is empty or belongs to a yes without a
            // learner: error 0 with uid 0 and the message "ok" still reads as a failed sign-in.
            const std::string msg = reply["msg"].asString().empty() || (error == 0 && nobody) ? std::string("登录失败")
                                                                                              : reply["msg"].asString();
            if (!reply.isObject() || error != 0 || nobody) {
                // Error 1 is shown to the user but not reported. The phone number goes into the
                // report masked.
                if (error != 1)
                    NetReports::report(UserHelper::maskPhone(telphone) + " - " + std::to_string(error) + " - " + msg, NetReports::LoginError);
                ShowSignIn(needBackSence);
                // ShowSignIn clears the panels and switches the view, so the message follows half
                // a second later. The callback holds its own copy of the text and removes the
                // timer by name.
                Timer::AddTimer(0.5f, "checkSignInshowMsg", false, true)->OnCompleted(detached([msg] {
                    Timer::DelTimer("checkSignInshowMsg");
                    PanelManager::Instance().ShowToast(1, msg);
                }));
                return;
            }
            const JsonNode& data = reply["data"];
            UserData user;
            user.uid = data["uid"].asInt();
            user.userdatajson = data.dump();
            user.token = data["token"].asString();
            // Zone and phone number come from the request that was sent, not from the reply.
            user.zone = zone;
            user.telphone = telphone;
            user.avatar_url = data["avatar_url"].asString();
            user.nickname = data["nickname"].asString();
            user.birthday = data["birthday"].asString();
            user.sex = data["sex"].asString();
            user.age = data["age"].asString();
            user.grade = data["grade"].asInt();
            user.location = data["address"].asString();
            user.identity = data["identity"].asInt();
            user.aid_pc = data["agora_id_pc"].asInt();
            user.aid = data["agora_id"].asInt();
            user.needsetinfo = data["is_not_info"].asBool();
            // The new profile is stored before the dialog closes and the interrupted work resumes,
            // so that the resumed work already runs under the new token.
            UserHelper::Instance().SetLoginData(user, true);
            PanelManager::Instance().ShowToast(1, "登录成功!");
            PanelManager::Instance().ClosePanel("DialogPanel");
            if (doLoadResourceAction) doLoadResourceAction();
        }));
}

// The steps are ordered: leave the scene if asked, clear the panels, sign out, and only then
// switch the view and send RefreshLoginStatus, whose listeners thus find the user signed out.
void NativeBridgeHelper::ShowSignIn(bool needBackSence) {
    if (needBackSence) ZqSceneManager::Instance()->BackScene();
    PanelManager::Instance().ClearAllStackLayer();
    UserHelper::Instance().LogOut();
    // Lower-cased so that the comparison below does not depend on how the id is written.
    const std::string id = lowerAscii(AppPaths::bundleId);
    EventManager::Instance().Send(ZqEventType::ChangeViewFromHomePanel,
                                  {Value(id == "com.tessivar.corlen" ? "HomePanel" : "QuestionGoodsPanel")});
    EventManager::Instance().Send("RefreshLoginStatus", {});
}

// Plays an upload without a host: after 0.1 seconds it sends 0, 0.05 and so on up to 0.95, one
// step each 0.1 seconds, then "1" as both the last progress and the result, about 2.1 seconds in
// all.
Routine NativeBridgeHelper::Editor_SimulationUplodaProgress() {
    co_await wait::seconds(0.1f);
    for (int i = 0; i < 20; ++i) {
        onQiniuUploadProgressCallBack(fmt::format("{}", static_cast<double>(i) / 20.0));
        co_await wait::seconds(0.1f);
    }
    onQiniuUploadProgressCallBack("1");
    onQiniuUploadComplateCallback("1");
}

} // namespace pellomar
