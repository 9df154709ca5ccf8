/*
 * Reads settings and build details from text files and answers with defaults or placeholder texts
 * when something is missing. A settings file is parsed once per path into a dictionary with
 * lower-case keys, and the typed getters look values up there. `AppConfig` asks that dictionary on
 * each call, while `AppCfg` keeps the first answer for the rest of the run. `BuildInfo` fills
 * itself from its own files on first use. The folders therefore have to be set up before `AppCfg`
 * or `BuildInfo` is first asked.
 */
#include "core/state/app_config.h"

#include "core/state/app_paths.h"
#include "platform/base/log.h"
#include "platform/data/text.h"
#include "platform/io/files.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace pellomar {

namespace {
// References into a `std::map` survive later insertions, so `Load` can hand them out while more
// files are added.
std::map<std::string, ConfigDict>& parsedFiles() {
    static std::map<std::string, ConfigDict> files;
    return files;
}

// Lowers only the asked key, so the dictionary must hold lower-case keys, as `parse` makes them:
// "isUseNetworkUpdate" is found under "isusenetworkupdate". The pointer is valid as long as that
// entry is.
const std::string* lookUp(const ConfigDict& dict, std::string_view key) {
    auto it = dict.find(lowerAscii(key));
    return it == dict.end() ? nullptr : &it->second;
}

// The whole trimmed text has to be a number of type T. As an int, "12" gives 12, while "12px",
// "1.5", "+5" and values out of range give the default.
template <class T>
T parseNumber(const ConfigDict& dict, std::string_view key, T defaultValue) {
    const std::string* text = lookUp(dict, key);
    if (!text) return defaultValue;
    const std::string t(trim(*text));
    T value{};
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size()) return defaultValue;
    return value;
}

// Built anew on each call, so it follows a change of the packaged folder. The reference is to one
// shared string that the next call overwrites.
const std::string& configPath() {
    static std::string path;
    path = folders().packaged + "/AppConfig.txt";
    return path;
}
} // namespace

// Splits each line at "=" and spaces and takes the first two non-empty pieces as name and value:
// "timeout = 30 s" stores "30" under "timeout". A value therefore cannot hold a space or "=", a
// name without a value is dropped, and a repeated name keeps its last value.
ConfigDict DictionaryStringUtils::parse(std::string_view text) {
    ConfigDict dict;
    std::string clean;
    for (char c : text)
        if (c != '\r') clean += c;
    std::size_t start = 0;
    while (start <= clean.size()) {
        std::size_t end = clean.find('\n', start);
        // The last line may lack a line break. Using the text's size makes the next start one past
        // the end, which stops the loop.
        if (end == std::string::npos) end = clean.size();
        const std::string_view line(clean.data() + start, end - start);
        std::vector<std::string_view> pieces;
        std::size_t p = 0;
        // Runs one step past the last character, so the piece that ends with the line is also
        // collected.
        for (std::size_t i = 0; i <= line.size(); ++i)
            if (i == line.size() || line[i] == '=' || line[i] == ' ') {
                pieces.push_back(line.substr(p, i - p));
                p = i + 1;
            }
        if (pieces.size() > 1) {
            std::string_view name, value;
            for (auto piece : pieces) {
                if (piece.empty()) continue;
                if (name.empty()) name = piece;
                else if (value.empty()) value = piece;
            }
            logInfo("加载配置.........key={}.........value={}.............data={}", name, value, line);
            // The pieces are views into `clean`, which ends with this function, so both are copied
            // into the dictionary.
            if (!name.empty() && !value.empty()) dict[lowerAscii(name)] = std::string(value);
        }
        start = end + 1;
    }
    return dict;
}

// A parsed file is kept, so later edits on disk are not seen. A missing or empty file is not kept:
// the next call tries it again, and the caller gets a shared empty dictionary, for which each
// getter returns its default.
const ConfigDict& DictionaryStringUtils::Load(const std::string& path) {
    auto& files = parsedFiles();
    if (auto it = files.find(path); it != files.end()) return it->second;
    auto text = readTextFile(path);
    if (!text || text->empty()) {
        logError("无法加载...文件不存在.....{}", path);
        static const ConfigDict empty;
        return empty;
    }
    return files[path] = parse(*text);
}

// References handed out by `Load` for parsed files dangle after this.
void DictionaryStringUtils::resetForTests() { parsedFiles().clear(); }

std::string DictionaryStringUtils::GetString(const ConfigDict& dict, std::string_view key,
                                             std::string_view defaultValue) {
    const std::string* text = lookUp(dict, key);
    return text ? *text : std::string(defaultValue);
}
int DictionaryStringUtils::GetInt(const ConfigDict& dict, std::string_view key, int defaultValue) {
    return parseNumber<int>(dict, key, defaultValue);
}
float DictionaryStringUtils::GetFloat(const ConfigDict& dict, std::string_view key, float defaultValue) {
    return parseNumber<float>(dict, key, defaultValue);
}
long long DictionaryStringUtils::GetLong(const ConfigDict& dict, std::string_view key, long long defaultValue) {
    return parseNumber<long long>(dict, key, defaultValue);
}
// The default applies only when the key is absent. A value other than "1" or "true" in any letter
// case, such as "yes", is false even if the default is true.
bool DictionaryStringUtils::GetBool(const ConfigDict& dict, std::string_view key, bool defaultValue) {
    const std::string* text = lookUp(dict, key);
    if (!text) return defaultValue;
    const std::string t = lowerAscii(trim(*text));
    return t == "1" || t == "true";
}

// Goes through `Load` on each call; after the first successful read this is only a map lookup.
const ConfigDict& AppConfig::appCfgDic() { return DictionaryStringUtils::Load(configPath()); }

std::string AppConfig::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = DictionaryStringUtils::GetString(appCfgDic(), key, defaultValue);
    logError("AppConfig.GetString.......{}.........{}", key, v);
    return v;
}
int AppConfig::GetInt(std::string_view key, int defaultValue) {
    auto v = DictionaryStringUtils::GetInt(appCfgDic(), key, defaultValue);
    logError("AppConfig.GetInt.......{}.........{}", key, v);
    return v;
}
float AppConfig::GetFloat(std::string_view key, float defaultValue) {
    auto v = DictionaryStringUtils::GetFloat(appCfgDic(), key, defaultValue);
    logError("AppConfig.GetFloat.......{}.........{}", key, v);
    return v;
}
long long AppConfig::GetLong(std::string_view key, long long defaultValue) {
    auto v = DictionaryStringUtils::GetLong(appCfgDic(), key, defaultValue);
    logError("AppConfig.GetLong.......{}.........{}", key, v);
    return v;
}
bool AppConfig::GetBool(std::string_view key, bool defaultValue) {
    auto v = DictionaryStringUtils::GetBool(appCfgDic(), key, defaultValue);
    logError("AppConfig.GetBool.......{}.........{}", key, v ? "True" : "False");
    return v;
}
bool AppConfig::isUseAssetBundleLoad() { return GetBool("isUseAssetBundleLoad", false); }
bool AppConfig::isUseNetworkUpdate() { return GetBool("isUseNetworkUpdate", false); }

// The local static is set on the first call, so this flag and the ones below stay the same for the
// whole run, even if the parsed files are cleared.
bool AppCfg::assetBundleIsUseTestBundleUrl() {
    static const bool v = AppConfig::GetBool("assetBundleIsUseTestBundleUrl", false);
    return v;
}
bool AppCfg::isUseAssetBundleLoad() {
    static const bool v = AppConfig::isUseAssetBundleLoad();
    return v;
}
bool AppCfg::isUseNetworkUpdate() {
    static const bool v = AppConfig::isUseNetworkUpdate();
    return v;
}
// The two mini-game flags are on when the key is absent, unlike the three above, which are off.
bool AppCfg::littleGame_isUseAssetBundleLoad() {
    static const bool v = AppConfig::GetBool("littleGame_isUseAssetBundleLoad", true);
    return v;
}
bool AppCfg::littleGame_isUseNetworkUpdate() {
    static const bool v = AppConfig::GetBool("littleGame_isUseNetworkUpdate", true);
    return v;
}

// The lambda fills the object before it is first handed out, and the language runs it once, even
// when several threads ask together.
BuildInfo& BuildInfo::Instance() {
    static BuildInfo instance = [] {
        BuildInfo b;
        b.initBuildInfo();
        b.initAssetBundleInfo();
        return b;
    }();
    return instance;
}

// Joined again on each call, so changes to the parts show up; the member keeps the latest result.
std::string BuildInfo::getBuildInfo() {
    BuildInfoStr = buildTime + "\r\n" + abTime + "\r\n" + abVersion + "\r\n" + abTarget + "\r\n" + abInfo;
    return BuildInfoStr;
}

namespace {
std::string extractFolder() { return folders().writable + "/AssetBundles/"; }
// Accepts both kinds of line end: "a\r\nb\r\n" gives "a" and "b", with no empty entry after the
// last break. An empty text gives no lines at all.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}
} // namespace

// An extracted copy in the writable folder takes precedence over the packaged one. Opening the
// stream tests whether the file can be read.
void BuildInfo::initBuildInfo() {
    const std::string extracted = extractFolder() + "BuildInfo.txt";
    if (std::ifstream(extracted)) initBuildInfoFromExtract(extracted);
    else initBuildInfoFromStreamingAsset();
}

void BuildInfo::initBuildInfoFromExtract(const std::string& path) {
    if (bBuildInfoInited) return;
    auto text = readTextFile(path);
    if (!text) buildTime = "BuildInfo File No Found";
    else if (text->empty()) buildTime = "BuildInfo File Empty";
    else buildTime = lines(*text).front();
    bBuildInfoInited = true;
}

// A missing file and an empty one both come back as an empty string, so callers cannot tell them
// apart.
std::string BuildInfo::ReadStreamingAsset(const std::string& path) {
    return readTextFile(folders().packaged + "/" + path).value_or("");
}

void BuildInfo::initBuildInfoFromStreamingAsset() {
    const std::string text = ReadStreamingAsset("BuildInfo.txt");
    // When the file has text but its first line is blank, `buildTime` keeps the value it had.
    if (text.empty()) buildTime = "BuildTime__NoFound";
    else if (auto l = lines(text); !l.empty() && !l.front().empty()) buildTime = l.front();
}

void BuildInfo::initAssetBundleInfo() {
    if (bAbInfoInited) return;
    auto text = readTextFile(extractFolder() + "info.txt");
    if (!text) {
        abInfo = "ABInfo File No Found";
        abVersion.clear();
    } else if (text->empty()) {
        abInfo = "ABInfo File Empty";
        abVersion.clear();
    } else {
        auto l = lines(*text);
        abInfo.clear();
        for (auto& line : l) abInfo += line + "\r\n";
        if (l.size() >= 5) {
            abVersion = l[0];
            abTime = l[1];
            abTarget = l[4];
        } else {
            abVersion.clear();
            abInfo = "ABInfo Length " + std::to_string(l.size());
        }
    }
    // Set after failures too, so a missing or short file is not read again by this object.
    bAbInfoInited = true;
}

} // namespace pellomar
