// Configuration readers: a typed configuration text, the packaged configuration of the utility module, key=value
// text into the fields of an object, and the four-point level curve of spreadsheet data.
#pragma once

#include "utils/log/log.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pellomar {

/// Lines of "type key = value[, value...]": string, double, long and their arrays.
class CConfig0 {
public:
    static constexpr std::string_view tag = "C_BaseType_Extend";
    explicit CConfig0(std::string_view ss);

    std::string GetString(const std::string& key) const;
    double GetDouble(const std::string& key) const;
    int64_t GetLong(const std::string& key) const;
    std::vector<std::string> GetStringArray(const std::string& key) const;
    std::vector<double> GetDoubleArray(const std::string& key) const;
    std::vector<int64_t> GetLongArray(const std::string& key) const;

    std::map<std::string, std::string> o_stringDic;
    std::map<std::string, double> o_doubleDic;
    std::map<std::string, int64_t> o_longDic;
    std::map<std::string, std::vector<std::string>> o_stringArrayDic;
    std::map<std::string, std::vector<double>> o_doubleArrayDic;
    std::map<std::string, std::vector<int64_t>> o_longArrayDic;
};

/// The utility module's configuration, read once from the packaged file "Image/eeeee.pic".
class CConfig {
public:
    static constexpr std::string_view kFile = "Image/eeeee.pic";
    static const CConfig0& cfg0();
    static std::string GetString(const std::string& key) { return cfg0().GetString(key); }
    static double GetDouble(const std::string& key) { return cfg0().GetDouble(key); }
    static int64_t GetLong(const std::string& key) { return cfg0().GetLong(key); }
    static std::vector<std::string> GetStringArray(const std::string& key) { return cfg0().GetStringArray(key); }
    static std::vector<double> GetDoubleArray(const std::string& key) { return cfg0().GetDoubleArray(key); }
    static std::vector<int64_t> GetLongArray(const std::string& key) { return cfg0().GetLongArray(key); }
};

/// One field an object offers to `ConfigTxtTool`: its name and where it lives.
template <class T>
struct ConfigField {
    std::string name;
    std::variant<int32_t T::*, float T::*, std::string T::*, bool T::*> member;
};

class ConfigTxtTool {
public:
    static constexpr std::string_view tag = "ConfigTxtTool";

    /// Stores `value` into the field by its type: integers and floats parsed, texts as they are, other types
    /// untouched. Throws std::invalid_argument when the text is no number of the field's type.
    template <class T>
    static void SetValue(T& obj, const ConfigField<T>& fieldInfo, const std::string& value) {
        std::visit(
            [&](auto member) {
                using M = std::remove_reference_t<decltype(obj.*member)>;
                if constexpr (std::is_same_v<M, int32_t>) obj.*member = parseInt(value);
                else if constexpr (std::is_same_v<M, float>) obj.*member = parseFloat(value);
                else if constexpr (std::is_same_v<M, std::string>) obj.*member = value;
            },
            fieldInfo.member);
    }
    /// A new T filled from key=value lines; T lists its fields in `static std::vector<ConfigField<T>> configFields()`.
    template <class T>
    static std::unique_ptr<T> Deserialize(std::string_view content) {
        return Deserialize<T>(splitLines(content));
    }
    template <class T>
    static std::unique_ptr<T> Deserialize(const std::vector<std::string>& contents) {
        std::map<std::string, std::string> values = pairsOf(contents);
        auto made = std::make_unique<T>();
        for (const ConfigField<T>& field : T::configFields()) {
            auto found = values.find(field.name);
            if (found == values.end()) continue;
            try {
                SetValue(*made, field, found->second);
            } catch (const std::exception& failure) { Log::E(tag, Log::S_GetInfo(failure)); }
        }
        return made;
    }

private:
    static std::vector<std::string> splitLines(std::string_view content);
    static std::map<std::string, std::string> pairsOf(const std::vector<std::string>& lines);
    static int32_t parseInt(const std::string& text);
    static float parseFloat(const std::string& text);
};

class CExcelTools {
public:
    static constexpr std::string_view tag = "C_ExcelTools";
    static constexpr double kNoValue = -100000;
    static double S_4PointToCurve(int32_t grade, const std::vector<float>& z4Point);
    static double S_Get4PointToCurveRatio(const std::vector<float>& z4Point);
    static double S_Get4PointToCurveValue(int32_t grade, const std::vector<float>& z4Point, double ratio);
};

} // namespace pellomar
