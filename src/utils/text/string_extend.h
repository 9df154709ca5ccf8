// Text helpers of the utility package: safe names, bracket splits, MD5, rich-text colour tags, compact durations and
// numbers, base-36 and base-62 numbers, tab tables, path marks and log joins.
#pragma once

#include "utils/text/composite_format.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class CString {
public:
    static constexpr std::string_view tag = "CString";
    // The separator marks of the package's text formats.
    static constexpr std::string_view c_split01 = "▅";
    static constexpr std::string_view c_split02 = "➜";
    static constexpr std::string_view c_split03 = "✪";
    static constexpr std::string_view c_split04 = "▌";
    static constexpr std::string_view c_split05 = "✚";
    static constexpr std::string_view c_split06 = "〓";
    static constexpr std::string_view c_split07 = "█";
    static constexpr std::string_view c_split08 = "◆";
    static constexpr std::string_view c_split09 = "▲";
    static constexpr std::string_view c_split10 = "▼";
    static constexpr std::string_view c_split11 = "✖";

    /// A file-system-safe path: characters above 127 become their decimal codes, the file name is cut to its last
    /// `limitLength` characters.
    static std::string ClearChinese(std::string_view text, int limitLength = 60, bool isToLower = true);
    static std::string S_EscapeURL(std::string_view ss0, int zLimit = 60, bool isToLower = true);
    static std::string ClearChinese0(std::string_view text, int limitLength = 60);
    /// 2 for each character above 127, 1 for every other.
    static int StringLength(std::string_view text);
};

class CString_Extend {
public:
    static constexpr std::string_view tag = "CString_Extend";
    /// The colour of duration texts, six hex digits.
    static std::string textColor;
    static constexpr std::string_view GetVs = "KMGTPEBOWYXUN";

    /// Before the first start mark, between it and its matching end mark, after that. Throws std::invalid_argument
    /// (after an error entry) when the text has no matching pair.
    static std::array<std::string, 3> S_SplitModule(std::string_view text, char start, char end);
    static std::string S_DirectoryNameLengthLimit(std::string_view name, int lengthLimit);
    static std::string S_GetMD5(std::string_view text);
    static std::string S_GetMD5(std::span<const uint8_t> bytes);
    static std::string S_HashToMD5Hex(std::string_view text) { return S_GetMD5(text); }
    static std::string S_HashToMD5Hex(std::span<const uint8_t> bytes) { return S_GetMD5(bytes); }
    static std::string S_SetColor(std::string_view ss, std::string_view colorText);
    static std::string S_SetColor(std::string_view ss, std::string_view colorText, int size);
    static std::string S_SetColor(std::string_view ss, int size);
    /// Appends the colour mark "#rrggbb#" that the log writers split off again.
    static std::string S_SetLogColor(std::string_view ss, std::string_view colorText);
    /// Splits a trailing colour mark off a log text: (text without the mark, its colour).
    static std::pair<std::string, std::optional<std::string>> S_GetLogColor(std::string_view log);
    static std::string S_TimeToString(float seconds);
    static std::string S_TimeToString(int32_t seconds);
    static std::string S_NumberToString(float value, std::string_view format = "0");
    static std::string S_NumberToString(double value, std::string_view format = "0");
    static std::string S_NumberToString(int64_t value, std::string_view format = "0");
    static std::string S_10进制到62进制(int64_t number);
    static int64_t S_62进制到10进制(std::string_view text);
    static std::string S_10进制到36进制(int32_t number);
    static int32_t S_36进制到10进制(std::string_view text);
    static void S_解析表格数据(std::string_view text, std::map<int32_t, std::vector<std::string>>& table);
    /// The first pattern the path starts with (1), ends with (2) or contains (3).
    static std::optional<std::string> Matching(std::string_view path, const std::vector<std::string>& patterns,
                                               int matchingType);
    static bool IsMatching(std::string_view path, const std::vector<std::string>& patterns, int matchingType) {
        return Matching(path, patterns, matchingType).has_value();
    }
    static std::string DirFormat(std::string_view path, int type);
    static std::string StrFormat(std::string_view text, int type, std::string_view mark);

    /// One line for logs: items joined by `cut`, "null" for none.
    template <class T>
    static std::string ToStringLog(std::span<const T> items, std::string_view cut = ",_",
                                   const std::function<std::string(const T&)>& d_GetObj = {}) {
        if (items.empty()) return "null";
        std::string out;
        for (size_t n = 0; n < items.size(); ++n) {
            if (n) out += cut;
            out += d_GetObj ? d_GetObj(items[n]) : toText(items[n]);
        }
        return out;
    }
    template <class T>
    static std::string ToStringLog(const std::vector<T>& items, std::string_view cut = ",_") {
        return ToStringLog(std::span<const T>(items), cut);
    }
    /// Inner lists joined by ",_", the lists by "+".
    template <class T>
    static std::string ToStringLog(const std::vector<std::vector<T>>& lists) {
        if (lists.empty()) return "null";
        std::string out;
        for (size_t n = 0; n < lists.size(); ++n) {
            if (n) out += '+';
            out += ToStringLog(std::span<const T>(lists[n]));
        }
        return out;
    }
    template <class K, class V>
    static std::string ToStringLog(const std::map<K, V>& dic0) {
        if (dic0.empty()) return "null";
        std::string out;
        for (const auto& [key, value] : dic0) {
            if (!out.empty()) out += ",_";
            out += toText(key) + "=" + toText(value);
        }
        return out;
    }
};

class CSTools {
public:
    /// A whole number from ff0 up to, not including, ff1 (ff0 when the range is empty).
    static int32_t Random(int32_t ff0, int32_t ff1);
    /// A value drawn uniformly from ff0 to ff1.
    static float Random(float ff0, float ff1);
    static void seed(uint64_t value);
    /// The first address the device's host name resolves to.
    static std::string S_获取本机IP();
};

class CNumber_Extend {
public:
    /// The smallest item; 2147483647 for none.
    static int32_t S_Min(std::span<const int32_t> iii);
};

} // namespace pellomar
