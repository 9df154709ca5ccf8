#include "utils/io/player_prefs.h"

#include "platform/data/text.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "utils/engine/mono_monitor.h"
#include "utils/engine/platform_util.h"
#include "utils/io/c_path.h"
#include "utils/log/log.h"
#include "utils/text/string_extend.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pellomar {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSection = "█"; // c_split07
constexpr std::string_view kEntry = "▌";   // c_split04
constexpr std::string_view kPair = "➜";    // c_split02

template <class F>
void eachEntry(std::string_view section, F&& f) {
    for (std::string_view entry : splitAll(section, kEntry)) {
        if (entry.empty()) continue;
        auto parts = splitAll(entry, kPair);
        if (parts.size() != 2) continue;
        f(std::string(parts[0]), parts[1]);
    }
}

template <class T>
bool parseExact(std::string_view text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

} // namespace

// ---- the document ----

bool C_M4Data::S_IsStorable(std::string_view text) {
    return text.find(kSection) == std::string_view::npos && text.find(kEntry) == std::string_view::npos &&
           text.find(kPair) == std::string_view::npos;
}

void C_M4Data::S_ReadLongData(std::string_view section) {
    eachEntry(section, [&](std::string key, std::string_view value) {
        int64_t number = 0;
        if (parseExact(value, number)) longDic.set(key, number);
    });
}

void C_M4Data::S_ReadDoubleData(std::string_view section) {
    eachEntry(section, [&](std::string key, std::string_view value) {
        double number = 0;
        if (parseExact(value, number)) doubleDic.set(key, number);
    });
}

void C_M4Data::S_ReadStringData(std::string_view section) {
    eachEntry(section, [&](std::string key, std::string_view value) { stringDic.set(key, std::string(value)); });
}

void C_M4Data::S_Read(std::string_view text) {
    std::string flat;
    flat.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') flat += c;
    auto sections = splitAll(flat, kSection);
    if (sections.size() > 0) S_ReadLongData(sections[0]);
    if (sections.size() > 1) S_ReadDoubleData(sections[1]);
    if (sections.size() > 2) S_ReadStringData(sections[2]);
}

std::string C_M4Data::S_GetLongString() const {
    std::string out;
    for (const auto& [key, value] : longDic) out += fmt::format("{}{}{}{}\r\n", key, kPair, value, kEntry);
    return out;
}

std::string C_M4Data::S_GetDoubleString() const {
    std::string out;
    // The shortest text that reads back as the same double, with a point whatever the locale.
    for (const auto& [key, value] : doubleDic) out += fmt::format("{}{}{}{}\r\n", key, kPair, value, kEntry);
    return out;
}

std::string C_M4Data::S_GetStringString() const {
    std::string out;
    for (const auto& [key, value] : stringDic) out += fmt::format("{}{}{}{}", key, kPair, value, kEntry);
    return out;
}

std::string C_M4Data::S_GetDataString() const {
    return S_GetLongString() + std::string(kSection) + S_GetDoubleString() + std::string(kSection) +
           S_GetStringString();
}

// ---- the store ----

bool CPlayerPrefs::isNewDevice = false;

namespace {

struct Store {
    std::map<std::string, C_M4Data> dataDic;
    std::vector<std::string> order; // player ids in the order their tables were made
    std::string currentGameName = "G01";
    std::string currentPlayerId;
    bool pathIsUpdate = true;
    bool pauseHandlerAdded = false;

    static Store& get() {
        static Store store;
        return store;
    }
    std::string playerId(const std::string& asked) const {
        if (!asked.empty()) return asked;
        return currentPlayerId.empty() ? std::string(CPlayerPrefs::e_startData) : currentPlayerId;
    }
    C_M4Data& table(const std::string& id) {
        auto [it, made] = dataDic.try_emplace(id);
        if (made) order.push_back(id);
        return it->second;
    }
};

void saveOnPause(bool paused) {
    if (paused) CPlayerPrefs::Save();
}

/// Registers the save-on-pause handler once an engine runs, and loads the current player's table.
C_M4Data& ready() {
    Store& store = Store::get();
    if (!store.pauseHandlerAdded && Engine::exists()) {
        store.pauseHandlerAdded = true;
        Log::i(CPlayerPrefs::tag, "C_PlayerPrefs____注册保存事件____", true);
        CMonoMonitor::GetInstance()->d_OnApplicationPauseEvent.add(Callback<void(bool)>(&saveOnPause));
    }
    std::string id = store.playerId({});
    if (!store.dataDic.contains(id)) return CPlayerPrefs::S_ReadData(id);
    return store.dataDic.at(id);
}

bool refuse(const std::string& key, std::string_view value) {
    if (C_M4Data::S_IsStorable(key) && C_M4Data::S_IsStorable(value)) return false;
    Log::EF(CPlayerPrefs::tag, "设置值包含分隔符,拒绝保存____{0}", key);
    return true;
}

} // namespace

int64_t CPlayerPrefs::GetLong(const std::string& key, int64_t defaultValue) {
    const int64_t* value = ready().longDic.find(key);
    return value ? *value : defaultValue;
}
double CPlayerPrefs::GetDouble(const std::string& key, double defaultValue) {
    const double* value = ready().doubleDic.find(key);
    return value ? *value : defaultValue;
}
std::string CPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* value = ready().stringDic.find(key);
    return value ? *value : defaultValue;
}
bool CPlayerPrefs::HasKey(const std::string& key) {
    C_M4Data& data = ready();
    return data.longDic.contains(key) || data.doubleDic.contains(key) || data.stringDic.contains(key);
}
bool CPlayerPrefs::SetLong(const std::string& key, int64_t value) {
    if (refuse(key, {})) return false;
    ready().longDic.set(key, value);
    return true;
}
bool CPlayerPrefs::SetDouble(const std::string& key, double value) {
    if (refuse(key, {})) return false;
    ready().doubleDic.set(key, value);
    return true;
}
bool CPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (refuse(key, value)) return false;
    ready().stringDic.set(key, value);
    return true;
}
void CPlayerPrefs::DeleteKey(const std::string& key) {
    C_M4Data& data = ready();
    data.longDic.erase(key);
    data.doubleDic.erase(key);
    data.stringDic.erase(key);
    Save();
}
void CPlayerPrefs::DeleteAll() {
    C_M4Data& data = ready();
    data.longDic.clear();
    data.doubleDic.clear();
    data.stringDic.clear();
    Save();
}

void CPlayerPrefs::Save() {
    Store& store = Store::get();
    for (const std::string& id : std::vector<std::string>(store.order)) Save(id);
}

void CPlayerPrefs::Save(const std::string& _playerId) {
    Store& store = Store::get();
    auto found = store.dataDic.find(_playerId);
    if (found == store.dataDic.end()) {
        Log::EF(tag, "{0}..无法保存数据.玩家数据不存在...", _playerId);
        return;
    }
    std::string path = S_GetDataPath(_playerId);
    // Written beside the old file and renamed over it, so a crash mid-write leaves the old file whole.
    if (!writeFileAtomic(path, found->second.S_GetDataString())) throw std::runtime_error("cannot write " + path);
    Log::i(tag, "C_PlayerPrefs保存路径___" + path, false);
}

C_M4Data& CPlayerPrefs::S_ReadData(const std::string& _playerId) {
    Store& store = Store::get();
    std::string id = store.playerId(_playerId);
    std::string path = S_GetDataPath(id);
    std::ifstream file(path, std::ios::binary);
    if (file) {
        std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        Log::i(tag, "C_PlayerPrefs读取数据___" + text, false);
        C_M4Data& data = store.table(id);
        data.S_Read(text);
        return data;
    }
    C_M4Data& data = store.table(id);
    data = C_M4Data();
    return data;
}

std::string CPlayerPrefs::S_GetDataPath(const std::string& _playerId) {
    Store& store = Store::get();
    std::string folder = fmt::format("{}/{}/C_PlayerPrefs", C_Path::o_dataPath(), store.currentGameName);
    std::string path = fmt::format("{}/{}.txt", folder, store.playerId(_playerId));
    if (store.pathIsUpdate) {
        store.pathIsUpdate = false;
        if (!fs::exists(folder)) {
            fs::create_directories(folder);
            isNewDevice = true;
        }
        Log::iF(tag, "当前设备____isNewDevice={0}____{1}", isNewDevice, path);
    }
    return path;
}

C_M4Data& CPlayerPrefs::currentData() {
    Store& store = Store::get();
    std::string id = store.playerId({});
    auto found = store.dataDic.find(id);
    if (found == store.dataDic.end()) return S_ReadData(id);
    C_M4Data& data = found->second;
    if (data.longDic.empty() && data.doubleDic.empty() && data.stringDic.empty()) return S_ReadData(id);
    return data;
}

void CPlayerPrefs::S_SetGameName(const std::string& gameName) {
    Store& store = Store::get();
    if (gameName == store.currentGameName) return;
    store.currentGameName = gameName;
    Log::iF(tag, "C_PlayerPrefs___切换游戏名称___________{0}___", gameName);
    store.pathIsUpdate = true;
}

void CPlayerPrefs::S_SetPlayerId(const std::string& playerId) {
    Store& store = Store::get();
    if (playerId == store.currentPlayerId) return;
    store.currentPlayerId = playerId;
    Log::iF(tag, "C_PlayerPrefs___切换玩家Id___________{0}___", playerId);
    store.pathIsUpdate = true;
    S_GetDataPath(playerId);
}

void CPlayerPrefs::S_SetDefaultPlayerId(const std::string& playerId) {
    Store& store = Store::get();
    std::string id(e_startData);
    if (!store.dataDic.contains(id)) S_ReadData(id);
    store.table(id).stringDic.set(std::string(c_playerId), playerId);
    Save(id);
}

std::string CPlayerPrefs::S_GetDefaultPlayerId() {
    const std::string* value = S_ReadData(std::string(e_startData)).stringDic.find(std::string(c_playerId));
    return value ? *value : "0";
}

const std::string& CPlayerPrefs::currentGameName() { return Store::get().currentGameName; }
std::string CPlayerPrefs::currentPlayerId() { return Store::get().playerId({}); }

void CPlayerPrefs::S_Reset() {
    Store& store = Store::get();
    bool handler = store.pauseHandlerAdded && Engine::exists();
    store = Store();
    store.pauseHandlerAdded = handler;
    isNewDevice = false;
}

// ---- id paths ----

std::string CPlayerIdSystem::GetDeviceIdPath() {
    const PlatformProfile& device = PlatformUtil::profile();
    std::string id;
    for (char c : device.deviceUniqueIdentifier)
        if (c != '-') id += c;
    id.resize(std::max<size_t>(id.size(), 8), '0');
    std::string path = fmt::format("GameData/{}/deviceId/{}/{}/{}/{}/{}", device.bundleIdentifier, id.substr(0, 2),
                                   id.substr(2, 2), id.substr(4, 2), id.substr(6, 2), id);
    Log::iF("CPlayerIdSystem", "生成设备Id路径_______{0}", path);
    return path;
}

namespace {
constexpr int64_t k2010 = 1262304000; // 2010-01-01 00:00:00 UTC in Unix seconds
}

uint32_t CPlayerIdSystem::GenerateTimeId() {
    double seconds = static_cast<double>(wallClockNowMs()) / 1000.0 - static_cast<double>(k2010);
    if (seconds < 0 || seconds > 4294967295.0) throw std::out_of_range("the clock lies outside the time id range");
    return static_cast<uint32_t>(std::nearbyint(seconds));
}

std::string CPlayerIdSystem::GetTimeIdPath(uint32_t intId, const std::string& gamePackage) {
    std::time_t when = static_cast<std::time_t>(k2010 + intId);
    std::tm local{};
    localtime_r(&when, &local);
    std::string path = fmt::format("GameData/{}/timeId/{:04}/{:02}/{:02}/{:02}/{}.txt", gamePackage,
                                   local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, intId);
    Log::iF("CPlayerIdSystem", "生成时间Id路径______{0}", path);
    return path;
}

std::string CPlayerIdSystem::GetDeviceTypePath() {
    const PlatformProfile& device = PlatformUtil::profile();
    return fmt::format("GameData/{}/deviceType/{}/{}/{}.txt", device.bundleIdentifier, device.deviceModel,
                       device.deviceName, device.deviceUniqueIdentifier);
}

// ---- holders ----

namespace {
template <class T>
void notify(HandlerList<T>& handlers, const T& value, const std::string& tag, std::string_view failureText) {
    try {
        handlers(value);
    } catch (const std::exception& failure) { Log::EF(tag, std::string(failureText) + Log::S_GetInfo(failure)); }
}
} // namespace

C_BoolData::C_BoolData(std::string key, bool defaultValue) : C_DataStruct(std::move(key)), defaultValue(defaultValue) {
    if (!tag.empty() && !CPlayerPrefs::HasKey(tag)) CPlayerPrefs::SetLong(tag, defaultValue ? 1 : 0);
}
bool C_BoolData::Value() const {
    return tag.empty() ? defaultValue : CPlayerPrefs::GetLong(tag, defaultValue ? 1 : 0) == 1;
}
void C_BoolData::setValue(bool value) {
    if (tag.empty()) defaultValue = value;
    else CPlayerPrefs::SetLong(tag, value ? 1 : 0);
    notify(d_ChangleEvent, value, tag, "LongData改变事件出错___");
}

C_LongData::C_LongData(std::string key, int64_t defaultValue, bool isCanLessThanZero)
    : C_DataStruct(std::move(key)), defaultValue(defaultValue), isCanLessThanZero(isCanLessThanZero) {
    if (!tag.empty() && !CPlayerPrefs::HasKey(tag)) CPlayerPrefs::SetLong(tag, defaultValue);
}
int64_t C_LongData::Value() const { return tag.empty() ? defaultValue : CPlayerPrefs::GetLong(tag, defaultValue); }
void C_LongData::setValue(int64_t value) {
    if (value < 0 && !isCanLessThanZero) {
        Log::EF(tag, "LongData数据存储出错____{0}___{1}", tag, value);
        return;
    }
    if (tag.empty()) defaultValue = value;
    else CPlayerPrefs::SetLong(tag, value);
    notify(d_ChangleEvent, value, tag, "LongData改变事件出错___");
}

C_DoubleData::C_DoubleData(std::string key, double defaultValue, bool isCanLessThanZero)
    : C_DataStruct(std::move(key)), defaultValue(defaultValue), isCanLessThanZero(isCanLessThanZero) {
    if (!tag.empty() && !CPlayerPrefs::HasKey(tag)) CPlayerPrefs::SetDouble(tag, defaultValue);
}
double C_DoubleData::Value() const { return tag.empty() ? defaultValue : CPlayerPrefs::GetDouble(tag, defaultValue); }
void C_DoubleData::setValue(double value) {
    if (value < 0 && !isCanLessThanZero) {
        Log::EF(tag, "floatData数据存储出错____{0}___{1}", tag, value);
        return;
    }
    if (tag.empty()) defaultValue = value;
    else CPlayerPrefs::SetDouble(tag, value);
    notify(d_ChangleEvent, value, tag, "floatData改变事件出错____");
}

C_StringData::C_StringData(std::string key, std::string defaultValue)
    : C_DataStruct(std::move(key)), defaultValue(std::move(defaultValue)) {
    if (!tag.empty() && !CPlayerPrefs::HasKey(tag)) CPlayerPrefs::SetString(tag, this->defaultValue);
}
std::string C_StringData::Value() const {
    return tag.empty() ? defaultValue : CPlayerPrefs::GetString(tag, defaultValue);
}
void C_StringData::setValue(const std::string& value) {
    if (tag.empty()) defaultValue = value;
    else if (!CPlayerPrefs::SetString(tag, value)) return;
    notify(d_ChangleEvent, value, tag, "StringData改变事件出错____");
}

} // namespace pellomar
