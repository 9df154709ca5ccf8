#include "utils/text/composite_format.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace pellomar {
namespace {

// The general number text with a limited count of significant digits.
std::string generalText(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // fmt writes "%G" style: "1E+10", "1E-05", at least two exponent digits.
    std::string text = fmt::format("{:.{}G}", value, digits);
    return text;
}

std::string applyFormat(const std::string& text, std::string_view spec) {
    if (spec.empty()) return text;
    char kind = spec[0];
    auto digitsOf = [&](std::string_view rest, int fallback) {
        int n = fallback;
        if (!rest.empty()) {
            auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
            if (ec != std::errc() || p != rest.data() + rest.size()) throw FormatError("bad format spec");
        }
        return n;
    };
    if (kind == 'D' || kind == 'd') {
        long long v = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || p != text.data() + text.size()) throw FormatError("D needs an integer");
        int width = digitsOf(spec.substr(1), 1);
        std::string digits = std::to_string(v < 0 ? -v : v);
        if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
        return v < 0 ? "-" + digits : digits;
    }
    if (kind == 'X' || kind == 'x') {
        long long v = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || p != text.data() + text.size()) throw FormatError("X needs an integer");
        int width = digitsOf(spec.substr(1), 1);
        std::string out = kind == 'X' ? fmt::format("{:X}", static_cast<unsigned long long>(v))
                                      : fmt::format("{:x}", static_cast<unsigned long long>(v));
        if (static_cast<int>(out.size()) < width) out.insert(0, width - out.size(), '0');
        return out;
    }
    double value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    bool numeric = ec == std::errc() && p == text.data() + text.size();
    if (kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n') {
        if (!numeric) throw FormatError("F needs a number");
        return fmt::format("{:.{}f}", value, digitsOf(spec.substr(1), 2));
    }
    if (spec.find_first_not_of("0#.") == std::string_view::npos && numeric) {
        auto dot = spec.find('.');
        int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(spec.size() - dot - 1);
        return fmt::format("{:.{}f}", value, decimals);
    }
    if (kind == 'G' || kind == 'g') {
        if (!numeric) throw FormatError("G needs a number");
        return generalText(value, digitsOf(spec.substr(1), 15));
    }
    return text;
}

} // namespace

std::string floatText(float value) { return generalText(value, 7); }
std::string doubleText(double value) { return generalText(value, 15); }

std::string formatComposite(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatError("unmatched '}'");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        auto close = format.find('}', i);
        if (close == std::string_view::npos) throw FormatError("unmatched '{'");
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view spec;
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int align = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), align);
            if (ec != std::errc() || p != a.data() + a.size()) throw FormatError("bad alignment");
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        size_t index = 0;
        auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || ec != std::errc() || p != item.data() + item.size()) throw FormatError("bad placeholder");
        if (index >= args.size()) throw FormatError("index out of range");
        std::string text = applyFormat(args[index], spec);
        size_t width = static_cast<size_t>(align < 0 ? -align : align);
        if (text.size() < width) {
            if (align > 0) text.insert(0, width - text.size(), ' ');
            else text.append(width - text.size(), ' ');
        }
        out += text;
        i = close + 1;
    }
    return out;
}

} // namespace pellomar
