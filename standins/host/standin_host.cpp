/*
 * Plays the Android side of the app on a desktop. A call comes in with an object and a method
 * name, is recorded with credentials masked, may be made to fail on request, and then goes to the
 * music player, the MIDI driver, the camera or a table of handlers filled in the constructor.
 * Results that a device would deliver by callback are sent as messages to scene objects. One mutex
 * guards the record and the simulated device state; it is released before a handler runs, because
 * handlers lock it themselves.
 */
#include "standins/host/standin_host.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/net/http.h"
#include "standins/host/camera.h"
#include "standins/host/host_parts.h"
#include "standins/host/syllables.h"

#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pellomar::standin {

namespace {

std::string argText(const Value& v) { return v.kind() == Value::Kind::Text ? v.asText() : v.toString(); }

std::string joinArgs(const ValueList& args) {
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += argText(args[i]);
    }
    return out;
}

/// A number from /proc/meminfo, in bytes.
std::int64_t meminfo(const char* field) {
    std::ifstream in("/proc/meminfo");
    std::string name;
    std::int64_t kib = 0;
    std::string unit;
    // Reads triples such as "MemTotal: 16384 kB", which gives 16777216 bytes. A line without a
    // unit puts the triples out of step and ends the loop, so a field must stand before the first
    // such line, as MemTotal and MemAvailable do. A field that is not found gives 0.
    while (in >> name >> kib >> unit)
        if (name == std::string(field) + ":") return kib * 1024;
    return 0;
}

std::int64_t residentBytes() {
    std::ifstream in("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    in >> size >> resident;
    // statm counts in pages, so 2500 resident pages of 4096 bytes are 10240000 bytes. If the file
    // cannot be read, the result is 0.
    return resident * static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
}

/// The processor time of this process, in seconds.
double processSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    // The second field is the program's name in parentheses and may itself contain spaces or a
    // ')', so counting starts after the last one. Skipping the ')' and a space makes field 3 the
    // first one read below.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) stime = std::stoll(field);
    }
    // Both times are in clock ticks: 250 of user time and 50 of system time at 100 ticks a second
    // make 3 seconds.
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace

struct StandinHost::Impl {
    HostSettings settings;
    // Guards the fields that change after construction: the call record, failures, clipboard,
    // flags, permissions, processor readings, volume and headset. `settings` and `activity` are
    // read without it, since they stay as the constructor left them. It is mutable so that const
    // readers can lock it.
    mutable std::mutex mutex;
    std::vector<HostCallRecord> calls;
    // How many coming calls of a method are to fail: a positive number counts down, 0 means none,
    // and a negative one lasts until it is set again.
    std::map<std::string, int> failures;
    std::string clipboard;
    int windowFlags = 0;
    // Taken at construction, so that the first getCpuUsage covers the time since then.
    double lastCpuSeconds = processSeconds();
    std::chrono::steady_clock::time_point lastCpuTime = std::chrono::steady_clock::now();
    MusicPlayer player;
    MidiDriver midi;
    SimulatedCamera camera;
    // Holds only the modes that setPermission was given.
    std::map<int, bool> permissions;
    // The media volume in the device's steps, the headset (1 plugged) and whether the app listens for their changes.
    int volume = 12, maxVolume = 15, headset = 0;
    bool volumeReceiver = false, headsetReceiver = false;

    using Handler = std::function<Value(StandinHost&, const ValueList&)>;
    std::map<std::string, Handler, std::less<>> activity;

    // The camera is built from the member `settings`, as `s` has been moved from by then. This
    // relies on `settings` being declared before `camera`, because members are initialised in the
    // order of declaration.
    explicit Impl(HostSettings s)
        : settings(std::move(s)), camera(CameraSettings{settings.cameraVideo, settings.recordSoundFile}) {}
};

namespace {

const std::string& text(const ValueList& args, std::size_t i) {
    // Static, so that the returned reference stays valid when the argument is missing or is not
    // text.
    static const std::string empty;
    return i < args.size() && args[i].kind() == Value::Kind::Text ? args[i].asText() : empty;
}

void message(StandinHost& host, const std::string& method, const std::string& text) {
    host.inject("NativeBridgeHelper", method, text);
}

Value nothing(StandinHost&, const ValueList&) { return Value(); }

/// Copies a file into the album folder; the saved path, or "" when it could not be copied.
std::string saveToAlbum(const HostSettings& settings, const std::string& from, const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(settings.albumFolder, ec);
    // Only the last part of the name counts, so "trip/a.png" is saved as a.png directly in the
    // album. A name that leaves nothing usable falls back to the source file's own name.
    std::string plain = std::filesystem::path(name).filename().string();
    if (plain.empty() || plain == "." || plain == "..") plain = std::filesystem::path(from).filename().string();
    const std::filesystem::path to = std::filesystem::path(settings.albumFolder) / plain;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    // The copy sets `ec` anew, so a folder that could not be created shows up here as a failed
    // copy. A file of the same name is replaced.
    return ec ? std::string() : to.string();
}

// Sends script a progress of "0", then the shares sent, then "1" on success, and last the
// completion as "1,key" or "0,key". The whole file is held in memory while it is posted. An upload
// that cannot start reports its completion alone, with no progress before it.
void upload(StandinHost& host, const HostSettings& settings, const std::string& path, const std::string& key,
            const std::string& token) {
    // Runs after this function has returned, so `key` is copied; `host` is held by reference and
    // has to outlive the request.
    auto finish = [&host, key](bool ok) {
        if (ok) host.inject("NativeBridgeHelper", "onQiniuUploadProgress", "1");
        host.inject("NativeBridgeHelper", "onQiniuUploadComplete", std::string(ok ? "1" : "0") + "," + key);
    };
    std::ifstream in(path, std::ios::binary);
    if (!in || settings.serverOrigin.empty()) {
        logWarning("host: upload of {} failed: {}", path, in ? "no server" : "no such file");
        finish(false);
        return;
    }
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(raw.size());
    if (!raw.empty()) std::memcpy(bytes.data(), raw.data(), raw.size());
    host.inject("NativeBridgeHelper", "onQiniuUploadProgress", "0");
    auto request = HttpRequest::create(HttpMethod::Post, settings.serverOrigin + "storage/upload");
    request->field("key", key).field("token", token);
    request->part("file", std::move(bytes), std::filesystem::path(path).filename().string(),
                  "application/octet-stream");
    request->timeout(60);
    // The share of the file sent so far, as the device's uploader reports it.
    request->onUploadProgress(detached([&host](std::int64_t sent, std::int64_t total) {
        // The full share is left to `finish`, which sends "1" only after the server has accepted
        // the file. 250 of 1000 bytes goes out as "0.25".
        if (total > 0 && sent < total)
            host.inject("NativeBridgeHelper", "onQiniuUploadProgress",
                        fmt::format("{:.2f}", static_cast<double>(sent) / total));
    }));
    StandinHost* self = &host;
    request->send(detached([self, key, finish](const HttpResponse& r) {
        (void)self;
        finish(r.ok());
    }));
}

} // namespace

// Fills the table in which `call` looks up names that no other part has taken. Handlers run
// without the mutex held and are given the host as an argument, so each locks for itself where it
// touches changing state.
StandinHost::StandinHost(HostSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {
    Impl& m = *impl_;
    auto& a = m.activity;
    auto fixed = [](Value v) { return [v](StandinHost&, const ValueList&) { return v; }; };

    // Figures: this process and this machine.
    a["getCpuUsage"] = [](StandinHost& h, const ValueList&) {
        std::lock_guard lock(h.impl_->mutex);
        const double seconds = processSeconds();
        const auto now = std::chrono::steady_clock::now();
        const double wall = std::chrono::duration<double>(now - h.impl_->lastCpuTime).count();
        // Processor time over elapsed time since the last question, as a percentage of one core:
        // 1.5 seconds used in 1 second gives 150, which several threads can reach. If no time has
        // passed, the answer is 0 rather than a division by zero.
        const double usage = wall > 0 ? (seconds - h.impl_->lastCpuSeconds) / wall * 100.0 : 0;
        h.impl_->lastCpuSeconds = seconds;
        h.impl_->lastCpuTime = now;
        return Value(static_cast<float>(usage));
    };
    a["getUsageRAM"] = [](StandinHost&, const ValueList&) { return Value(residentBytes()); };
    a["getAvailableRAM"] = [](StandinHost&, const ValueList&) { return Value(meminfo("MemAvailable")); };
    a["getTotalRAM"] = [](StandinHost&, const ValueList&) { return Value(meminfo("MemTotal")); };
    a["getDisplayMetricsDpi"] = [](StandinHost& h, const ValueList&) { return Value(h.impl_->settings.dpi); };

    // Sound and screen.
    a["getHeadsetStatus"] = [](StandinHost& h, const ValueList&) {
        std::lock_guard lock(h.impl_->mutex);
        return Value(h.impl_->headset);
    };
    a["getCurrentVolume"] = [](StandinHost& h, const ValueList&) {
        std::lock_guard lock(h.impl_->mutex);
        return Value(h.impl_->volume);
    };
    a["getMaxVolume"] = [](StandinHost& h, const ValueList&) {
        std::lock_guard lock(h.impl_->mutex);
        return Value(h.impl_->maxVolume);
    };
    a["updateVolume"] = [](StandinHost& h, const ValueList& args) {
        const std::int64_t step =
            !args.empty() && args[0].isNumber() ? static_cast<std::int64_t>(args[0].asNumber()) : 0;
        int now = 0;
        {
            std::lock_guard lock(h.impl_->mutex);
            // Added in 64 bits and clamped before narrowing to int. At volume 12 of 15, a step of
            // 5 gives 15 and a step of -20 gives 0.
            now = static_cast<int>(std::clamp<std::int64_t>(h.impl_->volume + step, 0, h.impl_->maxVolume));
        }
        // setVolume locks the mutex itself, which is why the lock above ends with its block. It
        // also tells a registered receiver, even if the volume stayed the same.
        h.setVolume(now);
        return Value(now);
    };
    a["updateBrightness"] = fixed(Value(0));
    // Makes a handler that sets one flag of Impl, chosen by a pointer to member, so registering
    // and unregistering share the code. setVolume and setHeadset read these flags to decide
    // whether to send a message.
    auto receiver = [](bool StandinHost::Impl::*flag, bool on) {
        return [flag, on](StandinHost& h, const ValueList&) {
            std::lock_guard lock(h.impl_->mutex);
            h.impl_.get()->*flag = on;
            return Value();
        };
    };
    a["registerVolumeChangeReceiver"] = receiver(&Impl::volumeReceiver, true);
    a["unregisterVolumeChangeReceiver"] = receiver(&Impl::volumeReceiver, false);
    a["registerHeadsetStatusReceiver"] = receiver(&Impl::headsetReceiver, true);
    a["unregisterHeadsetStatusReceiver"] = receiver(&Impl::headsetReceiver, false);
    // Listed so that the calls are accepted; a name absent from the table makes `call` throw.
    for (const char* name :
         {"enableBluetooth", "onAppStart", "deleteSelf", "gotoPermissionSetting", "startAudioRecord", "OpenDelayCal"})
        a[name] = nothing;
    a["hasNotchScreen"] = fixed(Value(false));
    a["hasNavigationBar"] = fixed(Value(false));
    a["isBlueToothEnable"] = fixed(Value(true));
    a["isDebugBuild"] = fixed(Value(false));
    a["getNativeTestType"] = fixed(Value(0));
    a["getChannel"] = [](StandinHost& h, const ValueList&) { return Value(h.impl_->settings.channel); };
    a["getRegistrationID"] = fixed(Value("pellomar-standin-push"));
    a["getRequestHeaderDictStr"] = [](StandinHost& h, const ValueList&) {
        return Value(h.impl_->settings.requestHeadersJson);
    };
    a["getCrashLogString"] = [](StandinHost& h, const ValueList&) {
        // If there is no crash log, the stream yields no characters and the answer is an empty
        // text.
        std::ifstream in(std::filesystem::path(h.impl_->settings.dataFolder) / "crash.log");
        return Value(std::string(std::istreambuf_iterator<char>(in), {}));
    };
    a["deleteCrashLog"] = [](StandinHost& h, const ValueList&) {
        // With an error code, removing a log that does not exist passes quietly instead of
        // throwing.
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(h.impl_->settings.dataFolder) / "crash.log", ec);
        return Value();
    };
    a["requestPermission"] = [](StandinHost& h, const ValueList& args) {
        const int mode = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asNumber()) : 0;
        std::lock_guard lock(h.impl_->mutex);
        auto it = h.impl_->permissions.find(mode);
        // A mode nobody has set counts as granted, so a refusal has to be arranged with
        // setPermission first.
        return Value(it == h.impl_->permissions.end() || it->second);
    };
    a["getRecordPermisson"] = fixed(Value(true));
    a["checkAudioRecordStatus"] = fixed(Value(1));

    // Chat, push, shop and the outside world: recorded only.
    for (const char* name :
         {"loginEaseMob", "logoutEaseMob", "setEaseMobSound", "updateUserInfo", "OpenChatWithUID", "sendTextToTeacher",
          "sendWorkToTeacher", "setUnreadNoticeCount", "addTag", "deleteTag", "cleanTag", "setTags", "openWXApp",
          "native_setCookie", "launchWebBrowse", "openAppMarket", "nativeBridge_openTaobaoItemId", "callTelephone"})
        a[name] = nothing;
    a["isWechatInstalled"] = fixed(Value(true));
    // Share targets answer as a share sheet would: done.
    for (const char* name : {"share", "ShareUrl", "ShareUrlFull", "ShareImage"})
        a[name] = [](StandinHost& h, const ValueList&) {
            message(h, "onShared", "0");
            return Value();
        };

    // The album is a folder.
    for (const char* name : {"savePhotoAlbum", "saveVideoToPhotoAlbum"})
        a[name] = [](StandinHost& h, const ValueList& args) {
            const std::string saved = saveToAlbum(h.impl_->settings, text(args, 0), text(args, 1));
            // The answer is the path of the saved copy, or "0" when the copy failed.
            message(h, "onSaveFile", saved.empty() ? "0" : saved);
            return Value();
        };
    // Takes the place of a picture chooser by picking the most recently written image in the
    // album. Extensions are compared exactly, so "A.PNG" is passed over. With no folder or no
    // image, no message is sent.
    a["openPic"] = [](StandinHost& h, const ValueList&) {
        std::error_code ec;
        std::string newest;
        std::filesystem::file_time_type when{};
        for (auto& entry : std::filesystem::directory_iterator(h.impl_->settings.albumFolder, ec)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
            if (newest.empty() || entry.last_write_time() > when) {
                newest = entry.path().string();
                when = entry.last_write_time();
            }
        }
        if (!newest.empty()) message(h, "onImagePicked", newest);
        return Value();
    };
    a["cropImageUri"] = [](StandinHost& h, const ValueList& args) {
        // Nothing is cropped: an existing file is handed back as it is, and for anything else no
        // message follows.
        if (std::filesystem::is_regular_file(text(args, 0))) message(h, "onImagePicked", text(args, 0));
        return Value();
    };
    a["CopyTextToClipboard"] = [](StandinHost& h, const ValueList& args) {
        {
            std::lock_guard lock(h.impl_->mutex);
            h.impl_->clipboard = text(args, 0);
        }
        // SDL's clipboard needs its video part running. Without a window the text is still kept in
        // the host, where `clipboard()` finds it.
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text(args, 0).c_str());
        return Value();
    };
    a["uploadVideo"] = [](StandinHost& h, const ValueList& args) {
        upload(h, h.impl_->settings, text(args, 0), text(args, 1), text(args, 2));
        return Value();
    };
    // The syllable recogniser answers each measure once, a frame later, as the host's would over the network.
    a["startASR"] = [](StandinHost& h, const ValueList& args) {
        // -1 stands for a measure number that is missing or is not a number.
        const int index = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asNumber()) : -1;
        message(h, "baiduAsrCallback", syllableAnswer(index, text(args, 1)));
        return Value();
    };
    a["updateApk"] = [](StandinHost& h, const ValueList&) {
        // The desktop build updates through its package; the host reports a finished download.
        for (int p : {0, 50, 100}) message(h, "onDownloadApkProgress", std::to_string(p));
        return Value();
    };
    // Window flags (the status bar): kept, nothing to show on a desktop.
    a["addFlags"] = [](StandinHost& h, const ValueList& args) {
        std::lock_guard lock(h.impl_->mutex);
        h.impl_->windowFlags |= args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
        return Value();
    };
    a["clearFlags"] = [](StandinHost& h, const ValueList& args) {
        std::lock_guard lock(h.impl_->mutex);
        // Clears just the given bits: flags 0x500 with 0x400 cleared leave 0x100. An argument that
        // is no number clears nothing.
        h.impl_->windowFlags &= ~(args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber()));
        return Value();
    };
    // A page the host opens in its web view (help pages): shown by whoever shows pages.
    a["nativeBridge_openURL"] = [](StandinHost& h, const ValueList& args) {
        // The hook is optional; while none is set, the call is still recorded and otherwise has no
        // effect.
        if (h.showPage) h.showPage(text(args, 0));
        return Value();
    };
    a["showAndroidDialog"] = [](StandinHost& h, const ValueList& args) {
        if (h.showDialog) h.showDialog(text(args, 0), text(args, 1), text(args, 2), text(args, 3));
        return Value();
    };
}

StandinHost::~StandinHost() = default;

Value StandinHost::call(std::string_view object, std::string_view method, const ValueList& args) {
    const std::string name(method);
    // Calls that carry a credential show it masked, in the record and in the trace.
    static const std::map<std::string, std::size_t, std::less<>> secretArgument = {
        {"uploadVideo", 2}, {"loginEaseMob", 1}, {"updateUserInfo", 1}};
    // Only this copy is masked. The handlers get the original `args`, since the upload has to send
    // its real token.
    ValueList shownArgs = args;
    if (auto secret = secretArgument.find(name); secret != secretArgument.end() && secret->second < shownArgs.size())
        shownArgs[secret->second] = Value("***");
    const std::string shown = joinArgs(shownArgs);
    {
        std::lock_guard lock(impl_->mutex);
        // Recorded before anything can throw, so failed calls and calls of unknown methods are in
        // the record too.
        impl_->calls.push_back({std::string(object), name, shown});
        auto fail = impl_->failures.find(name);
        // After failCall("share", 2) two calls throw and the third goes through, while a count of
        // -1 is not lowered and goes on failing.
        if (fail != impl_->failures.end() && fail->second != 0) {
            if (fail->second > 0) --fail->second;
            if (trace) trace("call", std::string(object) + "." + name, "failed");
            throw ScriptError("host call " + name + " failed");
        }
    }
    if (trace) trace("call", std::string(object) + "." + name, shown);
    // The object's name decides first, so "play" on PlayerControl reaches the player whatever the
    // table holds. For other objects the camera's methods come before the table, and an entry
    // there with the same name would not be reached.
    if (object == "PlayerControl") return impl_->player.call(*this, name, args);
    if (object == "UsbMidiDriverSampleActivity") return impl_->midi.call(*this, name, args);
    // The camera's torch: a desktop has none; the calls are taken and change nothing.
    if (object == "android.hardware.Camera") return Value();
    if (SimulatedCamera::handles(name)) return impl_->camera.call(*this, name, args);
    auto it = impl_->activity.find(name);
    // Throws instead of answering with an empty value, so that script using a method the host
    // lacks is noticed.
    if (it == impl_->activity.end()) throw ScriptError("the host has no method " + name);
    return it->second(*this, args);
}

void StandinHost::failCall(const std::string& method, int count) {
    std::lock_guard lock(impl_->mutex);
    // Replaces whatever was left of an earlier count; 0 ends the failures.
    impl_->failures[method] = count;
}

void StandinHost::setPermission(int mode, bool granted) {
    std::lock_guard lock(impl_->mutex);
    impl_->permissions[mode] = granted;
}

SimulatedCamera& StandinHost::camera() { return impl_->camera; }

void StandinHost::setVolume(int volume) {
    bool tell = false;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->volume = std::clamp(volume, 0, impl_->maxVolume);
        // The message carries the clamped value: setting 20 where the maximum is 15 reports "15".
        volume = impl_->volume;
        tell = impl_->volumeReceiver;
    }
    // Sent after the lock has been released, so a receiver that calls the host straight back does
    // not wait for a mutex this thread still holds.
    if (tell) inject("AndroidCallbackHelper", "volumeChangeFromJava", std::to_string(volume));
}

void StandinHost::setHeadset(bool plugged) {
    bool tell = false;
    {
        std::lock_guard lock(impl_->mutex);
        // Stored whether or not a receiver is registered, so getHeadsetStatus is right for an app
        // that only asks.
        impl_->headset = plugged ? 1 : 0;
        tell = impl_->headsetReceiver;
    }
    if (tell) inject("AndroidCallbackHelper", "headsetStatusCallFromJava", plugged ? "1" : "0");
}

void StandinHost::inject(const std::string& object, const std::string& method, const std::string& text) {
    // Traced before it is sent, so that in the trace a message stands ahead of any calls it sets
    // off.
    if (trace) trace("message", object + "." + method, text);
    sendHostMessage(object, method, text);
}

std::vector<HostCallRecord> StandinHost::calls() const {
    std::lock_guard lock(impl_->mutex);
    // A copy made under the lock, which the caller can walk through while further calls are being
    // recorded.
    return impl_->calls;
}

// Counts by method name alone, so calls of the same method on different objects add up, including
// those made to fail.
int StandinHost::count(const std::string& method) const {
    std::lock_guard lock(impl_->mutex);
    int n = 0;
    for (auto& c : impl_->calls)
        if (c.method == method) ++n;
    return n;
}

std::string StandinHost::clipboard() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->clipboard;
}

} // namespace pellomar::standin
