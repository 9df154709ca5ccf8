/*
 * Turns configuration text into typed values and computes level curves. Both text formats are cut
 * by splitPieces and their numbers read by parseNumber, which throws on bad input; the CConfig0
 * constructor catches that per line, Deserialize per field, so one bad entry does not stop the
 * rest. CConfig0 fills one map per type while being built, and its getters only look up.
 */
#include "utils/io/config_readers.h"

#include "platform/data/text.h"
#include "platform/io/files.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace pellomar {

namespace {

// Cuts at the longest mark that matches, so "==" counts as one mark even beside "=". Empty pieces
// are dropped: "long[] ids = 3, 4" gives "long[]", "ids", "3", "4".
std::vector<std::string> splitPieces(std::string_view text, std::initializer_list<std::string_view> marks) {
    std::vector<std::string> out;
    size_t start = 0, at = 0;
    while (at < text.size()) {
        size_t width = 0;
        for (std::string_view mark : marks)
            if (text.substr(at, mark.size()) == mark && mark.size() > width) width = mark.size();
        if (width == 0) {
            ++at;
            continue;
        }
        if (at > start) out.emplace_back(text.substr(start, at - start));
        at += width;
        start = at;
    }
    if (start < text.size()) out.emplace_back(text.substr(start));
    return out;
}

// The whole trimmed text must be one number in T's range; "12x" or an empty text throws.
// std::from_chars rejects a leading plus, hence its removal.
template <class T>
T parseNumber(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T out{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size())
        throw std::invalid_argument("not a number: " + std::string(text));
    return out;
}

// A missing key is logged and yields the type's empty value: 0, an empty string or an empty list.
template <class M>
auto lookup(const M& map, const std::string& key, std::string_view getter) -> typename M::mapped_type {
    auto found = map.find(key);
    if (found != map.end()) return found->second;
    Log::EF(CConfig0::tag, std::string(getter) + ".数据key不存在.____.{0}", key);
    return {};
}

} // namespace

CConfig0::CConfig0(std::string_view ss) {
    std::string text;
    // Semicolons become spaces, which are separators below, so "long a = 5;" reads as 5. This also
    // applies inside string values.
    for (char c : ss)
        if (c != '\r') text += c == ';' ? ' ' : c;
    int lineNumber = -1;
    size_t start = 0;
    // The end of the text sets start to size + 1, so a last line without a newline is still read
    // before the loop stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line =
            trim(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        if (line.size() > 2 && line.starts_with("//")) continue;
        auto pieces = splitPieces(line, {"=", ",", "，", " "});
        if (pieces.size() < 3) continue;
        const std::string& type = pieces[0];
        const std::string& key = pieces[1];
        try {
            // A string keeps just its first piece, ending at a space, comma or equals sign. A
            // repeated key of the same type takes the later value.
            if (type == "string") o_stringDic[key] = pieces[2];
            else if (type == "double") o_doubleDic[key] = parseNumber<double>(pieces[2]);
            else if (type == "long") o_longDic[key] = parseNumber<int64_t>(pieces[2]);
            else if (type == "string[]")
                o_stringArrayDic[key] = std::vector<std::string>(pieces.begin() + 2, pieces.end());
            else if (type == "double[]") {
                // Collected apart from the map, so a bad element discards the whole line and
                // leaves any earlier value of the key in place.
                std::vector<double> values;
                for (size_t n = 2; n < pieces.size(); ++n) values.push_back(parseNumber<double>(pieces[n]));
                o_doubleArrayDic[key] = std::move(values);
            } else if (type == "long[]") {
                std::vector<int64_t> values;
                for (size_t n = 2; n < pieces.size(); ++n) values.push_back(parseNumber<int64_t>(pieces[n]));
                o_longArrayDic[key] = std::move(values);
            } else {
                Log::EF(tag, "未知数据类型____{0}__{1}__{2}___{3}", lineNumber, type, key, pieces[2]);
            }
        } catch (const std::invalid_argument&) { Log::EF(tag, "读取消息出错__________{0}___{1}__", lineNumber, line); }
    }
}

std::string CConfig0::GetString(const std::string& key) const { return lookup(o_stringDic, key, "GetString"); }
double CConfig0::GetDouble(const std::string& key) const { return lookup(o_doubleDic, key, "GetDouble"); }
int64_t CConfig0::GetLong(const std::string& key) const { return lookup(o_longDic, key, "GetLong"); }
std::vector<std::string> CConfig0::GetStringArray(const std::string& key) const {
    return lookup(o_stringArrayDic, key, "GetStringArray");
}
std::vector<double> CConfig0::GetDoubleArray(const std::string& key) const {
    return lookup(o_doubleArrayDic, key, "GetDoubleArray");
}
std::vector<int64_t> CConfig0::GetLongArray(const std::string& key) const {
    return lookup(o_longArrayDic, key, "GetLongArray");
}

const CConfig0& CConfig::cfg0() {
    // Built once, on first use. A missing file is logged and gives an empty configuration, so
    // getters then return their empty values.
    static const CConfig0 config = [] {
        std::string path = folders().packaged + "/" + std::string(kFile);
        std::optional<std::string> text = readTextFile(path);
        if (!text) Log::EF("CConfig", "www加载出错._____{0}_______{1}", path, "file not found");
        else Log::iF("CConfig", "www加载_____{0}___", path);
        return CConfig0(text.value_or(""));
    }();
    return config;
}

std::vector<std::string> ConfigTxtTool::splitLines(std::string_view content) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = content.find('\n', start);
        lines.emplace_back(content.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// Pieces after the second are ignored: "speed = 3; note" stores "3" under "speed". A line without
// a value is skipped, so Deserialize leaves that field at its default.
std::map<std::string, std::string> ConfigTxtTool::pairsOf(const std::vector<std::string>& lines) {
    std::map<std::string, std::string> values;
    for (const std::string& line : lines) {
        auto pieces = splitPieces(line, {"==", "=", ";", "；"});
        if (pieces.size() < 2) continue;
        values[std::string(trim(pieces[0]))] = std::string(trim(pieces[1]));
    }
    return values;
}

// These wrappers let the SetValue template in the header parse numbers while parseNumber stays
// local here.
int32_t ConfigTxtTool::parseInt(const std::string& text) { return parseNumber<int32_t>(text); }
float ConfigTxtTool::parseFloat(const std::string& text) { return parseNumber<float>(text); }

// The entries are the value at grade 1, the value at a reference grade, that grade, and the
// exponent. {10, 110, 11, 2} gives 100 / 10^2 = 1.
double CExcelTools::S_Get4PointToCurveRatio(const std::vector<float>& z4Point) {
    if (z4Point.size() < 4) {
        Log::EF(tag, "数据错误_____z4Point长度小于4_______{0}_", z4Point.size());
        return kNoValue;
    }
    float rise = z4Point[1] - z4Point[0];
    float levels = z4Point[2] - 1;
    return rise / std::pow(static_cast<double>(levels), static_cast<double>(z4Point[3]));
}

// Needs four entries and does not check for them. With the example above, grade 6 gives 5^2 * 1 +
// 10 = 35.
double CExcelTools::S_Get4PointToCurveValue(int32_t grade, const std::vector<float>& z4Point, double ratio) {
    return std::pow(static_cast<double>(grade - 1), static_cast<double>(z4Point[3])) * ratio + z4Point[0];
}

double CExcelTools::S_4PointToCurve(int32_t grade, const std::vector<float>& z4Point) {
    if (z4Point.empty()) return kNoValue;
    if (z4Point.size() == 1) return z4Point[0];
    double ratio = S_Get4PointToCurveRatio(z4Point);
    // Two or three entries were already logged by the ratio call; returning here keeps its
    // kNoValue from being used as a ratio.
    if (z4Point.size() < 4) return kNoValue;
    return S_Get4PointToCurveValue(grade, z4Point, ratio);
}

} // namespace pellomar
