// The bridge to the native host app. Outgoing: every call the app makes of the host (device figures, permissions,
// the camera pipeline, chat and push, sharing, the photo album, web pages, app update, native dialogs). Off Android
// the calls return fixed values and do nothing else. Incoming: the host sends messages to the scene object named
// "NativeBridgeHelper", which turns them into callbacks, events, settings, toasts and jumps. It also watches the
// sign-in: every 60 seconds it asks whether the account is still signed in on this device.
#pragma once

#include "platform/base/event.h"
#include "platform/scene/behaviour.h"
#include "platform/script/value.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Scene;
class Texture;

/// A multicast callback with one text; callers add and remove their handlers directly.
using NativeCallback = Event<const std::string&>;

/// Share targets of the host's share component.
enum class SSDKPlatformType {
    SSDKPlatformTypeSinaWeibo = 1,
    SSDKPlatformSubTypeQZone = 6,
    SSDKPlatformSubTypeWechatSession = 22,
    SSDKPlatformSubTypeWechatTimeline = 23,
    SSDKPlatformSubTypeQQFriend = 24,
};

enum class ADDRESSFAM { IPv4 = 0, IPv6 = 1 };

class NativeBridgeHelper : public Behaviour {
public:
    static void describe(Type<NativeBridgeHelper>& type);
    static NativeBridgeHelper& Instance();
    static bool exists();

    /// Resets the message count and starts the sign-in watch (every 60 seconds, the first in 60 seconds).
    void init();

    // ---- device and system figures (any thread) ----
    static float getAppCPUUsage(long mainThread);
    static std::int64_t getAppRAMUsage(long mainThread);
    static std::int64_t getAvailableRAM(long mainThread);
    static std::int64_t getTotalRAM(long mainThread);
    static std::int64_t getCpuNumber(long mainThread);
    /// The id by which the figure queries tell the main thread.
    static long mainThreadId();

    // ---- other host calls ----
    float GetDPI();
    static bool getHeadsetStatus();
    static int getCurrentVolume();
    static int getMaxVolume();
    static int updateVolume(int off);
    static int updateBrightness(float off);
    static void registerHeadsetStatusReceiver();
    static void unregisterHeadsetStatusReceiver();
    static void registerVolumeChangeReceiver();
    static void unregisterVolumeChangeReceiver();
    static bool hasNotchScreen();
    static bool hasNavigationBar();
    static bool isBluetoothEnable();
    static void enableBluetooth();
    static bool isNativeDebugBuild();
    static int getNativeTestType();
    static std::string getChannelName();
    static std::string getRegistrationID();
    /// The host's header set, in its order; empty off Android or without an answer.
    static std::vector<std::pair<std::string, std::string>> getRequestHeaderDict();
    std::string getCrashLog();
    void deleteCrashLogFile();
    static void onAppStart();
    static void deleteSelf();
    static bool requestPermission(int mode);
    static bool requestCameraPermission() { return requestPermission(5); }
    static bool getRecordPermisson();
    static void gotoPermissionSetting();
    static void startAudioRecord();
    static int checkAudioRecordStatus();
    static int videoProcessCreate(int isFront);
    static int videoProcessStart();
    static void videoProcessStop();
    static void videoProcessResume();
    static void videoProcessClear();
    static void videoProcessUpdateFrame();
    static void videoProcessPauseCapture();
    static void videoProcessResumeCapture();
    static void videoProcessEndCapture();
    static void videoProcessChangeCamera();
    static void videoProcessStartCaptureWithPath(const std::string& path);
    static std::int64_t videoProcessGetCurrentTime();
    /// Hands the host the camera's frame proxy (a table of `onFrameAvailable` and `onRecordFinish`).
    static void setFrameCallback(const Value& proxy);
    /// Asks the host to join takes into one file: {input_paths, output_path}; the end comes as `onCompoundCallBack`.
    static void compoundVideos(const std::vector<std::string>& inputPaths, const std::string& outputPath);
    static void LoginEaseMob(const std::string& uid, const std::string& token, const std::string& nickname,
                             const std::string& avatar);
    static void LogoutEaseMob();
    static void SetEaseMobSound(bool open);
    static void UpdateUserInfo(const std::string& uid, const std::string& token, const std::string& nickname,
                               const std::string& avatar);
    static void OpenChatWithUID(const std::string& uid);
    static void SendTextToTeacher(const std::string& tid, const std::string& content);
    static void SendWorkToTeacher(const std::string& tid, const std::string& wokrId, const std::string& workName,
                                  const std::string& imageUrl, const std::string& shareUrl);
    static void setUnreadNoticeCount(int cut, std::int64_t time, const std::string& content);
    static void addJPushTag(const std::string& tag);
    static void deleteJPushTag(const std::string& tag);
    static void cleanJPushTag();
    static void setJPushTags(const std::vector<std::string>& tags);
    static void share(const std::string& imgUrl, const std::string& title, const std::string& url);
    static void ShareUrl(const std::string& url, const std::string& content, int type);
    static void ShareUrlFull(const std::string& url, const std::string& imageUrl, const std::string& title,
                             const std::string& content, int type);
    static void ShareImage(const std::string& imagePath, int type);
    /// Hands one sung measure (16-bit PCM, as Base64) to the host's syllable recogniser; it answers once, with
    /// "baiduAsrCallback". False when the host refused the call.
    static bool StartAsr(int index, const std::string& pcmBase64);
    static bool IsWechatInstalled();
    static void OpenWeChatApplet(const std::string& appletName, const std::string& path);
    static void SavePNGToPhotoAlbum(const std::string& startPath, const std::string& pngName,
                                    std::function<void(const std::string&)> cbk);
    void SaveVideoToPhotoAlbum(const std::string& startPath, const std::string& pngName,
                               std::function<void(const std::string&)> cbk);
    static void OpenPhotoLibrary(const std::string& uid);
    void sendUrl2Android(const std::string& url);
    static void CopyTextToClipboard(const std::string& text);
    static void UploadVideo(const std::string& filePath, const std::string& key, const std::string& token);
    static void OpenURL(const std::string& url);
    static void OpenUrlWithCallback(const std::string& url, std::function<void()> closeAction);
    static void SetWebCookie(const std::string& key, const std::string& value);
    static void openWebBrowse(const std::string& url);
    static void openAppMarket(const std::string& url);
    static void OpenTaobaoId(const std::string& itemId);
    static void CallTelephone(const std::string& telephone);
    static void androidUpdate(const std::string& apkUrl);
    static void OpenDelayCal();
    static void ShowAlert(const std::string& title, const std::string& message, const std::string& okButton,
                          const std::string& cancelButton, std::function<void(const std::string&)> clickCallback);

    // ---- without a host call ----
    static std::string getDeviceModel();
    static std::string getSystemVersion();
    static std::string getAppVersion();
    static std::string getAssetBundleVersion();
    static bool isMobileNet();
    static std::string getIPAddress();
    static bool isZelvano();
    static bool IsIPhoneXSeries() { return false; }
    static bool CheckIsNotInPellomar();
    static char* stringToPtr(const std::string& str);
    static void freePtr(char* ptr);
    static std::string SaveTextureToLocalPath(const std::vector<std::uint8_t>& png);
    static void setOpenInstallData(const std::string& channel, const std::string& bindData);
    static std::string getOpenInstallChannel();
    static void showEULA() {}
    static void OpenFinder(const Value&) {}

    // ---- host messages ----
    void onDownloadApkProgress(const std::string& text);
    void onQiniuUploadComplete(const std::string& text);
    /// The syllable recogniser's answer for one measure (JSON).
    void baiduAsrCallback(const std::string& json);
    void onQiniuUploadProgress(const std::string& text);
    void onImagePicked(const std::string& path);
    void onPictureUrl(const std::string& uri);
    void openOplex(const std::string& text);
    void readNotice(const std::string& count);
    void onNewNotice(const std::string& title, const std::string& content, const std::string& extras);
    void onGetMessageCount(const std::string& count);
    void onMessageClick(const std::string& text);
    void onShared(const std::string& result);
    void onCompoundFinished(const std::string& status);
    void onAlertCallback(const std::string& text);
    void onSaveFile(const std::string& text);
    void OnWebViewClosed(const std::string& ignored = "");
    void setEmChatConnectConflictFlag(const std::string& flag);

    void msgJumpTo(const std::string& type, const Value& val);
    void CheckSignInStatus();
    void ShowAlert(bool needBackSence, std::function<void()> doLoadResourceAction);
    void ShowSignIn(bool needBackSence);
    static Node* GetCurrentSceneCanvas(const std::string& name, Scene* scene);
    /// Imitates a host upload: progress 0 to 0.95 every 0.1 seconds, then "1".
    Routine Editor_SimulationUplodaProgress();

    NativeCallback onQiniuUploadComplateCallback;
    /// Who hears the syllable recogniser's answers.
    static inline std::function<void(const std::string&)> onAsrResult;
    NativeCallback onImagePickedCallback;
    NativeCallback onAndroidRecordFinish;
    NativeCallback onQiniuUploadProgressCallBack;
    /// The end of a compose: "1" when the joined file is there.
    NativeCallback onCompoundCallBack;
    int messageCount = 0;

    static inline std::function<void(const std::string&)> onAlertClickCallBack;
    static inline std::function<void(const std::string&)> saveFileCallback;
    static inline std::string mChannel;
    static inline int buildMode = -1;
    static inline std::function<void()> webViewCloseAction;
    /// The storage key of the upload started last.
    static inline std::string lastUploadKey;
    /// Forbids or allows the start advert (the app's advert panel); opening a page forbids it.
    static inline std::function<void(bool)> closeStartAdvert;

protected:
    void onDestroyed() override;

private:
    void checkReply(bool success, const std::string& text);
    void reLogin(bool needBackSence, std::function<void()> doLoadResourceAction);
};

/// The host's upload-complete message: the result ("1" is success), then, from hosts that say which upload it was,
/// "," and the storage key.
struct UploadResult {
    std::optional<int> value;
    std::string key;
    /// Whether the message is about the upload of `ownKey`: its key when it names one, else the upload started last.
    bool isFor(const std::string& ownKey) const;
};
UploadResult parseUploadResult(const std::string& text);

/// What a pause step of the sign-in watch gets.
struct PauseContext {
    /// The scene's root object "Canvas", else "UIRoot"; null when it has neither.
    Node* sceneRoot = nullptr;
    /// Whether leaving goes back a scene; a step may clear it.
    bool needBack = true;
    /// A scene that is busy (downloads) sets this and calls `showDialog` itself when it is ready, with the action
    /// that resumes it after a new sign-in.
    bool deferred = false;
    std::function<void(std::function<void()> resume)> showDialog;
};

/// How the sign-in watch pauses whatever the scene on top is playing, by scene name. Each scene adds its step
/// when it is built; scenes without one are left playing.
class PauseSteps {
public:
    using Step = std::function<void(PauseContext& context)>;
    static void add(const std::string& sceneName, Step step);
    static const Step* find(const std::string& sceneName);
};

/// The device's own address of a family; "" when it has none, none for IPv6 on a system without it.
class IPManager {
public:
    static std::optional<std::string> GetIP(ADDRESSFAM family);
};

namespace Native {
/// A one-shot sample of processor and memory figures, taken off the main thread on Android; a routine may wait
/// for it.
class BackgroundTask {
public:
    BackgroundTask();
    bool running() const { return isRun.load(std::memory_order_acquire); }

    std::atomic<bool> isRun{false};
    long mainThreadId = 0;
    float cpuUsage = 0;
    std::int64_t cpuNumber = 0;
    std::int64_t appRamUsage = 0;
    std::int64_t totalRAM = 0;

private:
    void sample();
};
} // namespace Native

} // namespace pellomar
