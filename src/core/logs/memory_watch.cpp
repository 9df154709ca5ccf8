/*
 * Samples memory and processor figures on a background thread, keeps them in a list for the run,
 * and writes that list to a file that a later start posts. The main thread supplies the frame
 * time, the game name and the settings, and lock_ guards the list and the names shared with the
 * sampler. The second half uploads log files in a chain: list the files, request a token, hand one
 * file to the host, wait for its notice, then go on to the next. That chain keeps its place in
 * static fields and has no lock.
 */
#include "core/logs/memory_watch.h"

#include "core/net/api_sender.h"
#include "core/state/app_paths.h"
#include "core/state/service_settings.h"
#include "core/state/user_helper.h"
#include "platform/base/log.h"
#include "platform/base/loop_rest.h"
#include "platform/base/main_queue.h"
#include "platform/data/json.h"
#include "platform/device/profile.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log_cat.h"

#include <chrono>
#include <limits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace pellomar {

namespace {
// 101 steps of 50 ms make about 5.05 seconds between samples, while a stop or a change of game is
// noticed within about one step.
constexpr int kStepsPerSample = 101;
constexpr auto kStep = std::chrono::milliseconds(50);

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

/// This machine's figures, for when no host answers.
std::int64_t meminfo(const char* field) {
    std::ifstream in("/proc/meminfo");
    std::string name;
    std::int64_t kb = 0;
    std::string unit;
    // Reads name, number and unit as three words, so the field must be given with its colon.
    // "MemTotal: 2048 kB" yields 2097152 bytes; a missing file or field yields 0.
    while (in >> name >> kb >> unit)
        if (name == field) return kb * 1024;
    return 0;
}
std::int64_t residentBytes() {
    std::ifstream in("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    in >> size >> resident;
    // statm counts pages, taken here as 4096 bytes: 25600 resident pages give 104857600 bytes, or
    // 100 MB.
    return resident * 4096;
}

std::string withoutCurr(std::string path) {
    // Removes every "curr/" in the path, so "MemoryCheck/curr/day/run.txt" becomes
    // "MemoryCheck/day/run.txt".
    for (auto at = path.find("curr/"); at != std::string::npos; at = path.find("curr/")) path.erase(at, 5);
    return path;
}

bool moveFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::create_directories(fs::path(to).parent_path(), ec);
    // Clears an older file at the target. Each call resets ec, so the answer reflects the rename
    // alone.
    fs::remove(to, ec);
    fs::rename(from, to, ec);
    return !ec;
}
} // namespace

MemoryServices& LoopMemoryCheck::services() {
    // The sampler reads these functions without a lock, so they must be wired before the first
    // frame starts it.
    static MemoryServices s;
    return s;
}

LoopMemoryCheck& LoopMemoryCheck::GetInstance() {
    if (auto* found = detail::findLiveComponent<LoopMemoryCheck>()) return *found;
    return Engine::current().scenes().keptScene().addRoot("LoopMemoryCheck").add<LoopMemoryCheck>();
}

std::string LoopMemoryCheck::DataInfo::text() const {
    // The order is free memory, app memory, processor, which differs from the field order: 512
    // free, 180.5 used and 7.25 percent give "512.00__180.50__7.25".
    return fixed(availableRAM, 2) + "__" + fixed(appRAMUsage, 2) + "__" + fixed(appCPUUsage, 2);
}

// On any platform other than iOS and Android this is false, which ends the sampler at its first
// check and makes Save return early.
bool LoopMemoryCheck::IsUse() const {
    if (PlatformUtil::isIOS()) return paremeter.ios_isUse;
    if (PlatformUtil::isAndroid()) return paremeter.android_isUse;
    return false;
}

bool LoopMemoryCheck::IsReport() const {
    if (PlatformUtil::isIOS()) return paremeter.ios_isReport;
    if (PlatformUtil::isAndroid()) return paremeter.android_isReport;
    return false;
}

void LoopMemoryCheck::setGameName(std::string name) {
    std::lock_guard guard(lock_);
    gameName = std::move(name);
}

void LoopMemoryCheck::onFirstFrame() {
    // Samples are stamped with the last frame's time: while no frame runs that stamp holds.
    loop_rest::setHooksIdle(static_cast<const Component*>(this), [] { return std::numeric_limits<double>::infinity(); });
    logInfo("LoopMemoryCheck..当前线程.....{}......{}", "main", 1);
    deviceInfo = AppPaths::bundleId + "_" + device().model + "_" + AppPaths::deviceName;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    // The slash splits the stamp into a folder for the day and a file name for the time, so saving
    // has to create folders and the search for earlier runs has to be recursive.
    std::strftime(buf, sizeof buf, "%Y年%m月%d号/%H点%M分%S秒", &tm);
    date = buf;
    auto& s = services();
    totalRAM = static_cast<float>((s.totalRam ? s.totalRam() : meminfo("MemTotal:")) / static_cast<double>(mbSize));
    cpuNumber = static_cast<float>(s.cpuNumber ? s.cpuNumber() : static_cast<int>(std::thread::hardware_concurrency()));
    logInfo("LoopMemoryCheck..........总内存=={}MB........CpuNumber=={}..", fixed(totalRAM, 2), cpuNumber);
    // Started after the totals and labels are set, because the thread uses totalRAM without
    // waiting for it.
    checkThread = std::thread([this] { sampler(); });
    // This run has written no file yet, so whatever lies in the folder belongs to earlier runs.
    postEarlierRuns();
}

// Copies the frame time into an atomic, so the sampler does not have to call Time from its own
// thread.
void LoopMemoryCheck::onFrame() { time_ = Time::unscaledNow(); }

void LoopMemoryCheck::sampler() {
    while (!stop_) {
        for (int i = 0; i < kStepsPerSample && !stop_; ++i) {
            // Leaving here ends the thread for good: switching the setting on later does not
            // restart it, as it is started only on the first frame.
            if (!IsUse()) {
                logInfo("LoopMemoryCheck.....不使用性能监测.");
                return;
            }
            // Sleeps before taking the lock, so the main thread is never held up for the length of
            // a step.
            std::this_thread::sleep_for(kStep);
            std::lock_guard guard(lock_);
            // At the start lastGameName is empty and gameName is "mainScene0", so the first sample
            // comes after one step instead of a full wait. takeSample then stores the new name,
            // which restores the normal pace.
            if (lastGameName != gameName) {
                logInfo("LoopMemoryCheck.....gameName改变了......{} != {}.", lastGameName, gameName);
                break;
            }
        }
        if (stop_) return;
        std::string game;
        {
            std::lock_guard guard(lock_);
            if (gameName.empty()) gameName = "mainScene";
            // A copy lets the sample run unlocked. If the name changes meanwhile, the next round
            // sees the difference and samples again early.
            game = gameName;
        }
        takeSample(game, time_);
    }
}

void LoopMemoryCheck::takeSample(const std::string& game, double time) {
    auto& s = services();
    DataInfo info;
    // The host queries run before the lock is taken, so a slow one does not block setGameName or a
    // save.
    info.availableRAM = static_cast<float>((s.availableRam ? s.availableRam() : meminfo("MemAvailable:")) /
                                           static_cast<double>(mbSize));
    info.appRAMUsage =
        static_cast<float>((s.appRamUsage ? s.appRamUsage() : residentBytes()) / static_cast<double>(mbSize));
    info.appCPUUsage = s.appCpuUsage ? s.appCpuUsage() : 0.0f;
    bool alert = false;
    {
        std::lock_guard guard(lock_);
        // A total of zero means the size could not be read, and no ratio can be formed from it.
        // iOS judges the app's share: of 2000 MB at a limit of 45, 900 MB is quiet and 901 MB
        // alerts. Android judges free memory: at a limit of 400, 399 MB alerts.
        if (totalRAM > 0) {
            if (PlatformUtil::isIOS() && paremeter.ios_isWarningView)
                alert = info.appRAMUsage / totalRAM * 100 > paremeter.ios_minWarningRatio;
            else if (PlatformUtil::isAndroid() && paremeter.android_isWarningView)
                alert = info.availableRAM < paremeter.android_minWarningMemoey;
        }
        if (lastGameName != game) {
            // An entry without figures is the heading for the samples that follow it.
            dataDic.emplace_back(game, std::nullopt);
            lastGameName = game;
        }
        const std::string key = fixed(time, 1);
        // The key is the frame time to one decimal. While no frame runs it stays the same, so new
        // figures overwrite the last entry instead of piling up. The check on second keeps a
        // heading from being overwritten.
        if (!dataDic.empty() && dataDic.back().first == key && dataDic.back().second) dataDic.back().second = info;
        else dataDic.emplace_back(key, info);
    }
    if (alert && s.showAlert && Engine::exists()) {
        // The alert reaches the host from the main thread.
        Engine::current().queue().post([] {
            // Looked up again, since the function may have been unset by the time the task runs.
            if (services().showAlert) services().showAlert("系统提示", "运行内存不足--无法正常运行", "知道了");
        });
    }
    logInfo("LoopMemoryCheck..............剩余内存=={}MB.....CPU=={}%......已使用内存=={}MB",
            fixed(info.availableRAM, 2), fixed(info.appCPUUsage, 2), fixed(info.appRAMUsage, 2));
}

void LoopMemoryCheck::memory_warning_str(const std::string& value) {
    logInfo("LoopMemoryCheck.........获取设置参数...........{}", value);
    if (value.empty()) return;
    std::vector<std::string> f;
    std::stringstream ss(value);
    for (std::string part; std::getline(ss, part, '#');) f.push_back(part);
    // A trailing "#" adds no part: "1#1#0#0#1#1#45#" splits into seven and is refused.
    if (f.size() != 8) return;
    Paremeter p;
    // The order must match the text: iOS before Android for use, report and warning. Any part
    // other than "1" switches its flag off.
    bool* flags[] = {&p.ios_isUse,        &p.android_isUse,     &p.ios_isReport,
                     &p.android_isReport, &p.ios_isWarningView, &p.android_isWarningView};
    for (int i = 0; i < 6; ++i) *flags[i] = f[static_cast<std::size_t>(i)] == "1";
    // stof throws on text that is no number or is out of range. Parsing into p first means such a
    // text leaves the current settings whole.
    try {
        p.ios_minWarningRatio = std::stof(f[6]);
        p.android_minWarningMemoey = std::stof(f[7]);
    } catch (const std::exception&) { return; }
    std::lock_guard guard(lock_);
    paremeter = p;
}

std::string LoopMemoryCheck::filePath() const { return folders().writable + "/MemoryCheck/curr/" + date + ".txt"; }

std::string LoopMemoryCheck::fileText() const {
    // lock_ is not recursive, so callers must not hold it; Save lets go of it before coming here.
    std::lock_guard guard(lock_);
    std::string text = deviceInfo + "\r\n" + date + "\n\r\n" + "uid=" + UserHelper::Instance().UID() + "\r\n" +
                       "totalRAM=" + fixed(totalRAM, 2) + "\r\n" + "cpuNumber=" + fixed(cpuNumber, 0) + "\n\r\n";
    for (auto& [key, info] : dataDic) text += info ? "\t" + key + "_____" + info->text() + "\r\n" : key + "\r\n";
    return text;
}

void LoopMemoryCheck::Save() {
    const std::int64_t frame = Time::frameCount();
    // Losing focus, quitting and being destroyed can follow within a few frames, and this lets one
    // of them write. After an attempt at frame 100, frames 101 and 102 are refused and 103 passes.
    // The frame is noted before the other checks, so a refused attempt counts too.
    if (frame - lastSaveTime <= 2) {
        logInfo("LoopMemoryCheck...不能保存......{}", frame);
        return;
    }
    lastSaveTime = frame;
    if (!IsUse()) {
        logInfo("LoopMemoryCheck...不能保存.....不使用性能监测.22");
        return;
    }
    std::size_t entries = 0;
    {
        std::lock_guard guard(lock_);
        entries = dataDic.size();
    }
    // The first sample adds a heading and its figures, two entries, so fewer means that nothing
    // was sampled.
    if (entries < 2) {
        logInfo("LoopMemoryCheck....不能保存...数量太少");
        return;
    }
    if (!IsReport()) {
        logInfo("LoopMemoryCheck....不能保存...开关未打开");
        return;
    }
    const std::string path = filePath();
    logInfo("LoopMemoryCheck.....保存数据。。。。{}", path);
    makeFolders(fs::path(path).parent_path().string());
    // The whole run is written each time to the same path, so a later save replaces the earlier
    // one.
    writeFileAtomic(path, fileText());
}

void LoopMemoryCheck::postEarlierRuns() {
    const std::string folder = folders().writable + "/MemoryCheck/curr";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    // Paths are gathered before any is posted, because the replies move files out of the folder
    // being walked.
    std::vector<std::string> files;
    for (auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path().string());
    if (files.empty()) {
        // Posted files have been moved away, so what is left is empty day folders.
        fs::remove_all(folder, ec);
        return;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string path = files[i];
        logInfo("LoopMemoryCheck...发送.log......准备....{}...{}", i, path);
        ApiSender::send(HttpMethod::Post, ServiceSettings::logServiceBase(), url,
                        {{"uid", UserHelper::Instance().UID()}, {"logs", readTextFile(path).value_or("")}},
                        detached([path](bool ok, const std::string&) {
                            logInfo("LoopMemoryCheck...发送.log........是否成功=={}....{}", ok ? "True" : "False",
                                    path);
                            // The move does not depend on ok, so a run leaves "curr" once its post
                            // is answered and is not posted at the next start.
                            moveFile(path, withoutCurr(path));
                        }));
    }
}

void LoopMemoryCheck::stopThread() {
    stop_ = true;
    // A joinable std::thread must be joined before it is destroyed, or the program terminates. The
    // check makes the second call, from onDestroyed after onQuit, do nothing.
    if (checkThread.joinable()) checkThread.join();
}

void LoopMemoryCheck::onFocus(bool focused) {
    logInfo("LoopMemoryCheck..。。。.OnApplicationFocus. ....{}.", focused ? "True" : "False");
    if (!focused) Save();
}

void LoopMemoryCheck::onQuit() {
    Save();
    stopThread();
}

void LoopMemoryCheck::onDestroyed() {
    loop_rest::setHooksIdle(static_cast<const Component*>(this), {});
    logInfo("LoopMemoryCheck...销毁线程对象 。。。。。。。.checkThread.Abort();......");
    // Joining first means the save that follows includes the sampler's last entry.
    stopThread();
    Save();
}

// ---- log-file upload ----

std::function<void(const std::string&, const std::string&, const std::string&)>& LogFileReportUtil::upload() {
    static std::function<void(const std::string&, const std::string&, const std::string&)> fn;
    return fn;
}

void LogFileReportUtil::UploadLogFile(const std::string& logCatReportUrl) {
    if (running_) return; // one run at a time: a second would handle every completion twice
    logInfo("LogFileReportUtil.UploadLogFile......上报log....{}", logCatReportUrl);
    CLogCat* cat = CLogCat::instance;
    const std::string folder = (cat ? cat->localSavePath() : folders().writable) + "/logList/currLogList";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    const std::string writing = cat ? cat->logSaveFullPath() : std::string();
    uploadLogFileArr.clear();
    for (auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".html") continue;
        const std::string path = entry.path().string();
        // The log being written now is not finished, so it is left out. equivalent compares the
        // files themselves, so a different spelling of the path still matches.
        if (!writing.empty() && fs::equivalent(path, writing, ec)) continue;
        logError("LogFileReportUtil.开始上传...........{}", path);
        uploadLogFileArr.push_back(path);
    }
    uploadIndex = 0;
    if (uploadLogFileArr.empty()) return;
    running_ = true;
    requestToken();
}

// Runs once for each file, so every upload gets its own key and token. A refused token or a
// missing host function ends the whole run, and the remaining files stay in place for the next
// one.
void LogFileReportUtil::requestToken() {
    ApiSender::send(HttpMethod::Get, "", "uploads/token/", {}, detached([](bool ok, const std::string& text) {
                        JsonNode reply = JsonNode::parse(text);
                        const JsonNode& data = reply["data"];
                        const std::string key =
                            ok && reply["error"].asInt() == 0 ? data["key"].asString() : std::string();
                        if (key.empty() || !upload()) {
                            logError("LogFileReportUtil.上传失败...........uploadKey==null..");
                            finish();
                            return;
                        }
                        // Stored before the host is called, so it is ready even if the completion
                        // notice comes back within that call.
                        m_uploadKey = key;
                        logError("LogFileReportUtil.上传.........downloadUrl=={}/{}..........",
                                 data["download_base_url"].asString(), key);
                        logError("LogFileReportUtil.上传..........{}", key);
                        upload()(uploadLogFileArr[uploadIndex], key, data["token"].asString());
                    }));
}

void LogFileReportUtil::onUploadComplete(const std::string& result) {
    // Ignores a notice that arrives when no run is going on, for which no current file exists.
    if (!running_ || uploadIndex >= uploadLogFileArr.size()) return;
    const std::string path = uploadLogFileArr[uploadIndex];
    if (result == "1") {
        // Sent files leave the current folder for its sibling without the "curr" prefix, so they are not sent again.
        std::string sent = path;
        // 13 is the length of "/currLogList/" with both slashes: "logList/currLogList/a.html"
        // becomes "logList/LogList/a.html".
        if (auto at = sent.find("/currLogList/"); at != std::string::npos) sent.replace(at, 13, "/LogList/");
        logInfo("LogFileReportUtil.UploadLogFile......拷贝文件到......{}", sent);
        moveFile(path, sent);
        // Copied because the request for the next file may replace m_uploadKey before this report
        // is answered.
        const std::string key = m_uploadKey;
        ApiSender::send(HttpMethod::Get, ServiceSettings::logServiceBase(), "app/app_report_log",
                        {{"phone", UserHelper::maskPhone(UserHelper::Instance().profile().telphone)}, {"log_url", key}},
                        detached([path, key](bool ok, const std::string&) {
                            logError("LogFileReportUtil.向服务器汇报....success=={}...{}...........{}",
                                     ok ? "True" : "False", path, key);
                        }));
    } else {
        // A failed upload stays where it is, for the next run.
        logError("LogFileReportUtil.上传失败.........{}", path);
    }
    // Moves on after success and failure alike. With two files the index goes 0 to 1 and asks for
    // another token, then 1 to 2 and finishes.
    if (++uploadIndex < uploadLogFileArr.size()) requestToken();
    else finish();
}

void LogFileReportUtil::finish() {
    // Lets the next UploadLogFile start, and makes onUploadComplete ignore late notices until
    // then.
    running_ = false;
    uploadLogFileArr.clear();
    uploadIndex = 0;
}

} // namespace pellomar
