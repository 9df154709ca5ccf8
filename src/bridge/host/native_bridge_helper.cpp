// The outgoing half of the bridge: host calls and the figures and facts that need none.
#include "bridge/host/native_bridge_helper.h"

#include "core/state/app_config.h"
#include "core/state/app_paths.h"
#include "core/state/application_data.h"
#include "core/state/prefs.h"
#include "core/tools/util_tools.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/thread_pool.h"
#include "platform/data/json.h"
#include "platform/data/text.h"
#include "platform/device/profile.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

namespace pellomar {

namespace {

// Target name that host() puts in front of each method name, so the calls made through it reach
// one host object.
constexpr const char* kActivity = "activity";

// A function-local static is built on first use, so the holder is ready whichever caller comes
// first. Instance() fills it, exists() looks at it and onDestroyed() empties it.
Ref<NativeBridgeHelper>& held() {
    static Ref<NativeBridgeHelper> bridge;
    return bridge;
}

bool onAndroid() { return PlatformUtil::isAndroid(); }

// Single route to the host for this code. It adds no platform test of its own, so callers that
// must stay away from the host off Android check onAndroid() first.
Value host(std::string_view method, ValueList args = {}) { return hostCall(kActivity, method, args); }

// Host answers are outside input: read them leniently.
std::int64_t toLong(const Value& v) {
    // Never throws on an odd answer. Fractions are cut toward zero, so 3.9 gives 3. std::stoll
    // reads leading digits and ignores the rest, so "42ms" gives 42, while "ms" or a number too
    // large for it throws and ends as 0. Nil and other kinds also give 0.
    switch (v.kind()) {
    case Value::Kind::Int: return v.asInt();
    case Value::Kind::Number: return static_cast<std::int64_t>(v.asNumber());
    case Value::Kind::Bool: return v.asBool() ? 1 : 0;
    case Value::Kind::Text: {
        try {
            return std::stoll(v.asText());
        } catch (const std::exception&) { return 0; }
    }
    default: return 0;
    }
}
int toInt(const Value& v) { return static_cast<int>(toLong(v)); }
// Text counts as true only when it is exactly "true" or "1", so "True" and "2" are false. Other
// kinds go through toLong, where the number 2 is true but 0.5 is cut to 0 and is false.
bool toBool(const Value& v) {
    if (v.kind() == Value::Kind::Bool) return v.asBool();
    if (v.kind() == Value::Kind::Text) return v.asText() == "true" || v.asText() == "1";
    return toLong(v) != 0;
}
// Text goes through toLong and loses its fraction: "12.5" becomes 12.
float toFloat(const Value& v) {
    return v.isNumber() ? static_cast<float>(v.asNumber()) : static_cast<float>(toLong(v));
}
// Nil is turned into an empty string before toString() could give it a printed form. Callers such
// as getRequestHeaderDict rely on empty meaning no answer.
std::string toText(const Value& v) {
    if (v.kind() == Value::Kind::Text) return v.asText();
    if (v.isNil()) return {};
    return v.toString();
}

// Set while statics are initialised, so it holds the id of the thread that runs that step.
// onMainThread() compares against it later.
const std::thread::id kMainThread = std::this_thread::get_id();

} // namespace

// The strings here are the names by which scripts and the engine find members, so renaming a C++
// method must leave its string alone. They may differ already: "onCompoundCallBack" leads to
// onCompoundFinished. "CheckSignInStatus" must also match the name that init() schedules. The
// videoProcess calls, StartAsr, ShowAlert and the photo album savers have no entry and are reached
// from C++ only through the class.
void NativeBridgeHelper::describe(Type<NativeBridgeHelper>& type) {
    type.event("onQiniuUploadComplateCallback", &NativeBridgeHelper::onQiniuUploadComplateCallback)
        .event("onImagePickedCallback", &NativeBridgeHelper::onImagePickedCallback)
        .event("onAndroidRecordFinish", &NativeBridgeHelper::onAndroidRecordFinish)
        .event("onQiniuUploadProgressCallBack", &NativeBridgeHelper::onQiniuUploadProgressCallBack)
        .method("onCompoundCallBack", &NativeBridgeHelper::onCompoundFinished)
        .field("messageCount", &NativeBridgeHelper::messageCount)
        .method("onDownloadApkProgress", &NativeBridgeHelper::onDownloadApkProgress)
        .method("onQiniuUploadComplete", &NativeBridgeHelper::onQiniuUploadComplete)
        .method("baiduAsrCallback", &NativeBridgeHelper::baiduAsrCallback)
        .method("onQiniuUploadProgress", &NativeBridgeHelper::onQiniuUploadProgress)
        .method("onImagePicked", &NativeBridgeHelper::onImagePicked)
        .method("onPictureUrl", &NativeBridgeHelper::onPictureUrl)
        .method("openOplex", &NativeBridgeHelper::openOplex)
        .method("readNotice", &NativeBridgeHelper::readNotice)
        .method("onNewNotice", &NativeBridgeHelper::onNewNotice)
        .method("onGetMessageCount", &NativeBridgeHelper::onGetMessageCount)
        .method("onMessageClick", &NativeBridgeHelper::onMessageClick)
        .method("onShared", &NativeBridgeHelper::onShared)
        .method("onAlertCallback", &NativeBridgeHelper::onAlertCallback)
        .method("onSaveFile", &NativeBridgeHelper::onSaveFile)
        .method("OnWebViewClosed", &NativeBridgeHelper::OnWebViewClosed)
        .method("setEmChatConnectConflictFlag", &NativeBridgeHelper::setEmChatConnectConflictFlag)
        .method("msgJumpTo", &NativeBridgeHelper::msgJumpTo)
        .method("CheckSignInStatus", &NativeBridgeHelper::CheckSignInStatus)
        .method("GetDPI", &NativeBridgeHelper::GetDPI)
        .method("getCrashLog", &NativeBridgeHelper::getCrashLog)
        .method("deleteCrashLogFile", &NativeBridgeHelper::deleteCrashLogFile)
        .method("sendUrl2Android", &NativeBridgeHelper::sendUrl2Android)
        .staticMethod("getHeadsetStatus", &NativeBridgeHelper::getHeadsetStatus)
        .staticMethod("getCurrentVolume", &NativeBridgeHelper::getCurrentVolume)
        .staticMethod("getMaxVolume", &NativeBridgeHelper::getMaxVolume)
        .staticMethod("updateVolume", &NativeBridgeHelper::updateVolume)
        .staticMethod("updateBrightness", &NativeBridgeHelper::updateBrightness)
        .staticMethod("registerHeadsetStatusReceiver", &NativeBridgeHelper::registerHeadsetStatusReceiver)
        .staticMethod("unregisterHeadsetStatusReceiver", &NativeBridgeHelper::unregisterHeadsetStatusReceiver)
        .staticMethod("registerVolumeChangeReceiver", &NativeBridgeHelper::registerVolumeChangeReceiver)
        .staticMethod("unregisterVolumeChangeReceiver", &NativeBridgeHelper::unregisterVolumeChangeReceiver)
        .staticMethod("hasNotchScreen", &NativeBridgeHelper::hasNotchScreen)
        .staticMethod("hasNavigationBar", &NativeBridgeHelper::hasNavigationBar)
        .staticMethod("isBluetoothEnable", &NativeBridgeHelper::isBluetoothEnable)
        .staticMethod("enableBluetooth", &NativeBridgeHelper::enableBluetooth)
        .staticMethod("isNativeDebugBuild", &NativeBridgeHelper::isNativeDebugBuild)
        .staticMethod("getNativeTestType", &NativeBridgeHelper::getNativeTestType)
        .staticMethod("getChannelName", &NativeBridgeHelper::getChannelName)
        .staticMethod("getRegistrationID", &NativeBridgeHelper::getRegistrationID)
        .staticMethod("onAppStart", &NativeBridgeHelper::onAppStart)
        .staticMethod("deleteSelf", &NativeBridgeHelper::deleteSelf)
        .staticMethod("requestPermission", &NativeBridgeHelper::requestPermission)
        .staticMethod("requestCameraPermission", &NativeBridgeHelper::requestCameraPermission)
        .staticMethod("getRecordPermisson", &NativeBridgeHelper::getRecordPermisson)
        .staticMethod("gotoPermissionSetting", &NativeBridgeHelper::gotoPermissionSetting)
        .staticMethod("startAudioRecord", &NativeBridgeHelper::startAudioRecord)
        .staticMethod("checkAudioRecordStatus", &NativeBridgeHelper::checkAudioRecordStatus)
        .staticMethod("LoginEaseMob", &NativeBridgeHelper::LoginEaseMob)
        .staticMethod("LogoutEaseMob", &NativeBridgeHelper::LogoutEaseMob)
        .staticMethod("SetEaseMobSound", &NativeBridgeHelper::SetEaseMobSound)
        .staticMethod("UpdateUserInfo", &NativeBridgeHelper::UpdateUserInfo)
        .staticMethod("OpenChatWithUID", &NativeBridgeHelper::OpenChatWithUID)
        .staticMethod("SendTextToTeacher", &NativeBridgeHelper::SendTextToTeacher)
        .staticMethod("SendWorkToTeacher", &NativeBridgeHelper::SendWorkToTeacher)
        .staticMethod("setUnreadNoticeCount", &NativeBridgeHelper::setUnreadNoticeCount)
        .staticMethod("addJPushTag", &NativeBridgeHelper::addJPushTag)
        .staticMethod("deleteJPushTag", &NativeBridgeHelper::deleteJPushTag)
        .staticMethod("cleanJPushTag", &NativeBridgeHelper::cleanJPushTag)
        .staticMethod("share", &NativeBridgeHelper::share)
        .staticMethod("ShareUrl", &NativeBridgeHelper::ShareUrl)
        .staticMethod("ShareUrlFull", &NativeBridgeHelper::ShareUrlFull)
        .staticMethod("ShareImage", &NativeBridgeHelper::ShareImage)
        .staticMethod("IsWechatInstalled", &NativeBridgeHelper::IsWechatInstalled)
        .staticMethod("OpenWeChatApplet", &NativeBridgeHelper::OpenWeChatApplet)
        .staticMethod("OpenPhotoLibrary", &NativeBridgeHelper::OpenPhotoLibrary)
        .staticMethod("CopyTextToClipboard", &NativeBridgeHelper::CopyTextToClipboard)
        .staticMethod("UploadVideo", &NativeBridgeHelper::UploadVideo)
        .staticMethod("OpenURL", &NativeBridgeHelper::OpenURL)
        .staticMethod("SetWebCookie", &NativeBridgeHelper::SetWebCookie)
        .staticMethod("openWebBrowse", &NativeBridgeHelper::openWebBrowse)
        .staticMethod("openAppMarket", &NativeBridgeHelper::openAppMarket)
        .staticMethod("OpenTaobaoId", &NativeBridgeHelper::OpenTaobaoId)
        .staticMethod("CallTelephone", &NativeBridgeHelper::CallTelephone)
        .staticMethod("androidUpdate", &NativeBridgeHelper::androidUpdate)
        .staticMethod("OpenDelayCal", &NativeBridgeHelper::OpenDelayCal)
        .staticMethod("getDeviceModel", &NativeBridgeHelper::getDeviceModel)
        .staticMethod("getSystemVersion", &NativeBridgeHelper::getSystemVersion)
        .staticMethod("getAppVersion", &NativeBridgeHelper::getAppVersion)
        .staticMethod("getAssetBundleVersion", &NativeBridgeHelper::getAssetBundleVersion)
        .staticMethod("isMobileNet", &NativeBridgeHelper::isMobileNet)
        .staticMethod("getIPAddress", &NativeBridgeHelper::getIPAddress)
        .staticMethod("isZelvano", &NativeBridgeHelper::isZelvano)
        .staticMethod("IsIPhoneXSeries", &NativeBridgeHelper::IsIPhoneXSeries)
        .staticMethod("CheckIsNotInPellomar", &NativeBridgeHelper::CheckIsNotInPellomar)
        .staticMethod("setOpenInstallData", &NativeBridgeHelper::setOpenInstallData)
        .staticMethod("getOpenInstallChannel", &NativeBridgeHelper::getOpenInstallChannel)
        .staticMethod("showEULA", &NativeBridgeHelper::showEULA);
}

// Creates the bridge on first use and after the held one was destroyed. Use exists() to ask
// without creating it.
NativeBridgeHelper& NativeBridgeHelper::Instance() {
    if (!held()) {
        Node& node = createNode("NativeBridgeHelper");
        // Without this the node would go away with the scene that happened to be loaded at the
        // first call, taking the stored callbacks with it.
        node.keepAcrossScenes();
        held() = &node.add<NativeBridgeHelper>();
    }
    return *held();
}

bool NativeBridgeHelper::exists() { return static_cast<bool>(held()); }

// Only the held instance clears the holder. If a second component of this type is destroyed, the
// reference to the live one stays, and the next Instance() call does not build another.
void NativeBridgeHelper::onDestroyed() {
    if (held().get() == this) held() = nullptr;
}

void NativeBridgeHelper::init() {
    messageCount = 0;
    // Cancelled before it is scheduled again, so running init() twice leaves one timer and not
    // two.
    cancelInvoke("CheckSignInStatus");
    invoke("CheckSignInStatus", 60, 60);
}

// ---- figures ----

long NativeBridgeHelper::mainThreadId() { return 1; }

namespace {
// Both tests are needed. mainThreadId() is a fixed 1 that can be handed to another thread, as
// BackgroundTask does with its pool job, so the real thread id is compared as well.
bool onMainThread(long mainThread) {
    return mainThread == NativeBridgeHelper::mainThreadId() && std::this_thread::get_id() == kMainThread;
}
} // namespace

// The thread argument is ignored for this figure and the next two. Off Android they give 0, which
// there means no figure rather than no load.
float NativeBridgeHelper::getAppCPUUsage(long) { return onAndroid() ? toFloat(host("getCpuUsage")) : 0; }
std::int64_t NativeBridgeHelper::getAppRAMUsage(long) { return onAndroid() ? toLong(host("getUsageRAM")) : 0; }
std::int64_t NativeBridgeHelper::getAvailableRAM(long) { return onAndroid() ? toLong(host("getAvailableRAM")) : 0; }
// On Android the host answers whatever the thread. Elsewhere device() is read only on the main
// thread, and -10000 marks a call from any other thread or with another id.
std::int64_t NativeBridgeHelper::getTotalRAM(long mainThread) {
    if (onAndroid()) return toLong(host("getTotalRAM"));
    return onMainThread(mainThread) ? device().memoryMegabytes : -10000;
}
// The thread test applies on Android too, and -10 marks a refused call. hardware_concurrency() may
// itself return 0 when the count is unknown, so only a positive result is a real count.
std::int64_t NativeBridgeHelper::getCpuNumber(long mainThread) {
    if (!onMainThread(mainThread)) return -10;
    return static_cast<std::int64_t>(std::thread::hardware_concurrency());
}

// ---- host calls ----

float NativeBridgeHelper::GetDPI() {
    // Asks the host on every platform, with no fallback value as the volume calls have.
    const Value dpi = host("getDisplayMetricsDpi");
    return toFloat(dpi);
}
// Only an answer of exactly 1 counts as connected. An unreadable answer becomes 0 in toInt and so
// reads as not connected.
bool NativeBridgeHelper::getHeadsetStatus() { return onAndroid() && toInt(host("getHeadsetStatus")) == 1; }
int NativeBridgeHelper::getCurrentVolume() { return onAndroid() ? toInt(host("getCurrentVolume")) : 0; }
// Gives 0 off Android, as getCurrentVolume() does, so check it before dividing to get a volume
// ratio.
int NativeBridgeHelper::getMaxVolume() { return onAndroid() ? toInt(host("getMaxVolume")) : 0; }
// Only the sign of off reaches the host: 1 and 5 both send true, while 0 and -3 both send false.
// The size of the step is not passed on, and zero is not a neutral value.
int NativeBridgeHelper::updateVolume(int off) {
    return onAndroid() ? toInt(host("updateVolume", {Value(off > 0)})) : 0;
}
// Unlike updateVolume, the amount itself is passed on, sign and size included.
int NativeBridgeHelper::updateBrightness(float off) {
    return onAndroid() ? toInt(host("updateBrightness", {Value(off)})) : 0;
}
void NativeBridgeHelper::registerHeadsetStatusReceiver() {
    if (onAndroid()) host("registerHeadsetStatusReceiver");
}
void NativeBridgeHelper::unregisterHeadsetStatusReceiver() {
    if (onAndroid()) host("unregisterHeadsetStatusReceiver");
}
void NativeBridgeHelper::registerVolumeChangeReceiver() {
    if (onAndroid()) host("registerVolumeChangeReceiver");
}
void NativeBridgeHelper::unregisterVolumeChangeReceiver() {
    if (onAndroid()) host("unregisterVolumeChangeReceiver");
}
bool NativeBridgeHelper::hasNotchScreen() {
    // The editor test comes before the host call, so an editor session never reaches the host even
    // when isAndroid() answers true there.
    if (!onAndroid() || PlatformUtil::isEditor()) return PlatformUtil::isiPhoneX();
    return toBool(host("hasNotchScreen"));
}
bool NativeBridgeHelper::hasNavigationBar() { return onAndroid() && toBool(host("hasNavigationBar")); }
// Answers true off Android, so callers that wait for Bluetooth are not held up there. The host
// spells the method with a capital T, unlike the name here, and the string must stay that way.
bool NativeBridgeHelper::isBluetoothEnable() { return !onAndroid() || toBool(host("isBlueToothEnable")); }
void NativeBridgeHelper::enableBluetooth() {
    if (onAndroid()) host("enableBluetooth");
}
// buildMode doubles as a cache: -1 means not asked yet, 0 and 1 are the answers. Once it is
// filled, the host is not asked again. Off Android, the editor counts as a debug build.
bool NativeBridgeHelper::isNativeDebugBuild() {
    if (buildMode == -1) {
        if (onAndroid()) buildMode = toBool(host("isDebugBuild")) ? 1 : 0;
        else buildMode = PlatformUtil::isEditor() ? 1 : 0;
    }
    return buildMode == 1;
}
int NativeBridgeHelper::getNativeTestType() { return onAndroid() ? toInt(host("getNativeTestType")) : 0; }
// The channel is cached after the first answer that is not empty. An empty answer leaves mChannel
// empty, so the next call asks the host again. isZelvano() builds on this result.
std::string NativeBridgeHelper::getChannelName() {
    if (!onAndroid()) return "AppStore";
    if (mChannel.empty()) mChannel = toText(host("getChannel"));
    return mChannel;
}
std::string NativeBridgeHelper::getRegistrationID() { return onAndroid() ? toText(host("getRegistrationID")) : ""; }

// The host sends the headers as one JSON text. Off Android, or when the text is empty or does not
// parse to an object, the result is an empty list, so callers cannot tell these cases apart.
std::vector<std::pair<std::string, std::string>> NativeBridgeHelper::getRequestHeaderDict() {
    std::vector<std::pair<std::string, std::string>> headers;
    if (!onAndroid()) return headers;
    const std::string text = toText(host("getRequestHeaderDictStr"));
    if (text.empty()) return headers;
    logInfo("headers {}", text);
    const JsonNode json = JsonNode::parse(text);
    if (!json.isObject()) return headers;
    for (const std::string& key : json.keys()) {
        const JsonNode& value = json[key];
        // Text values are taken without their quotes. Others are written out as JSON, so a number
        // 5 becomes "5" and true becomes "true", and no key is dropped.
        headers.emplace_back(key, value.isText() ? value.asString() : value.dump());
    }
    return headers;
}

std::string NativeBridgeHelper::getCrashLog() { return toText(host("getCrashLogString")); }
void NativeBridgeHelper::deleteCrashLogFile() { host("deleteCrashLog"); }
void NativeBridgeHelper::onAppStart() {
    if (onAndroid()) host("onAppStart");
}
void NativeBridgeHelper::deleteSelf() {
    if (onAndroid()) host("deleteSelf");
}
// Reports permission as granted off Android, so shared code can go on without a branch of its own.
// getRecordPermisson() follows the same rule.
bool NativeBridgeHelper::requestPermission(int mode) {
    return !onAndroid() || toBool(host("requestPermission", {Value(mode)}));
}
bool NativeBridgeHelper::getRecordPermisson() { return !onAndroid() || toBool(host("getRecordPermisson")); }
void NativeBridgeHelper::gotoPermissionSetting() {
    if (onAndroid()) host("gotoPermissionSetting");
}
void NativeBridgeHelper::startAudioRecord() {
    logInfo("startAudioRecord");
    host("startAudioRecord");
}
// Has a side effect beyond the query: it stores in ApplicationData whether the app has to capture
// audio itself, which is also what the log text says. Status 1 stores false, and any other value
// stores true. An unreadable answer becomes 0 in toInt and so stores true as well. The raw status
// is still returned.
int NativeBridgeHelper::checkAudioRecordStatus() {
    logInfo("checkAudioRecordStatus");
    const int status = toInt(host("checkAudioRecordStatus"));
    ApplicationData::Instance().savaAudioRecordStatus(status != 1);
    logInfo("是否需要自采集：{}", status != 1 ? "True" : "False");
    return status;
}
// The videoProcess calls have no platform test and go straight to the host. Create and start
// return the host's number, with 0 also standing for an answer that could not be read. The stop,
// resume, clear and capture calls drop the answer.
int NativeBridgeHelper::videoProcessCreate(int isFront) { return toInt(host("videoProcessCreate", {Value(isFront)})); }
int NativeBridgeHelper::videoProcessStart() { return toInt(host("videoProcessStart")); }
void NativeBridgeHelper::videoProcessStop() { host("videoProcessStop"); }
void NativeBridgeHelper::videoProcessResume() { host("videoProcessResume"); }
void NativeBridgeHelper::videoProcessClear() { host("videoProcessClear"); }
void NativeBridgeHelper::videoProcessUpdateFrame() { host("videoProcessUpdateFrame"); }
void NativeBridgeHelper::videoProcessPauseCapture() { host("videoProcessPauseCapture"); }
void NativeBridgeHelper::videoProcessResumeCapture() { host("videoProcessResumeCapture"); }
void NativeBridgeHelper::videoProcessEndCapture() { host("videoProcessEndCapture"); }
void NativeBridgeHelper::videoProcessChangeCamera() { host("videoProcessChangeCamera"); }
void NativeBridgeHelper::videoProcessStartCaptureWithPath(const std::string& path) {
    host("videoProcessStartCaptureWithPath", {Value(path)});
}
// Read with toLong, not toInt, so a time too large for 32 bits is kept whole.
std::int64_t NativeBridgeHelper::videoProcessGetCurrentTime() { return toLong(host("videoProcessGetCurrentTime")); }
// The proxy is handed over as a ready Value and is not stored in the bridge.
void NativeBridgeHelper::setFrameCallback(const Value& proxy) { host("setFrameCallback", {proxy}); }
// The host takes one map here, not two arguments. The keys "input_paths" and "output_path" are
// part of that contract, and the paths keep the order the caller gave them.
void NativeBridgeHelper::compoundVideos(const std::vector<std::string>& inputPaths, const std::string& outputPath) {
    ValueList inputs;
    for (const std::string& path : inputPaths) inputs.emplace_back(path);
    host("compoundVideos", {Value(ValueEntries{{"input_paths", Value(std::move(inputs))},
                                               {"output_path", Value(outputPath)}})});
}

// The host gets four strings by position, so a swapped pair would still compile. UpdateUserInfo()
// uses the same order.
void NativeBridgeHelper::LoginEaseMob(const std::string& uid, const std::string& token, const std::string& nickname,
                                      const std::string& avatar) {
    if (onAndroid()) host("loginEaseMob", {Value(uid), Value(token), Value(nickname), Value(avatar)});
}
void NativeBridgeHelper::LogoutEaseMob() {
    if (onAndroid()) host("logoutEaseMob");
}
void NativeBridgeHelper::SetEaseMobSound(bool open) {
    if (onAndroid()) host("setEaseMobSound", {Value(open)});
}
void NativeBridgeHelper::UpdateUserInfo(const std::string& uid, const std::string& token, const std::string& nickname,
                                        const std::string& avatar) {
    if (onAndroid()) host("updateUserInfo", {Value(uid), Value(token), Value(nickname), Value(avatar)});
}
void NativeBridgeHelper::OpenChatWithUID(const std::string& uid) {
    logInfo("OpenChatWithUID {}", uid);
    if (onAndroid()) host("OpenChatWithUID", {Value(uid)});
}
void NativeBridgeHelper::SendTextToTeacher(const std::string& tid, const std::string& content) {
    if (onAndroid()) host("sendTextToTeacher", {Value(tid), Value(content)});
}
void NativeBridgeHelper::SendWorkToTeacher(const std::string& tid, const std::string& wokrId,
                                           const std::string& workName, const std::string& imageUrl,
                                           const std::string& shareUrl) {
    if (onAndroid())
        host("sendWorkToTeacher", {Value(tid), Value(wokrId), Value(workName), Value(imageUrl), Value(shareUrl)});
}
void NativeBridgeHelper::setUnreadNoticeCount(int cut, std::int64_t time, const std::string& content) {
    if (onAndroid()) host("setUnreadNoticeCount", {Value(cut), Value(time), Value(content)});
}
void NativeBridgeHelper::addJPushTag(const std::string& tag) {
    if (onAndroid()) host("addTag", {Value(tag)});
}
void NativeBridgeHelper::deleteJPushTag(const std::string& tag) {
    if (onAndroid()) host("deleteTag", {Value(tag)});
}
void NativeBridgeHelper::cleanJPushTag() {
    if (onAndroid()) host("cleanTag");
}
// An empty list is still sent, which is different from not calling. The tags travel as one list
// argument, where addJPushTag() and deleteJPushTag() send a single string.
void NativeBridgeHelper::setJPushTags(const std::vector<std::string>& tags) {
    if (!onAndroid()) return;
    ValueList set;
    for (auto& t : tags) set.emplace_back(t);
    host("setTags", {Value(std::move(set))});
}
// Only the image address is used. The other two parameters are kept in the signature but dropped,
// and the host always gets 0 as its second argument.
void NativeBridgeHelper::share(const std::string& imgUrl, const std::string&, const std::string&) {
    logInfo("share url {}", imgUrl);
    if (onAndroid()) host("share", {Value(imgUrl), Value(0)});
}
void NativeBridgeHelper::ShareUrl(const std::string& url, const std::string& content, int type) {
    if (onAndroid()) host("ShareUrl", {Value(url), Value(content), Value(type)});
}
// The host's order differs from the parameter order: content moves up to second place, ahead of
// imageUrl and title. The first four are all strings, so the compiler will not notice if someone
// lines them up with the signature.
void NativeBridgeHelper::ShareUrlFull(const std::string& url, const std::string& imageUrl, const std::string& title,
                                      const std::string& content, int type) {
    logInfo("ShareUrlFull {} {} {} {} {}", url, imageUrl, title, content, type);
    if (onAndroid()) host("ShareUrlFull", {Value(url), Value(content), Value(imageUrl), Value(title), Value(type)});
}
// Returns true when the call itself went through, which says nothing about whether speech was
// recognised. Only ScriptError is turned into false; other exceptions pass on to the caller. The
// log gives the length of the audio text, not its content.
bool NativeBridgeHelper::StartAsr(int index, const std::string& pcmBase64) {
    logInfo("startASR {} ({} characters)", index, pcmBase64.size());
    try {
        host("startASR", {Value(index), Value(pcmBase64)});
        return true;
    } catch (const ScriptError& e) {
        logError("startASR failed: {}", e.what());
        return false;
    }
}
void NativeBridgeHelper::ShareImage(const std::string& imagePath, int type) {
    if (onAndroid()) host("ShareImage", {Value(imagePath), Value(type)});
}
// In the editor the answer is a fixed true without a host call, so share screens can be opened
// there.
bool NativeBridgeHelper::IsWechatInstalled() {
    if (PlatformUtil::isEditor()) {
        logInfo("CkeckWechatInstalled");
        return true;
    }
    return toBool(host("isWechatInstalled"));
}
// The editor only logs the request. On every other platform it goes to the host.
void NativeBridgeHelper::OpenWeChatApplet(const std::string& appletName, const std::string& path) {
    if (PlatformUtil::isEditor()) {
        logInfo("ID:{}\t path:{}", appletName, path);
        return;
    }
    host("openWXApp", {Value(appletName), Value(path)});
}
void NativeBridgeHelper::SavePNGToPhotoAlbum(const std::string& startPath, const std::string& pngName,
                                             std::function<void(const std::string&)> cbk) {
    // Stored before the host call, so a result that comes back during the call already finds its
    // callback. There is one slot, shared with SaveVideoToPhotoAlbum(): a second save started
    // before the first has reported replaces the first callback.
    saveFileCallback = std::move(cbk);
    if (onAndroid()) host("savePhotoAlbum", {Value(startPath), Value(pngName)});
}
void NativeBridgeHelper::SaveVideoToPhotoAlbum(const std::string& startPath, const std::string& pngName,
                                               std::function<void(const std::string&)> cbk) {
    saveFileCallback = std::move(cbk);
    if (onAndroid()) host("saveVideoToPhotoAlbum", {Value(startPath), Value(pngName)});
}
// The argument is ignored, and the host method takes none.
void NativeBridgeHelper::OpenPhotoLibrary(const std::string&) {
    if (onAndroid()) host("openPic");
}
void NativeBridgeHelper::sendUrl2Android(const std::string& url) {
    logInfo("sendUrl2Android____________{}", url);
    host("cropImageUri", {Value(url)});
}
void NativeBridgeHelper::CopyTextToClipboard(const std::string& text) {
    if (onAndroid()) host("CopyTextToClipboard", {Value(text)});
}
void NativeBridgeHelper::UploadVideo(const std::string& filePath, const std::string& key, const std::string& token) {
    // Set before the upload starts, because UploadResult::isFor() falls back to it when a result
    // names no key. It remembers only the latest upload, so a result without a key is credited to
    // that one.
    lastUploadKey = key;
    if (onAndroid()) host("uploadVideo", {Value(filePath), Value(key), Value(token)});
}

void NativeBridgeHelper::OpenURL(const std::string& url) {
    // Cleared before the empty check, so even a call that opens nothing removes the close action
    // left by an earlier page.
    webViewCloseAction = nullptr;
    if (url.empty()) return;
    if (closeStartAdvert) closeStartAdvert(false);
    std::string target = url;
    // Adds a random number so that repeated opens rarely share the same address. "page" becomes
    // "page?t=4821" and "page?x=1" becomes "page?x=1&t=4821". Addresses with "#/" are left alone,
    // since text added at the end would fall into the route after the hash.
    if (target.find("#/") == std::string::npos) {
        target += target.find('?') != std::string::npos ? "&t=" : "?t=";
        target += std::to_string(engine().random().range(0, 9999));
    }
    if (onAndroid()) host("nativeBridge_openURL", {Value(target)});
}
// The order matters: OpenURL() clears webViewCloseAction, so storing the new action first would
// lose it.
void NativeBridgeHelper::OpenUrlWithCallback(const std::string& url, std::function<void()> closeAction) {
    OpenURL(url);
    webViewCloseAction = std::move(closeAction);
}
void NativeBridgeHelper::SetWebCookie(const std::string& key, const std::string& value) {
    if (onAndroid()) host("native_setCookie", {Value(key), Value(value)});
}
void NativeBridgeHelper::openWebBrowse(const std::string& url) {
    if (onAndroid()) host("launchWebBrowse", {Value(url)});
}
void NativeBridgeHelper::openAppMarket(const std::string& url) {
    if (onAndroid()) host("openAppMarket", {Value(url)});
}
void NativeBridgeHelper::OpenTaobaoId(const std::string& itemId) {
    if (onAndroid()) host("nativeBridge_openTaobaoItemId", {Value(itemId)});
}
void NativeBridgeHelper::CallTelephone(const std::string& telephone) {
    if (onAndroid()) host("callTelephone", {Value(telephone)});
}
void NativeBridgeHelper::androidUpdate(const std::string& apkUrl) {
    if (onAndroid()) host("updateApk", {Value(apkUrl)});
}
void NativeBridgeHelper::OpenDelayCal() {
    if (onAndroid()) host("OpenDelayCal");
}
// The callback is in place before the dialog is requested. There is one slot, so a second alert
// replaces the callback of one still on screen.
void NativeBridgeHelper::ShowAlert(const std::string& title, const std::string& message, const std::string& okButton,
                                   const std::string& cancelButton,
                                   std::function<void(const std::string&)> clickCallback) {
    onAlertClickCallBack = std::move(clickCallback);
    host("showAndroidDialog", {Value(title), Value(message), Value(okButton), Value(cancelButton)});
}

// ---- facts without a host call ----

std::string NativeBridgeHelper::getDeviceModel() { return PlatformUtil::profile().deviceModel; }
std::string NativeBridgeHelper::getSystemVersion() { return device().operatingSystem; }
std::string NativeBridgeHelper::getAppVersion() { return AppPaths::appVersion; }
// Tries three sources in turn: the fixed word "FileMode" when bundles are not in use, then the
// first line of the flag file, then AppCfg::AppVersion when that file is missing or empty. A file
// whose first line is blank still counts and gives an empty version.
std::string NativeBridgeHelper::getAssetBundleVersion() {
    if (!AppCfg::isUseAssetBundleLoad()) return "FileMode";
    std::ifstream in(UtilTools::assetBundleFlagFilePath());
    std::string line;
    if (in && std::getline(in, line)) return line;
    return AppCfg::AppVersion;
}
bool NativeBridgeHelper::isMobileNet() { return reachability() == Reachability::ViaCarrier; }
// An empty string means no address was found. GetIP() never returns nullopt for IPv4, so value_or
// only satisfies the type here.
std::string NativeBridgeHelper::getIPAddress() { return IPManager::GetIP(ADDRESSFAM::IPv4).value_or(""); }
// Compared exactly, case included. Off Android the channel is "AppStore", so the answer there is
// false.
bool NativeBridgeHelper::isZelvano() { return getChannelName() == "zelvano"; }
// Note the sense: true means the bundle id differs. Spaces around the id are trimmed first, so
// they do not count as a difference.
bool NativeBridgeHelper::CheckIsNotInPellomar() { return trim(AppPaths::bundleId) != "com.tessivar.corlen"; }
// The caller owns the copy and must hand it to freePtr(), because it comes from new[] and not
// malloc. Empty text gives nullptr, not a pointer to an empty string, and freePtr() accepts that
// since delete[] on null does nothing. The extra byte carries the terminator.
char* NativeBridgeHelper::stringToPtr(const std::string& str) {
    if (str.empty()) return nullptr;
    char* copy = new char[str.size() + 1];
    std::memcpy(copy, str.c_str(), str.size() + 1);
    return copy;
}
void NativeBridgeHelper::freePtr(char* ptr) { delete[] ptr; }

std::string NativeBridgeHelper::SaveTextureToLocalPath(const std::vector<std::uint8_t>& png) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections. Fields are not
    // padded: hour 9, minute 7 and second 2 add "972" to the name.
    const std::string name = "QR_" + std::to_string(local.tm_year + 1900) + std::to_string(local.tm_mon + 1) +
                             std::to_string(local.tm_mday) + std::to_string(local.tm_hour) +
                             std::to_string(local.tm_min) + std::to_string(local.tm_sec) + ".png";
    const std::string path = folders().writable + "/" + name;
    // A file already there under this name is returned untouched. The error_code form keeps
    // exists() from throwing; on an error it reports false, and the code goes on to write.
    if (std::error_code ec; std::filesystem::exists(path, ec)) return path;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Flushed before the path is logged and returned, so a reader that opens the file straight
    // away is not left waiting for buffered bytes.
    out.flush();
    logInfo("{}", path);
    return path;
}

// Both values are set before the one Save(), so they are written out together.
// getOpenInstallChannel() reads the first key back, so the two strings must stay equal.
void NativeBridgeHelper::setOpenInstallData(const std::string& channel, const std::string& bindData) {
    prefs::SetString("openInstallChannel", channel);
    prefs::SetString("openInstallData", bindData);
    prefs::Save();
}
std::string NativeBridgeHelper::getOpenInstallChannel() { return prefs::GetString("openInstallChannel", ""); }

// ---- upload results ----

UploadResult parseUploadResult(const std::string& text) {
    // Reads "number,key". Fields that cannot be read keep the defaults of UploadResult, so a
    // malformed text still yields a usable object.
    UploadResult result;
    // Only the first comma splits, so a key may contain commas: "100,a,b" gives 100 and "a,b".
    // With no comma, npos makes substr take the whole text as the number, and the key stays as it
    // was.
    const std::size_t comma = text.find(',');
    const std::string number = text.substr(0, comma);
    if (comma != std::string::npos) result.key = text.substr(comma + 1);
    // Nine characters at most keep std::stoi from overflowing, as 999999999 still fits in a 32-bit
    // int. Something like "12x" is rejected whole, not read as 12. A lone "-" needs its own test,
    // because all_of over the empty rest is true and stoi would then throw.
    if (!number.empty() && number.size() <= 9 &&
        std::all_of(number.begin() + (number[0] == '-' ? 1 : 0), number.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
        number != "-")
        result.value = std::stoi(number);
    return result;
}

// A result with a key must match it exactly. One without a key belongs to whoever started the
// latest upload. The empty check comes first, since an empty ownKey would otherwise match an empty
// lastUploadKey.
bool UploadResult::isFor(const std::string& ownKey) const {
    if (ownKey.empty()) return false;
    return key.empty() ? ownKey == NativeBridgeHelper::lastUploadKey : key == ownKey;
}

// ---- the device's address ----

std::optional<std::string> IPManager::GetIP(ADDRESSFAM family) {
    ifaddrs* list = nullptr;
    // Opening a socket is a cheap test for IPv6 support; nothing is sent, and it is closed at
    // once. This is the only path that gives nullopt. A failed getifaddrs() or a search without a
    // match gives an empty string instead.
    if (family == ADDRESSFAM::IPv6) {
        const int probe = ::socket(AF_INET6, SOCK_DGRAM, 0);
        if (probe < 0) return std::nullopt;
        ::close(probe);
    }
    std::string result;
    if (getifaddrs(&list) != 0) return result;
    // The loop does not stop at a match, so the last one in the list wins: with loopback first and
    // a network interface after it, the latter is returned.
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs() may list interfaces without an address, and reading sa_family through a
        // null pointer would crash.
        if (!entry->ifa_addr) continue;
        // Sized for the longest IPv6 text, which also holds any IPv4 one. The family tests below
        // must come before the casts, since they decide which structure the address really is.
        char text[INET6_ADDRSTRLEN] = {};
        if (family == ADDRESSFAM::IPv4 && entry->ifa_addr->sa_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text);
            result = text;
            logInfo("啊{}", result);
        } else if (family == ADDRESSFAM::IPv6 && entry->ifa_addr->sa_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(entry->ifa_addr)->sin6_addr, text, sizeof text);
            result = text;
        }
    }
    // Freed only after the loop, as the entries own the addresses that are read there. The result
    // is already a separate copy.
    freeifaddrs(list);
    return result;
}

// ---- the background sampler ----

namespace Native {
BackgroundTask::BackgroundTask() {
    // Must come before the job is queued: a quick worker could otherwise finish and set the flag
    // to false, only for this line to set it back to true for good. mainThreadId is also set
    // first, because the worker reads it. Relaxed order is enough, since no figures have been
    // written yet.
    isRun.store(true, std::memory_order_relaxed);
    mainThreadId = NativeBridgeHelper::mainThreadId();
    // On Android the host calls run in the pool, and the job holds a bare this, so the object must
    // stay alive until isRun turns false. Elsewhere the sampling runs inside the constructor, on
    // the caller's thread, because the core and memory figures are refused off the main thread.
    // isRun is then already false when the constructor returns.
    if (PlatformUtil::isAndroid()) engine().pool().run([this] { sample(); });
    else sample();
}

void BackgroundTask::sample() {
    cpuUsage = NativeBridgeHelper::getAppCPUUsage(mainThreadId);
    cpuNumber = NativeBridgeHelper::getCpuNumber(mainThreadId);
    // Integer division by 1024 * 1024 drops the remainder: 157286400 becomes 150, and anything
    // below 1048576 becomes 0.
    appRamUsage = NativeBridgeHelper::getAppRAMUsage(mainThreadId) / 1048576;
    totalRAM = NativeBridgeHelper::getTotalRAM(mainThreadId) / 1048576;
    // Stays last. The release store makes the four figures visible to a thread that reads false
    // here with acquire order, so read them only after that.
    isRun.store(false, std::memory_order_release);
}
} // namespace Native

} // namespace pellomar
