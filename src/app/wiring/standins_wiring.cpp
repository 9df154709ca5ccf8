#include "app/wiring/standins_wiring.h"

#include "app/advert/start_advert_panel.h"
#include "app/launch/app_launch_scene.h"
#include "app/main/main_ui_scene.h"
#include "bridge/api/api_request.h"
#include "bridge/ble/ble_helper.h"
#include "bridge/host/native_bridge_helper.h"
#include "bridge/register_types.h"
#include "bridge/share/share_works_to_wechat.h"
#include "core/logs/log_tracker.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/app_paths.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "engines/audio/native_audio_link.h"
#include "platform/base/log.h"
#include "platform/host/ble.h"
#include "platform/host/host.h"
#include "platform/input/location.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/program/scenario.h"
#include "platform/program/trace.h"
#include "platform/render/canvas.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/video/video_files.h"
#include "platform/video/web_camera.h"
#include "recording/screen/screen_recording_kit.h"
#include "standins/host/camera.h"
#include "standins/host/location.h"
#include "standins/host/standin_host.h"
#include "standins/host/ukulele.h"
#include "standins/server/sample_server.h"
#include "standins/server/server_log.h"
#include "ui/web/pagora.h"
#include "utils/net/transport.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace pellomar::app {

namespace {
void showHostPage(const std::string& url) {
    Scene* scene = ZqSceneManager::Instance()->GetCurrentScene();
    if (!scene) return;
    Node* canvas = nullptr;
    for (auto& root : scene->roots())
        if (root->get<Canvas>() && root->activeSelf()) {
            canvas = root.get();
            break;
        }
    if (!canvas) return;
    Node* page = canvas->find("HostWebPage");
    if (!page) {
        try {
            page = &TemplateLibrary::global().instantiate("ui/web/pagora_panel.lua", canvas);
        } catch (const std::exception& e) {
            logWarning("the host's web page: {}", e.what());
            return;
        }
        page->setName("HostWebPage");
        if (auto* panel = page->get<PagoraPanel>()) panel->Init();
    }
    page->setAsLastSibling();
    if (auto* panel = page->get<PagoraPanel>()) panel->OpenUrl(url);
}

struct Standins {
    std::unique_ptr<standin::StandinHost> host;
    std::unique_ptr<standin::SimulatedLocation> location;
    std::unique_ptr<standin::SimulatedUkulele> ukulele;
};
Standins& standins() {
    static Standins s;
    return s;
}

/// The header set the host hands over: the device group, as the host knows the device.
std::string hostHeaders() {
    return fmt::format(
        R"({{"platform":"1","build":"1","version":"{}","bundle-id":"{}","device-id":"pellomar-desktop",)"
        R"("device-model":"Pellomar Tablet","device-os":"Android 13","os":"Android 13","lang":"Chinese",)"
        R"("locale":"CN","User-Agent":"Pellomar/{}"}})",
        AppPaths::appVersion, AppPaths::bundleId, AppPaths::appVersion);
}
} // namespace

void wireStandins(const std::string& serverOrigin, const std::string& cameraVideo) {
    APIRequest::useServer(serverOrigin);
    ShareWorksToWeChat::sharePageBaseUrl = serverOrigin;

    standin::HostSettings settings;
    settings.serverOrigin = serverOrigin;
    settings.albumFolder = folders().writable + "/album";
    settings.dataFolder = folders().writable + "/host";
    settings.requestHeadersJson = hostHeaders();
    settings.cameraVideo = cameraVideo;
    // The microphone's part of a camera capture: the audio engine writes it here, the host's camera reads it.
    settings.recordSoundFile = folders().writable + "/AudioRecord/camera_sound.wav";
    makeFolders(folders().writable + "/AudioRecord");
    NativeAudioLink::setRecordFile(settings.recordSoundFile);
    auto& s = standins();
    s.host = std::make_unique<standin::StandinHost>(settings);
    s.host->trace = [](std::string_view kind, std::string_view name, std::string_view text) {
        Trace::write(kind, name, maskSecrets(text));
    };
    // The host's native dialog shows as the app's own dialog; the choice goes back as the host would send it.
    s.host->showDialog = [](const std::string& title, const std::string& message, const std::string& ok,
                            const std::string& cancel) {
        if (!PanelManager::Instance().ready()) return;
        PanelManager::Instance().ShowPanel(
            "DialogPanel", nullptr,
            Value(ValueList{Value(title), Value(message), Value(ok), Value(cancel),
                            Value(scriptCallable(
                                [](std::span<const Value> args) {
                                    const int index =
                                        args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
                                    sendHostMessage("NativeBridgeHelper", "onAlertCallback", std::to_string(index));
                                    return Value();
                                },
                                "HostDialogChoice"))}));
    };
    // The host's web view shows as the app's own web page panel over the screen that asked for the page.
    s.host->showPage = [](const std::string& url) { showHostPage(url); };
    setHostApp(s.host.get());
    setWebCamBackend(&s.host->camera());
    s.location = std::make_unique<standin::SimulatedLocation>();
    s.location->trace = s.host->trace;
    location::setBackend(s.location.get());
    s.ukulele = std::make_unique<standin::SimulatedUkulele>();
    setBlePlugin(s.ukulele.get());

    NativeBridgeHelper::closeStartAdvert = [](bool allow) { StartAdvertPanel::CloseOpenState(allow); };
    LogTracker::locale = [] { return APIRequest::getLocale(); };

    UserServices& user = UserHelper::services();
    user.resetNativeHeaders = [] { APIRequest::resetNativeHeaders(); };
    user.loginEaseMob = [](const std::string& uid, const std::string& token, const std::string& nickname,
                           const std::string& avatar) {
        NativeBridgeHelper::LoginEaseMob(uid, token, nickname, avatar);
    };
    user.updateUserInfo = [](const std::string& uid, const std::string& token, const std::string& nickname,
                             const std::string& avatar) {
        NativeBridgeHelper::UpdateUserInfo(uid, token, nickname, avatar);
    };
    user.logoutEaseMob = [] { NativeBridgeHelper::LogoutEaseMob(); };
    user.setEaseMobSound = [](bool on) { NativeBridgeHelper::SetEaseMobSound(on); };
    LaunchServices& launch = AppLaunchScene::services();
    launch.startHostBridge = [] { NativeBridgeHelper::Instance().init(); };
    launch.resetNativeHeaders = [] { APIRequest::resetNativeHeaders(); };
    MainSceneServices& main = MainUIScene::services();
    main.resetNativeHeaders = [] { APIRequest::resetNativeHeaders(); };
    main.bindFailureToasts = [] {
        HttpReqFailHandle::d_toastEvent = [](int type, const std::string& text, Node* parent, float time) {
            PanelManager::Instance().ShowToast(type, text, parent, time);
        };
    };
    main.onAppStart = [] { NativeBridgeHelper::onAppStart(); };
    main.setShareChannel = [](const std::string& channel) { APIRequest::shareChannel = channel; };
    main.setInstallAttributionData = [](const std::string& channel, const std::string& bindData) {
        NativeBridgeHelper::setOpenInstallData(channel, bindData);
    };
    ApplicationData::services().totalRam = [] {
        return NativeBridgeHelper::getTotalRAM(NativeBridgeHelper::mainThreadId());
    };
}

namespace {
/// The facts of a video and, of its middle, the test card's colour bars seen and the pitch of its sound.
Value newestPhotoFacts(const std::string& folder) {
    std::error_code ec;
    std::filesystem::path newest;
    std::filesystem::file_time_type when{};
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Screenshot_", 0) != 0 || entry.path().extension() != ".png") continue;
        if (newest.empty() || entry.last_write_time(ec) > when) {
            newest = entry.path();
            when = entry.last_write_time(ec);
        }
    }
    if (newest.empty()) return Value();
    // A PNG's size stands in its header, after the signature and the header chunk's length and type.
    std::ifstream in(newest, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return Value();
    auto word = [&](int at) {
        return static_cast<int>(head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]);
    };
    return Value(ValueEntries{{"name", Value(newest.filename().string())},
                              {"width", Value(word(16))},
                              {"height", Value(word(20))}});
}

Value videoFactsOf(const std::string& path) {
    VideoReader reader;
    if (path.empty() || !fileExists(path) || !reader.open(path, 320, 180)) return Value();
    const VideoFacts& f = reader.facts();
    // The card's bars along the top of the picture that is half-way through.
    std::vector<std::uint8_t> rgba;
    double seconds = 0;
    int bars = 0;
    while (reader.nextPicture(rgba, seconds))
        if (seconds >= f.seconds / 2) break;
    if (!rgba.empty()) {
        static constexpr std::uint32_t kBars[] = {0xFFF6E5, 0x7CC8F2, 0x7BD389, 0xFFC845, 0xFF7A6B, 0x9B7EDE, 0x3B3355};
        for (int i = 0; i < 7; ++i) {
            const int x = 320 * (2 * i + 1) / 14, y = 180 - 1 - 180 / 20;
            const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * 320 + x) * 4;
            const std::uint32_t c = kBars[i];
            if (std::abs(p[0] - int(c >> 16 & 0xFF)) < 24 && std::abs(p[1] - int(c >> 8 & 0xFF)) < 24 &&
                std::abs(p[2] - int(c & 0xFF)) < 24)
                ++bars;
        }
    }
    // The sound's strongest period over a second in the middle, and its level.
    constexpr int kRate = 16000;
    const std::vector<float> sound = reader.sound(kRate);
    double toneHz = 0, level = 0;
    if (sound.size() > kRate) {
        const std::size_t from = sound.size() / 2 - kRate / 2;
        double energy = 0;
        for (std::size_t i = from; i < from + kRate; ++i) energy += sound[i] * sound[i];
        level = std::sqrt(energy / kRate);
        // A pure tone correlates as well at two or three periods as at one: the shortest lag that comes near the
        // best is the period.
        constexpr int kShortest = kRate / 1200, kLongest = kRate / 60;
        std::vector<double> sums(kLongest + 2, 0.0);
        double best = 0;
        for (int lag = kShortest; lag <= kLongest + 1; ++lag) {
            for (std::size_t i = from; i < from + 4096; ++i) sums[lag] += sound[i] * sound[i + lag];
            best = std::max(best, sums[lag]);
        }
        int bestLag = 0;
        for (int lag = kShortest + 1; lag <= kLongest && best > 0; ++lag)
            if (sums[lag] >= 0.9 * best && sums[lag] >= sums[lag - 1] && sums[lag] >= sums[lag + 1]) {
                bestLag = lag;
                break;
            }
        if (bestLag > 0 && level > 1e-3) toneHz = static_cast<double>(kRate) / bestLag;
    }
    return Value(ValueEntries{{"seconds", Value(f.seconds)},
                              {"width", Value(f.width)},
                              {"height", Value(f.height)},
                              {"pictures", Value(f.pictures)},
                              {"videoCodec", Value(f.videoCodec)},
                              {"soundCodec", Value(f.soundCodec)},
                              {"hasSound", Value(f.hasSound)},
                              {"cardBars", Value(bars)},
                              {"toneHz", Value(toneHz)},
                              {"level", Value(level)}});
}

std::string textArg(std::span<const Value> a, std::size_t i) {
    return i < a.size() && a[i].kind() == Value::Kind::Text ? a[i].asText() : std::string();
}
int intArg(std::span<const Value> a, std::size_t i, int otherwise) {
    return i < a.size() && a[i].isNumber() ? static_cast<int>(a[i].asNumber()) : otherwise;
}
} // namespace

/// The words that count what reached a server of one's own, from the request logs of the servers it is made of.
void addServerLogWords(const std::vector<std::string>& files) {
    auto logs = std::make_shared<server::ServerLogs>(std::vector<std::filesystem::path>(files.begin(), files.end()));
    addScenarioWord("serverHits", [logs](std::span<const Value> a) { return Value(logs->hits(textArg(a, 0))); });
    addScenarioWord("__keptPosts", [logs](std::span<const Value>) {
        ValueList posts;
        for (auto& post : logs->kept())
            posts.push_back(Value(ValueEntries{{"name", Value(post.path)}, {"text", Value(post.record)}}));
        return Value(std::move(posts));
    });
}

void addStandinWords(server::SampleServer* sampleServer, const std::vector<std::string>& serverLogs) {
    auto& s = standins();
    standin::StandinHost* host = s.host.get();
    standin::SimulatedUkulele* ukulele = s.ukulele.get();
    addScenarioWord("hostFail", [host](std::span<const Value> a) {
        host->failCall(textArg(a, 0), intArg(a, 1, 1));
        return Value();
    });
    addScenarioWord("hostSend", [host](std::span<const Value> a) {
        host->inject(textArg(a, 0), textArg(a, 1), textArg(a, 2));
        return Value();
    });
    addScenarioWord("hostCalls", [host](std::span<const Value> a) { return Value(host->count(textArg(a, 0))); });
    addScenarioWord("hostVolume", [host](std::span<const Value> a) {
        host->setVolume(intArg(a, 0, 12));
        return Value();
    });
    addScenarioWord("hostHeadset", [host](std::span<const Value> a) {
        host->setHeadset(!a.empty() && a[0].asBool());
        return Value();
    });
    // The device's network: off, the app sees no connection at all; on, the local network again.
    addScenarioWord("hostNetwork", [](std::span<const Value> a) {
        HttpClient::setReachability(!a.empty() && a[0].asBool() ? Reachability::ViaLocalArea
                                                                : Reachability::NotReachable);
        return Value();
    });
    // The cameras: whether the device has any, and whether the user grants a permission (4 microphone, 5 camera).
    addScenarioWord("cameraPresent", [host](std::span<const Value> a) {
        host->camera().setPresent(a.empty() || a[0].asBool());
        return Value();
    });
    addScenarioWord("hostPermission", [host](std::span<const Value> a) {
        host->setPermission(intArg(a, 0, 5), a.size() < 2 || a[1].asBool());
        return Value();
    });
    // What a video file holds, as a player would find it: nil when it is no video.
    // A path that is not absolute names a file below the writable folder (as `dataFiles` lists them).
    addScenarioWord("videoFacts", [](std::span<const Value> a) {
        const std::string path = textArg(a, 0);
        if (path.empty() || path.front() == '/') return videoFactsOf(path);
        if (path.find("..") != std::string::npos) return Value();
        return videoFactsOf(folders().writable + "/" + path);
    });
    // The colour ("#RRGGBB") of a video's picture at a time, at (x, y) in the file's pixels from the top left; nil when
    // there is no such picture.
    addScenarioWord("videoPixel", [](std::span<const Value> a) {
        const std::string path = textArg(a, 0);
        const double at = a.size() > 1 && a[1].isNumber() ? a[1].asNumber() : 0;
        const int x = intArg(a, 2, 0), y = intArg(a, 3, 0);
        VideoReader reader;
        if (path.empty() || path.find("..") != std::string::npos || !fileExists(path) || !reader.open(path))
            return Value();
        const VideoFacts& f = reader.facts();
        if (x < 0 || y < 0 || x >= f.width || y >= f.height) return Value();
        std::vector<std::uint8_t> rgba;
        double seconds = 0;
        bool found = false;
        while (reader.nextPicture(rgba, seconds))
            if (seconds >= at) {
                found = true;
                break;
            }
        if (!found) return Value();
        const std::size_t row = static_cast<std::size_t>(f.height - 1 - y);
        const std::uint8_t* p = rgba.data() + (row * static_cast<std::size_t>(f.width) + static_cast<std::size_t>(x)) * 4;
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", p[0], p[1], p[2]);
        return Value(std::string(hex));
    });
    // The newest screen recording's file, or nil.
    addScenarioWord("screenRecording", [](std::span<const Value>) {
        std::error_code ec;
        std::filesystem::path newest;
        for (const auto& entry : std::filesystem::directory_iterator(folders().writable + ScreenRecordingKit::kFolder, ec))
            if (entry.path().extension() == ".mp4" && (newest.empty() || entry.path().filename() > newest.filename()))
                newest = entry.path();
        return newest.empty() ? Value() : Value(newest.string());
    });
    // The newest photo in the writable folder ("Screenshot_<s>.png"): its name and its size in pixels, or nil.
    addScenarioWord("photoFacts", [](std::span<const Value>) { return newestPhotoFacts(folders().writable); });
    // Fetches a file from an address into the scenario's own folder; the path, whose file appears once it is in.
    addScenarioWord("fetchFile", [](std::span<const Value> a) {
        const std::string url = textArg(a, 0);
        std::string name = textArg(a, 1);
        if (url.empty() || name.empty() || name.find('/') != std::string::npos) return Value();
        const std::string folder = folders().writable + "/fetched";
        makeFolders(folder);
        const std::string path = folder + "/" + name;
        APIRequest::Create()->DownloadFile(url, path, {}, {}, true);
        return Value(path);
    });
    // The files below a folder of the writable folder, as paths from it in name order (the takes a game recorded).
    addScenarioWord("dataFiles", [](std::span<const Value> a) {
        const std::string relative = textArg(a, 0);
        ValueList names;
        if (relative.find("..") != std::string::npos) return Value(std::move(names));
        std::error_code ec;
        std::vector<std::string> found;
        const std::filesystem::path root = folders().writable + "/" + relative;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
            if (entry.is_regular_file()) found.push_back(std::filesystem::relative(entry.path(), root, ec).string());
        std::sort(found.begin(), found.end());
        for (auto& n : found) names.emplace_back(std::move(n));
        return Value(std::move(names));
    });
    // Removes a file or folder below the writable folder, as a parent clearing space would: `removeDataFile(path)`.
    addScenarioWord("removeDataFile", [](std::span<const Value> a) {
        const std::string relative = textArg(a, 0);
        if (relative.empty() || relative.find("..") != std::string::npos || relative.front() == '/')
            return Value(false);
        std::error_code ec;
        return Value(std::filesystem::remove_all(folders().writable + "/" + relative, ec) > 0);
    });
    // A TCP listener on this machine for what connects out (the socket demo): `tcpListen()` takes a free port and
    // gives it, `tcpAccepted()` counts the connections it took.
    auto accepted = std::make_shared<int>(0);
    addScenarioWord("tcpListen", [accepted](std::span<const Value>) {
        CTcpConnectT2L4::listenerParameter().d_ConnectResultCallBack = detached([accepted](TcpConnection c) {
            if (c) ++*accepted;
        });
        if (!CTcpConnectT2L4::S_StartupTcpListener(0)) return Value(0);
        return Value(static_cast<int>(CTcpConnectT2L4::S_ListenerPort()));
    });
    addScenarioWord("tcpAccepted", [accepted](std::span<const Value>) { return Value(*accepted); });
    addScenarioWord("ukulelePress", [ukulele](std::span<const Value>) {
        ukulele->pressPlayKey();
        return Value();
    });
    addScenarioWord("ukuleleBattery", [ukulele](std::span<const Value> a) {
        ukulele->setBattery(intArg(a, 0, 80));
        return Value();
    });
    addScenarioWord("ukuleleLit", [ukulele](std::span<const Value> a) { return Value(ukulele->lit(intArg(a, 0, 0))); });
    addScenarioWord("ukuleleConnected", [ukulele](std::span<const Value>) { return Value(ukulele->connected()); });
    addScenarioWord("ukuleleLastFrame", [ukulele](std::span<const Value>) {
        std::string hex;
        if (!ukulele->frames().empty())
            for (auto b : ukulele->frames().back()) hex += fmt::format("{:02X}", b);
        return Value(hex);
    });
    if (!sampleServer) {
        if (!serverLogs.empty()) addServerLogWords(serverLogs);
        return;
    }
    addScenarioWord("serverFault", [sampleServer](std::span<const Value> a) {
        sampleServer->injectFault(textArg(a, 0), server::faultOfName(textArg(a, 1)).value_or(server::FaultKind::Fail),
                                  intArg(a, 2, 1), 3 < a.size() && a[3].isNumber() ? a[3].asNumber() : 10.0);
        return Value();
    });
    addScenarioWord("serverFaultsClear", [sampleServer](std::span<const Value>) {
        sampleServer->clearFaults();
        return Value();
    });
    // Every request may fail, stall, be cut off or come back garbled, by chance: `serverFaults(rate, seed, maxStall)`.
    addScenarioWord("serverFaults", [sampleServer](std::span<const Value> a) {
        const double rate = !a.empty() && a[0].isNumber() ? a[0].asNumber() : 0.1;
        sampleServer->randomFaults(rate, static_cast<std::uint64_t>(intArg(a, 1, 1)),
                                   2 < a.size() && a[2].isNumber() ? a[2].asNumber() : 12.0);
        return Value();
    });
    // That share of the JSON replies comes back with members of the wrong type: `serverRetyped(rate)`.
    addScenarioWord("serverRetyped", [sampleServer](std::span<const Value> a) {
        sampleServer->retypedReplies(!a.empty() && a[0].isNumber() ? a[0].asNumber() : 0.1);
        return Value();
    });
    addScenarioWord("serverFaultsMet",
                    [sampleServer](std::span<const Value>) { return Value(sampleServer->faultsMet()); });
    // A card the server's shelf sends after its samples' own: `serverCard(shelf, json)`.
    addScenarioWord("serverCard", [sampleServer](std::span<const Value> a) {
        return Value(sampleServer->addShelfCard(textArg(a, 0), textArg(a, 1)));
    });
    addScenarioWord("signInElsewhere", [sampleServer](std::span<const Value> a) {
        sampleServer->signInElsewhere(textArg(a, 0).empty() ? "10001" : textArg(a, 0));
        return Value();
    });
    // The embedded server's address of a path, a content file under its published name ("storage/<key>": what
    // the storage holds under a key).
    addScenarioWord("serverUrl", [sampleServer](std::span<const Value> a) {
        return Value(sampleServer->addressOf(textArg(a, 0)));
    });
    addScenarioWord("serverHits",
                    [sampleServer](std::span<const Value> a) { return Value(sampleServer->hits(textArg(a, 0))); });
}

void unwireStandins() {
    setBlePlugin(nullptr);
    setWebCamBackend(nullptr);
    location::setBackend(nullptr);
    setHostApp(nullptr);
    standins().ukulele.reset();
    standins().location.reset();
    standins().host.reset();
}

} // namespace pellomar::app
