// The utility libraries' own typed settings, one text file per player id and game name, and the holders that bind
// one value to a key of them.
#pragma once

#include "platform/data/ordered_map.h"
#include "utils/engine/handler_list.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pellomar {

/// The settings of one player id: integers, doubles and texts by key, and their text form.
class C_M4Data {
public:
    InsertionOrderedMap<std::string, int64_t> longDic;
    InsertionOrderedMap<std::string, double> doubleDic;
    InsertionOrderedMap<std::string, std::string> stringDic;

    /// Merges the entries of a text form; unreadable entries are skipped.
    void S_Read(std::string_view text);
    std::string S_GetDataString() const;
    void S_ReadLongData(std::string_view section);
    void S_ReadDoubleData(std::string_view section);
    void S_ReadStringData(std::string_view section);
    std::string S_GetLongString() const;
    std::string S_GetDoubleString() const;
    std::string S_GetStringString() const;

    /// Whether a key or text value can be written: it may not hold a separator of the text form.
    static bool S_IsStorable(std::string_view text);
};

class CPlayerPrefs {
public:
    static constexpr std::string_view tag = "CPlayerPrefs";
    static constexpr std::string_view e_startData = "defData";
    static constexpr std::string_view c_deviceId = "c_deviceId";
    static constexpr std::string_view c_playerId = "c_playerId";
    static constexpr std::string_view c_playerGrade = "c_playerGrade";

    static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
    static double GetDouble(const std::string& key, double defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static bool HasKey(const std::string& key);
    /// Set in memory; a key or text value holding a separator of the file form is refused (false, error entry).
    static bool SetLong(const std::string& key, int64_t value);
    static bool SetDouble(const std::string& key, double value);
    static bool SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes every loaded player's file (each through a temporary file and a rename).
    static void Save();
    static void Save(const std::string& _playerId);
    static C_M4Data& S_ReadData(const std::string& _playerId = {});
    static std::string S_GetDataPath(const std::string& _playerId = {});
    static C_M4Data& currentData();
    static void S_SetGameName(const std::string& gameName);
    static void S_SetPlayerId(const std::string& playerId);
    static void S_SetDefaultPlayerId(const std::string& playerId);
    static std::string S_GetDefaultPlayerId();
    static const std::string& currentGameName();
    static std::string currentPlayerId();
    /// Set when the settings folder had to be made.
    static bool isNewDevice;
    /// Forgets every loaded table and the current names, for a fresh start (tests, a new data folder).
    static void S_Reset();
};

/// Storage paths that identify a device, a device type or a time-stamped id.
class CPlayerIdSystem {
public:
    static std::string GetDeviceIdPath();
    static uint32_t GenerateTimeId();
    static std::string GetTimeIdPath(uint32_t intId, const std::string& gamePackage);
    static std::string GetDeviceTypePath();
};

/// Base of the holders: the key the value lives under; without one the value stays in memory.
class C_DataStruct {
public:
    explicit C_DataStruct(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
};

class C_BoolData : public C_DataStruct {
public:
    explicit C_BoolData(std::string tag, bool defaultValue = false);
    bool Value() const;
    void setValue(bool value);
    bool defaultValue;
    HandlerList<bool> d_ChangleEvent;
};

class C_LongData : public C_DataStruct {
public:
    explicit C_LongData(std::string tag, int64_t defaultValue = 0, bool isCanLessThanZero = true);
    int64_t Value() const;
    void setValue(int64_t value);
    int64_t defaultValue;
    bool isCanLessThanZero;
    HandlerList<int64_t> d_ChangleEvent;
};

class C_DoubleData : public C_DataStruct {
public:
    explicit C_DoubleData(std::string tag, double defaultValue = 0, bool isCanLessThanZero = true);
    double Value() const;
    void setValue(double value);
    double defaultValue;
    bool isCanLessThanZero;
    HandlerList<double> d_ChangleEvent;
};

class C_StringData : public C_DataStruct {
public:
    explicit C_StringData(std::string tag, std::string defaultValue = {});
    std::string Value() const;
    void setValue(const std::string& value);
    std::string defaultValue;
    HandlerList<std::string> d_ChangleEvent;
};

} // namespace pellomar
