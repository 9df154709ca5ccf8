#include "app/launch/local_assets.h"

#include "content/update/asset_bundle_manager.h"
#include "content/update/streaming_ab_file_copy.h"
#include "core/net/api_sender.h"
#include "core/state/app_config.h"
#include "core/state/application_data.h"
#include "core/timing/timer.h"
#include "platform/archive/zip.h"
#include "platform/base/log.h"
#include "platform/data/digest.h"
#include "platform/data/json.h"
#include "platform/data/text.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "utils/engine/platform_util.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace pellomar::local_assets {

namespace {
constexpr const char* kScriptArchive = "lua.ab";

std::string indexPath() { return installFolder() + "index.json"; }

std::vector<fs::path> packagedScripts() {
    const fs::path folder = fs::path(folders().packaged) / "lua";
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".lua") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

/// One digest of the packaged scripts' names and texts: when it changes, the installed archive is out of date.
std::string packagedVersion() {
    std::string all;
    const fs::path folder = fs::path(folders().packaged) / "lua";
    for (auto& file : packagedScripts())
        all += fs::relative(file, folder).generic_string() + "\n" + readTextFile(file.string()).value_or("") + "\n";
    return md5Hex(all);
}

/// Packs the packaged scripts into an archive at `path`; entries are named as the archive lists them.
bool packScripts(const std::string& path) {
    const fs::path folder = fs::path(folders().packaged) / "lua";
    const std::vector<fs::path> files = packagedScripts();
    if (files.empty()) return false;
    auto zip = ZipWriter::create(path);
    if (!zip) return false;
    for (auto& file : files) {
        const std::string name = lowerAscii("assets/lua/" + fs::relative(file, folder).generic_string());
        if (!zip->addFile(name, file.string(), 0)) return false;
    }
    return zip->close();
}

/// Puts the packaged archives in place (the script archive packed afresh) and writes their index.
bool install() {
    makeFolders(installFolder());
    const std::string target = installFolder() + kScriptArchive;
    const std::string packaged = folders().packaged + "/AssetBundles/" + kScriptArchive;
    std::error_code ec;
    bool ok = fileExists(packaged) ? fs::copy_file(packaged, target, fs::copy_options::overwrite_existing, ec)
                                   : packScripts(target);
    if (!ok) return false;
    auto md5 = md5OfFile(target);
    if (!md5) return false;
    JsonNode index = JsonNode::object();
    JsonNode entry = JsonNode::object();
    entry.set("md5", JsonNode(*md5));
    entry.set("size", JsonNode(static_cast<std::int64_t>(fs::file_size(target, ec))));
    index.set(kScriptArchive, std::move(entry));
    JsonNode wrapper = JsonNode::object();
    wrapper.set("version", JsonNode(fileExists(packaged) ? *md5 : packagedVersion()));
    wrapper.set("archives", std::move(index));
    return writeFileAtomic(indexPath(), wrapper.dump(true));
}

/// Every archive of the index is present with its size and MD5.
bool verified(bool checkMd5) {
    auto text = readTextFile(indexPath());
    if (!text) return false;
    JsonNode whole = JsonNode::parse(*text);
    const JsonNode& index = whole["archives"];
    if (!index.isObject() || index.keys().empty()) return false;
    for (auto& name : index.keys()) {
        const std::string file = installFolder() + name;
        std::error_code ec;
        if (!fileExists(file) || static_cast<std::int64_t>(fs::file_size(file, ec)) != index[name]["size"].asLong())
            return false;
        if (checkMd5 && md5OfFile(file).value_or("") != index[name]["md5"].asString()) return false;
    }
    return true;
}

void storeIndexReply(const JsonNode& data) {
    AssetBundleManager::storeVersionFields(data);
    ApplicationData& app = ApplicationData::Instance();
    if (data.has("is_open_update")) app.is_open_update = data["is_open_update"].asBool();
    if (data.has("in_review")) app.in_review = data["in_review"].asBool();
    app.musical_instruments.clear();
    for (auto& v : data["musical_instruments"].items()) app.musical_instruments.push_back(v.asInt());
}

struct Run {
    bool forceMd5;
    std::function<void(float, const std::string&)> progress;
    std::function<void(bool)> done;
};

void finishUpdate(const Run& run) {
    run.progress(0.3f, "正在检查资源....");
    // First start, a newer build, or a repair: everything is put in place again from the packaged files.
    const bool current = JsonNode::parse(readTextFile(indexPath()).value_or(""))["version"].asString() ==
                         (fileExists(folders().packaged + "/AssetBundles/" + kScriptArchive)
                              ? md5OfFile(folders().packaged + "/AssetBundles/" + kScriptArchive).value_or("")
                              : packagedVersion());
    if (run.forceMd5 || !current || !verified(false)) {
        run.progress(0.5f, run.forceMd5 ? "正在修复..." : "正在复制资源....");
        if (!install()) {
            run.done(false);
            return;
        }
    }
    const bool ok = verified(true) && readScripts().has_value();
    run.progress(1.0f, ok ? "资源准备完毕" : "");
    run.done(ok);
}

/// Asks after an answer that failed or could not be used, before going on with the archives already stored.
constexpr int kAsksBeforeStored = 3;

void askIndex(Run run, int failures = 0) {
    const ApiCall call{
        .path = "asset_boudle_info", .fields = {{"platform", PlatformUtil::isIOS() ? "0" : "1"}}, .timeout = 5};
    ApiSender::send(call, detached([run, failures](bool ok, const std::string& text) {
                        // A login page of a Wi-Fi, a proxy's error page or garbage is no answer either.
                        const JsonNode reply = ok ? JsonNode::parse(text) : JsonNode();
                        const bool usable = reply.isObject() && reply["data"].isObject();
                        if (ok && !usable) logError("ERROR：数据异常！");
                        if (usable) storeIndexReply(reply["data"]);
                        if (usable || failures + 1 >= kAsksBeforeStored) {
                            finishUpdate(run);
                            return;
                        }
                        Timer::AddTimer(AssetBundleManager::retryDelay(failures))
                            ->OnCompleted(detached([run, failures] { askIndex(run, failures + 1); }));
                    }));
}
} // namespace

std::string installFolder() { return folders().writable + "/AssetBundles/"; }

void update(bool forceMd5, std::function<void(float, const std::string&)> progress, std::function<void(bool)> done) {
    progress(0, "");
    askIndex({forceMd5, std::move(progress), std::move(done)});
}

std::optional<ScriptArchive> readScripts() {
    // Without an installed copy (a disk that could not take one) the packaged archive serves.
    const std::string installed = installFolder() + kScriptArchive;
    auto zip = ZipReader::openFile(
        fileExists(installed) ? installed : AssetsUplate::StreamingABFileCopy::packagedFolder() + "/" + kScriptArchive);
    if (!zip) return std::nullopt;
    ScriptArchive scripts;
    for (auto& entry : zip->entries()) {
        if (entry.isDirectory) continue;
        auto bytes = zip->read(entry);
        if (!bytes) return std::nullopt;
        scripts.emplace_back(entry.name, std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }
    if (scripts.empty()) return std::nullopt;
    return scripts;
}

} // namespace pellomar::local_assets
