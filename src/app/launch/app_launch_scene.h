// The first scene: brings up the app-wide services in a fixed order, lays itself out for the edition, updates the
// asset archives while showing progress, offers repair when the update fails, and on success replaces itself by
// "MainUIScene".
#pragma once

#include "platform/scene/behaviour.h"
#include "utils/engine/singletons.h"

#include <functional>
#include <string>

namespace pellomar {

template <class T>
class Type;

enum class AssetInitMode { UpdateAsset = 0, OnlyLocalAsset = 1, RepairAsset = 2 };

/// What start-up asks of the layers above and of the host; `app/` wires each. Empty ones are skipped.
struct LaunchServices {
    /// The asset update: asks the asset index, updates the archives (checking every MD5 when forced), reports
    /// progress (negative: no figure) and ends with success or failure.
    std::function<void(bool forceMd5, std::function<void(float progress, const std::string& desc)> progress,
                       std::function<void(bool ok)> done)>
        updateAssets;
    std::function<std::string()> crashLog;
    std::function<void()> deleteCrashLog;
    /// The host bridge, the audio-callback receiver, the request headers, the start-up advert, analytics.
    std::function<void()> startHostBridge, startAudioCallbacks, resetNativeHeaders, checkStartAdvert;
    std::function<void(const std::string& appKey, const std::string& channel)> startAnalytics;
    std::function<std::string()> channelName;
    std::function<void(bool)> flipHttpDns;
    /// Shows and fills the scene's widgets: status text, progress, visibility of named parts.
    std::function<void(Node& root, const std::string& text)> setStatus;
    std::function<void(Node& root, float progress)> setProgress;
};

/// A kept scene object made when start-up succeeds.
class AppManager : public OplexSingleton<AppManager> {
public:
    void ApplicationDidFinishLaunching();
};

class AppLaunchScene : public Behaviour {
public:
    static void describe(Type<AppLaunchScene>& type);
    static LaunchServices& services();
    /// The scripts would not start: open straight into the failed state, with repair offered.
    static inline bool startInRepair = false;

    void initResource(AssetInitMode mode);
    void ABUpdate(bool isForceCheckMd5);
    void onProgress(float progress, const std::string& desc);
    void onAssetLoaded(bool isSuccess);
    void retry();
    void repair();
    void onErr(int err, const std::string& desc);
    void onNeedUpdateApp();
    static void initAnalytics();
    void postAndroidCrashLog(const std::string& logContent);
    void testEventManager();

    const std::string& statusText() const { return status_; }
    int retryTime = 0;
    bool hideProgress = false;
    bool needNetWorkCheck = false;
    bool updateShowed = false;

    Ref<Node> retryObj, repairObj, logoObj, logon1Obj, maskiPad, progressbarObj, sliderObj, loadText, updatePanel;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onLowMemory() override;

private:
    Routine waitForNetwork();
    /// The main screen, on what is stored: after a disk that could not take an update, once its words were read.
    Routine openMainAfter(float seconds, std::string words);
    bool goOnAfterStorageFault();
    void openMain();
    void setStatus(const std::string& text);
    void show(const Ref<Node>& node, bool visible);
    /// Retry and repair stand side by side when both show, and a lone one in the middle.
    void placeWaysOn();
    void initCanvas();
    void initUI();

    std::string status_;
};

} // namespace pellomar
