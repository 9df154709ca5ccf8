/*
 * Runs the start-up update of the archives in two layers. AssetBundleManager::Init asks the API
 * for the asset index, repeating within a time budget, stores the reply in ApplicationData, and
 * then starts the main archive update with the server's address or with none. When that update
 * ends, the mini-game index is opened and the caller is told the result. AssetsUpdateToolProxy
 * carries out one update run: it copies the packaged files first, then lets AssetsUpdatePart
 * compare and download. Both layers work through callbacks, so results arrive there and not as
 * return values.
 */
#include "content/update/asset_bundle_manager.h"

#include "content/archives/main_assets_manager.h"
#include "content/minigames/handle_data.h"
#include "content/update/streaming_ab_file_copy.h"
#include "core/net/api_sender.h"
#include "core/state/app_config.h"
#include "core/state/application_data.h"
#include "core/timing/timer.h"
#include "platform/data/json.h"
#include "platform/data/text.h"
#include "platform/io/files.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace pellomar {

namespace AssetsUplate {

namespace {
constexpr std::string_view kTag = "AssetsUpdatePart.AssetsUpdateToolProxy";
}

std::string AssetsUpdateToolProxy::m_persistencePath() { return MainAssetsManager::persistencePath(); }

void AssetsUpdateToolProxy::DelectVersion() {
    std::error_code ec;
    // A version file that is not there is no error, and other failures are ignored as well, since
    // the error code is not read.
    fs::remove(m_persistencePath() + std::string(FileTool::c_assetsVersionName), ec);
}

void AssetsUpdateToolProxy::Start(const std::string& u, bool isForceCheckMd5, Progress progress, End end) {
    Start(u, "", isForceCheckMd5, std::move(progress), std::move(end));
}

// The object must already be owned by a shared_ptr, or shared_from_this throws. The copy callbacks
// hold self, which keeps the run alive for as long as they are kept.
void AssetsUpdateToolProxy::Start(const std::string& u, const std::string& art, bool isForceCheckMd5, Progress progress,
                                  End end) {
    onProgreEent = std::move(progress);
    onEndEent = std::move(end);
    forceMd5 = isForceCheckMd5;
    auto self = shared_from_this();
    _streamingAbFileCopy = std::make_shared<StreamingABFileCopy>();
    auto copyProgress = [self](int index, int total) { self->CopyFileProgre(index, total); };
    // Without an address the run ends after the copy and reports success with the copy's message;
    // the MD5 flag has no effect and the version file is left alone.
    if (u.empty()) {
        Log::E(kTag, "更新资源.......//url==null..只拷贝,不网络更新", false);
        _streamingAbFileCopy->CopyAssetsCheck(m_persistencePath(), false, copyProgress,
                                              [self](const std::string& message) { self->finish(true, message); });
        return;
    }
    url = u;
    // Any other text is taken as a local folder and made absolute, with forward slashes, so that
    // the check for a closing slash works on it.
    if (!url.starts_with("http") && !url.starts_with("file:")) {
        std::error_code ec;
        url = fs::absolute(url, ec).generic_string();
    }
    if (url.ends_with('/')) url.pop_back();
    artName = art;
    // Brings the folder name to one form, lower case with a leading slash and no closing one,
    // because it is appended directly to the archive path. "Audio\Drums\" becomes "/audio/drums",
    // while a lone "/" stays as it is.
    if (!artName.empty()) {
        std::replace(artName.begin(), artName.end(), '\\', '/');
        artName = lowerAscii(artName);
        if (!artName.starts_with('/')) artName = "/" + artName;
        if (artName.size() > 1 && artName.ends_with('/')) artName.pop_back();
    }
    Log::E(kTag, "更新资源.......downloadUrl==" + url, false);
    // The version goes before the copy and the later version check begin, so both run without it.
    if (isForceCheckMd5) DelectVersion();
    _streamingAbFileCopy->CopyAssetsCheck(m_persistencePath(), true, copyProgress,
                                          [self](const std::string& message) { self->CopyFileComplete(message); });
}

// The end callback runs at most once for each Start, since a second call finds it cleared.
void AssetsUpdateToolProxy::finish(bool ok, const std::string& text) {
    // The callbacks may hold this run; letting go of them ends it.
    End end = std::move(onEndEent);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly.
    onEndEent = nullptr;
    onProgreEent = nullptr;
    if (end) end(ok, text);
}

void AssetsUpdateToolProxy::CopyFileProgre(int index, int total) {
    // Ignores reports that come after finish has cleared the callback, and a total of 0, which
    // could not be divided by. Index 3 of 8 gives the fraction 0.375 and the text "37.5 %".
    if (!onProgreEent || total <= 0) return;
    char text[48];
    std::snprintf(text, sizeof text, "拷贝资源  %.1f %%", double(index) / total * 100);
    onProgreEent(float(index) / float(total), text);
}

// Second stage of a run with an address. The copy's message is only logged: the network update
// follows whatever it says.
void AssetsUpdateToolProxy::CopyFileComplete(const std::string& message) {
    Log::E(kTag, "拷贝回调..____" + message + "______________", false);
    _assetsUpdatePart = std::make_shared<AssetsUpdatePart>();
    auto& p = _assetsUpdatePart->parameter;
    p.m_networkPath = url;
    // The folder name narrows only the local side; the network path stays the address given to
    // Start.
    p.m_persistenceAssetPath = m_persistencePath() + artName;
    p.checkFileMd5 = forceMd5;
    auto self = shared_from_this();
    p.onDownLoadEndEvent = [self](AssetsUpdatePart::E_State state, bool ok, const std::string& text) {
        Log::i(kTag, self->url + "_____更新完成", false);
        // The state value indexes the name table, so each state passed here needs an entry in it.
        // The caller gets the state's name, six dots and the message as one text.
        self->finish(ok, std::string(AssetsUpdatePart::E_StateNa[int(state)]) + "......" + text);
    };
    p.onDownLoadProgressEvent = [self](int finished, int total, const std::string& size) {
        // A fraction of -1 means that the total is not known yet, so whoever shows progress must
        // expect a negative value.
        if (self->onProgreEent)
            self->onProgreEent(total > 0 ? float(finished) / float(total) : -1.0f, "下载资源 " + size);
    };
    // The question whether to download is answered with yes at once, so the run does not wait for
    // the user.
    p.onPromptIsDownLoadEvent = [](float, std::function<void(bool)> answer) { answer(true); };
    // Comes last, because the check works from the paths and callbacks set above.
    _assetsUpdatePart->CheckVersion();
}

} // namespace AssetsUplate

// Each field is overwritten, not merged, so a key that the reply lacks does not keep its earlier
// value.
void AssetBundleManager::storeVersionFields(const JsonNode& data) {
    ApplicationData& app = ApplicationData::Instance();
    app.index_file_url = data["index_file_url"].asString();
    app.new_asset_bundle_ver = data["assetbundle_version"].asString();
    app.assetbundle_url_prefix = data["assetbundle_url_prefix"].asString();
    app.has_new_version = data["has_new_version"].asBool();
    app.force_update = data["force_update"].asBool();
    app.new_version_code = data["new_version_code"].asString();
    app.ios_download_url = data["ios_download_url"].asString();
    app.android_download_url = data["android_download_url"].asString();
    app.update_description = data["update_description"].asString();
    app.advertising_video_url = data["advertising_video_url"].asString();
    app.privacy_policy = data["privacy_policy"].asString();
    app.service_agreement = data["service_agreement"].asString();
    app.update_notification_txt = data["update_notification_txt"].asString();
    app.app_down_url = data["app_down_url"].asString();
}

bool AssetBundleManager::storeReply(const JsonNode& reply) {
    const JsonNode data = reply["data"];
    // Leaves before anything is written, so a reply without a data object keeps the earlier values
    // and makes ask treat it as a failure.
    if (!reply.isObject() || !data.isObject()) return false;
    storeVersionFields(data);
    ApplicationData& app = ApplicationData::Instance();
    app.is_open_update = data["is_open_update"].asBool();
    app.in_review = data["in_review"].asBool();
    // Emptied first, because a second reply would otherwise add its instruments to those of the
    // first.
    app.instrumentsShowList.clear();
    for (auto& v : data["musical_instruments"].items()) app.instrumentsShowList.push_back(v.asInt());
    app.musical_instruments = app.instrumentsShowList;
    if (app.has_new_version && app.force_update) Log::i(_tag, "force_update_____________________", false);
    return true;
}

// The setting wins even when mainUrl is empty. Otherwise the last part of the address is replaced:
// "a/b/Main//" loses its closing slashes and becomes "a/b/AssetBundle_LittleGames". An address
// with no slash left gives the empty text.
std::string AssetBundleManager::littleGameUrl(const std::string& mainUrl) {
    const std::string configured = AppConfig::GetString("littleGame_downloadUrl");
    if (!configured.empty()) return configured;
    std::string base = mainUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    const auto slash = base.rfind('/');
    if (base.empty() || slash == std::string::npos) return "";
    return base.substr(0, slash + 1) + "AssetBundle_LittleGames";
}

// Doubles from half a second: 0 failures give 0.5, 1 gives 1, 2 give 2 and 5 give 16; from 6 on,
// 32 is cut to 30. The inner limit also keeps the shift in range for large counts. The count must
// not be negative, and ask passes 0 after its first failure.
float AssetBundleManager::retryDelay(int failures) { return std::min(30.0f, 0.5f * float(1 << std::min(failures, 6))); }

namespace {
/// Asks after an answer that failed or could not be used, before going on with the archives already stored.
constexpr int kAsksBeforeStored = 3;
/// Seconds of real time that the start-up gives the index over all its asks: a server that drips its answer, or none,
/// holds the launch screen no longer, and the stored archives serve.
constexpr double kIndexBudget = 8;
// The limit for a single ask; a later one gets less when less of the budget is left.
constexpr double kIndexTimeout = 5;
/// An ask with less than this left of the budget is not started.
constexpr double kShortestAsk = 1;

// Uses the steady clock, so setting the device's time cannot stretch or shorten the budget.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Brings the archives up to date from `url` (only the packaged copy with none), then reads the mini-game index.
void update(bool force, const std::string& url, AssetBundleManager::Progress progress,
            AssetBundleManager::Complete complete) {
    // The mini-game index is read once the main archives are in place.
    MainAssetsManager::StartUpdate(force, url, AppCfg::isUseAssetBundleLoad(), std::move(progress),
                                   [complete, url](bool updated) {
                                       // Happens whether or not the main update succeeded, and
                                       // before the caller hears of it, so code started by
                                       // complete runs after this call. With an empty address only
                                       // the configured mini-game folder can be found.
                                       LittleGameAssetsTools::HandleData::Init(AssetBundleManager::littleGameUrl(url));
                                       if (complete) complete(updated);
                                   });
}

// One ask and the decision that follows it. The count of earlier failures and the start time
// travel as arguments, so no state is shared between asks. If servers stay silent, the first ask
// gives up at 5 s, the second starts at 5.5 s with 2.5 s allowed, and at 8 s the stored archives
// are used. If asks fail at once, they start at about 0, 0.5 and 1.5 s, and the third failure ends
// them.
void ask(bool force, AssetBundleManager::Progress progress, AssetBundleManager::Complete complete, int failures,
         std::chrono::steady_clock::time_point started) {
    Log::i(AssetBundleManager::_tag, "Init", false);
    // The asks are the resends: each gives up at its first failure.
    const ApiCall call{.path = "asset_boudle_info",
                       .fields = {{"platform", PlatformUtil::isIOS() ? "0" : "1"}},
                       .timeout = std::min(kIndexTimeout, kIndexBudget - secondsSince(started)),
                       .quiet = true};
    ApiSender::send(
        call, detached([force, progress, complete, failures, started](bool ok, const std::string& text) {
            // A login page of a Wi-Fi, a proxy's error page or garbage is no answer either.
            const bool usable = ok && !text.empty() && AssetBundleManager::storeReply(JsonNode::parse(text));
            // Logs only answers that arrived but could not be used; a failed call is not logged
            // here.
            if (ok && !usable) Log::E(AssetBundleManager::_tag, "ERROR：数据异常！", false);
            if (!usable) {
                // The coming pause is already taken off, so this is the time that the next ask
                // would really have.
                const double left = kIndexBudget - secondsSince(started) - AssetBundleManager::retryDelay(failures);
                if (failures + 1 >= kAsksBeforeStored || left < kShortestAsk) {
                    Log::E(AssetBundleManager::_tag, "no usable asset index: going on with what is stored", false);
                    // The failed index is not reported as a failure: complete gets the result of
                    // the update that runs without an address.
                    update(force, "", progress, complete);
                    return;
                }
                // Asked again after a pause that grows, never from inside the failing call.
                Timer::AddTimer(AssetBundleManager::retryDelay(failures))
                    ->OnCompleted(detached([force, progress, complete, failures, started] {
                        // The count grows but the start time stays the same, which is what makes
                        // the budget cover all asks together.
                        ask(force, progress, complete, failures + 1, started);
                    }));
                return;
            }
            const ApplicationData& app = ApplicationData::Instance();
            // Archives come from a web address only: any other text of the server's ("true", a path) would have the
            // update read this device's own files, and fail for good.
            const std::string& prefix = app.assetbundle_url_prefix;
            const bool web = prefix.starts_with("http://") || prefix.starts_with("https://");
            // An empty prefix is not logged, though it too leads to an update without an address.
            if (!prefix.empty() && !web)
                Log::E(AssetBundleManager::_tag, "the archives' address is no web address: going on with what is stored",
                       false);
            // The server's address is used only if the app setting, the server's switch and the
            // web check all agree; otherwise the update gets an empty one. The switch and prefix
            // are those that storeReply has just written, so it has to run first.
            update(force, AppCfg::isUseNetworkUpdate() && app.is_open_update && web ? prefix : "", progress, complete);
        }));
}
} // namespace

// The clock starts here, so the budget counts from this call. The progress and end callbacks are
// handed on through each ask to the update; an empty onComplete is allowed, as update tests it
// before the call.
void AssetBundleManager::Init(bool isForceCheckMd5, Progress onProgress, Complete onComplete) {
    ask(isForceCheckMd5, std::move(onProgress), std::move(onComplete), 0, std::chrono::steady_clock::now());
}

} // namespace pellomar
