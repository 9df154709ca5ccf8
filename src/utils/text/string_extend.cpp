#include "utils/text/string_extend.h"

#include "platform/data/digest.h"
#include "platform/data/text.h"
#include "utils/log/log.h"
#include "utils/text/utf.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <stdexcept>

namespace pellomar {

std::string CString_Extend::textColor = "00ff00";

namespace {

// Characters above 127 become their decimal UTF-16 codes (中 → 20013).
std::u16string codesOfWide(std::string_view text) {
    std::u16string out;
    for (char16_t unit : toUtf16(text)) {
        if (unit > 127) {
            for (char c : std::to_string(static_cast<int>(unit))) out += static_cast<char16_t>(c);
        } else {
            out += unit;
        }
    }
    return out;
}

/// The cut of `ClearChinese` and `S_EscapeURL`: the last `limit` characters of the file name.
std::string cutName(std::string text, int limit, bool prefixDot, std::string_view original) {
    size_t limitSize = static_cast<size_t>(std::max(limit, 0));
    auto slash = text.rfind('/');
    if (slash != std::string::npos) {
        std::string name = text.substr(slash + 1);
        if (name.size() <= limitSize) return text;
        std::string cut = name.substr(name.size() - limitSize);
        if (prefixDot && !cut.empty() && cut[0] == '.') cut = "a_" + cut;
        std::string result = text.substr(0, slash + 1) + cut;
        Log::log(LogType0::Error, CString::tag,
                 std::string(prefixDot ? std::string_view(cut) : original) + "_长度超标__已经被限制为60______" + result,
                 true);
        return result;
    }
    if (text.size() <= limitSize) return text;
    std::string cut = text.substr(text.size() - limitSize);
    if (prefixDot && !cut.empty() && cut[0] == '.') cut = "a_" + cut;
    Log::log(LogType0::Error, CString::tag, "长度超标__" + cut, true);
    return cut;
}

std::string preparePath(std::string_view text, bool isToLower) {
    std::u16string wide = codesOfWide(text);
    std::string out(wide.begin(), wide.end()); // only ASCII is left
    std::replace(out.begin(), out.end(), '\\', '/');
    return isToLower ? lowerAscii(out) : out;
}

std::mt19937_64& randomSource() {
    static std::mt19937_64 source(20240601);
    return source;
}

} // namespace

// ---- CString ----

std::string CString::ClearChinese(std::string_view text, int limitLength, bool isToLower) {
    return cutName(preparePath(text, isToLower), limitLength, true, text);
}

std::string CString::S_EscapeURL(std::string_view ss0, int zLimit, bool isToLower) {
    std::string out = cutName(preparePath(ss0, isToLower), zLimit, false, ss0);
    static constexpr std::pair<char, char> swaps[] = {{'.', '-'}, {'@', '1'}, {'#', '2'}, {'%', '3'},
                                                      {'?', '4'}, {'&', '5'}, {'!', '6'}, {'+', '7'}};
    for (auto [from, to] : swaps) std::replace(out.begin(), out.end(), from, to);
    return out;
}

std::string CString::ClearChinese0(std::string_view text, int) {
    std::u16string wide = codesOfWide(text);
    std::string out(wide.begin(), wide.end());
    // A name that starts with a digit is no identifier.
    if (!out.empty() && std::isdigit(static_cast<unsigned char>(out[0]))) out = "a_" + out;
    return out;
}

int CString::StringLength(std::string_view text) {
    int length = 0;
    for (char16_t unit : toUtf16(text)) length += unit > 127 ? 2 : 1;
    return length;
}

// ---- CString_Extend ----

std::array<std::string, 3> CString_Extend::S_SplitModule(std::string_view text, char start, char end) {
    auto p = text.find(start);
    if (p == std::string_view::npos) {
        Log::EF(tag, "超级错误.sssssssssssssss");
        throw std::invalid_argument("no start mark");
    }
    int depth = 1;
    size_t at = p;
    while (depth > 0) {
        auto nextStart = text.find(start, at + 1);
        auto nextEnd = text.find(end, at + 1);
        if (nextEnd == std::string_view::npos) {
            Log::EF(tag, "超级错误.sssssssssssssss");
            throw std::invalid_argument("no matching end mark");
        }
        if (nextStart != std::string_view::npos && nextStart < nextEnd) {
            ++depth;
            at = nextStart;
        } else {
            --depth;
            at = nextEnd;
        }
    }
    return {std::string(text.substr(0, p)), std::string(text.substr(p + 1, at - p - 1)),
            std::string(text.substr(at + 1))};
}

std::string CString_Extend::S_DirectoryNameLengthLimit(std::string_view name, int lengthLimit) {
    if (static_cast<int>(name.size()) <= lengthLimit) return std::string(name);
    size_t half = static_cast<size_t>(lengthLimit / 2);
    return std::string(name.substr(0, half)) + "-******-" + std::string(name.substr(name.size() - half));
}

std::string CString_Extend::S_GetMD5(std::string_view text) {
    return S_GetMD5(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string CString_Extend::S_GetMD5(std::span<const uint8_t> bytes) {
    return md5Hex(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
}

std::string CString_Extend::S_SetColor(std::string_view ss, std::string_view colorText) {
    auto a = ss.find('\n');
    if (a == std::string_view::npos || a < 1) return fmt::format("<color=#{}>{}</color>", colorText, ss);
    auto b = ss.find('\n', a + 1);
    if (b == std::string_view::npos) return std::string(ss);
    std::string text(ss);
    text.insert(b, " </color> ");
    return fmt::format("<color=#{}> {}", colorText, text);
}

std::string CString_Extend::S_SetColor(std::string_view ss, std::string_view colorText, int size) {
    return fmt::format("<size={}>{}</size>", size, S_SetColor(ss, colorText));
}

std::string CString_Extend::S_SetColor(std::string_view ss, int size) {
    return fmt::format("<size={}>{}</size>", size, ss);
}

std::string CString_Extend::S_SetLogColor(std::string_view ss, std::string_view colorText) {
    return fmt::format("{}#{}#", ss, colorText);
}

std::pair<std::string, std::optional<std::string>> CString_Extend::S_GetLogColor(std::string_view log) {
    if (log.size() > 8 && log.back() == '#' && log[log.size() - 8] == '#')
        return {std::string(log.substr(0, log.size() - 8)), std::string(log.substr(log.size() - 7, 6))};
    return {std::string(log), std::nullopt};
}

std::string CString_Extend::S_TimeToString(float seconds) { return S_TimeToString(static_cast<int32_t>(seconds)); }

std::string CString_Extend::S_TimeToString(int32_t z) {
    auto part = [](int32_t value, char unit) { return fmt::format("<color=#{}>{}</color>{}", textColor, value, unit); };
    if (z >= 86400) {
        std::string out = part(z / 86400, 'd');
        int32_t hours = (z % 86400) / 3600;
        if (hours != 0) out += part(hours, 'h');
        return out;
    }
    if (z >= 3600) {
        std::string out = part(z / 3600, 'h');
        if (z % 3600 >= 60) out += part((z % 3600) / 60, 'm');
        return out;
    }
    if (z >= 60) {
        std::string out = part(z / 60, 'm');
        if (z % 60 != 0) out += part(z % 60, 's');
        return out;
    }
    return part(z < 1 ? 0 : z, 's');
}

std::string CString_Extend::S_NumberToString(float value, std::string_view format) {
    if (value < 0) return fmt::format("{:.3f}", value);
    if (value < 10) return fmt::format("{:.2f}", value);
    if (value < 100) return fmt::format("{:.1f}", value);
    return S_NumberToString(static_cast<double>(value), format);
}

std::string CString_Extend::S_NumberToString(double value, std::string_view format) {
    if (value < 1000) { return formatNumber(value, format); }
    std::string digits = fmt::format("{:.0f}", std::round(value));
    size_t length = digits.size();
    size_t groups = length / 3, rest = length % 3;
    size_t letter = rest == 0 ? groups - 1 : groups;
    if (letter < 1 || letter > GetVs.size()) return digits; // beyond the letter table: the plain number
    char unit = GetVs[letter - 1];
    if (rest == 1) return digits.substr(0, 1) + "." + digits.substr(1, 2) + unit;
    if (rest == 2) return digits.substr(0, 2) + "." + digits.substr(2, 1) + unit;
    return digits.substr(0, 3) + unit;
}

std::string CString_Extend::S_NumberToString(int64_t value, std::string_view) {
    return S_NumberToString(static_cast<double>(value), "0");
}

std::string CString_Extend::S_10进制到62进制(int64_t number) {
    if (number < 0) throw std::invalid_argument("negative number");
    static constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (number == 0) return {};
    std::string out;
    while (number >= 62) {
        out += digits[static_cast<size_t>(number % 62)];
        number /= 62;
    }
    out += digits[static_cast<size_t>(number)];
    std::reverse(out.begin(), out.end());
    return out;
}

int64_t CString_Extend::S_62进制到10进制(std::string_view text) {
    uint64_t sum = 0;
    for (unsigned char c : text) {
        int digit = c >= 'a' ? c - 87 : c >= 'A' ? c - 29 : c - 48;
        if (digit < 0 || digit > 255) throw std::invalid_argument("not a base-62 digit");
        sum = sum * 62 + static_cast<uint64_t>(digit);
    }
    return static_cast<int64_t>(sum);
}

std::string CString_Extend::S_10进制到36进制(int32_t number) {
    if (number < 0) throw std::invalid_argument("negative number");
    static constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string out;
    while (number > 0) {
        out += digits[static_cast<size_t>(number % 36)];
        number /= 36;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

int32_t CString_Extend::S_36进制到10进制(std::string_view text) {
    uint32_t sum = 0;
    for (unsigned char c : text) {
        int digit = c >= 'a' ? c - 87 : c - 48;
        if (digit < 0 || digit > 255) throw std::invalid_argument("not a base-36 digit");
        sum = sum * 36 + static_cast<uint32_t>(digit);
    }
    return static_cast<int32_t>(sum);
}

void CString_Extend::S_解析表格数据(std::string_view text, std::map<int32_t, std::vector<std::string>>& table) {
    size_t start = 0;
    for (;;) {
        size_t cr = text.find('\r', start);
        std::string_view line = text.substr(start, cr == std::string_view::npos ? std::string_view::npos : cr - start);
        std::vector<std::string> cells;
        size_t from = 0;
        for (;;) {
            size_t tab = line.find('\t', from);
            cells.emplace_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        const std::string_view first = trim(cells[0]);
        int32_t key = 0;
        auto [p, ec] = std::from_chars(first.data(), first.data() + first.size(), key);
        bool parsed = !first.empty() && ec == std::errc() && p == first.data() + first.size();
        if (!parsed || table.contains(key)) {
            Log::EF(tag,
                    "解析出错_" + std::string(line) + "\n_" + (parsed ? "key already present" : "key is no number"));
        } else {
            table.emplace(key, std::move(cells));
        }
        if (cr == std::string_view::npos) break;
        start = cr + 1;
    }
}

std::optional<std::string> CString_Extend::Matching(std::string_view path, const std::vector<std::string>& patterns,
                                                    int matchingType) {
    if (path.empty() || patterns.empty()) return std::nullopt;
    for (const std::string& pattern : patterns) {
        bool hit = (matchingType == 1 && path.starts_with(pattern)) || (matchingType == 2 && path.ends_with(pattern)) ||
                   (matchingType == 3 && path.find(pattern) != std::string_view::npos);
        if (hit) return pattern;
    }
    return std::nullopt;
}

std::string CString_Extend::DirFormat(std::string_view path, int type) {
    if (path.empty()) return {};
    std::string text = lowerAscii(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return StrFormat(text, type, "/");
}

std::string CString_Extend::StrFormat(std::string_view text, int type, std::string_view mark) {
    if (text.empty()) return {};
    std::string out(text);
    auto dropLead = [&] {
        if (out.starts_with(mark)) out.erase(0, mark.size());
    };
    auto dropTail = [&] {
        if (out.ends_with(mark)) out.erase(out.size() - mark.size());
    };
    auto addLead = [&] {
        if (!out.starts_with(mark)) out.insert(0, mark);
    };
    auto addTail = [&] {
        if (!out.ends_with(mark)) out += mark;
    };
    switch (type) {
    case 1:
        dropLead();
        dropTail();
        break;
    case 2:
        addLead();
        dropTail();
        break;
    case 3:
        dropLead();
        addTail();
        break;
    case 4:
        addLead();
        addTail();
        break;
    default: break;
    }
    return out;
}

// ---- CSTools ----

int32_t CSTools::Random(int32_t ff0, int32_t ff1) {
    if (ff1 <= ff0) return ff0;
    std::uniform_int_distribution<int64_t> pick(ff0, static_cast<int64_t>(ff1) - 1);
    return static_cast<int32_t>(pick(randomSource()));
}

float CSTools::Random(float ff0, float ff1) {
    if (!(ff1 > ff0)) return ff0;
    std::uniform_real_distribution<float> pick(ff0, ff1);
    return pick(randomSource());
}

void CSTools::seed(uint64_t value) { randomSource().seed(value); }

std::string CSTools::S_获取本机IP() {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return {};
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, nullptr, &found) != 0 || !found) return {};
    char text[INET6_ADDRSTRLEN] = {};
    const void* address = found->ai_family == AF_INET6
                              ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr)
                              : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr);
    inet_ntop(found->ai_family, address, text, sizeof text);
    freeaddrinfo(found);
    return text;
}

int32_t CNumber_Extend::S_Min(std::span<const int32_t> iii) {
    int32_t smallest = 2147483647;
    for (int32_t value : iii) smallest = std::min(smallest, value);
    return smallest;
}

} // namespace pellomar
