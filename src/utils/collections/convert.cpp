/*
 * Turns loosely typed values into a wanted type, and texts into escapes, another character set or
 * a digest. S_ConvertValue picks a helper by the type held in the std::any; an empty result means
 * that no rule fits, and S_ToValue in the header then falls back to a default value. The escape
 * functions work on UTF-16 units, the GB2312 ones on bytes through iconv. The component's button
 * handlers run these functions on the texts of two input fields and log the results.
 */
#include "utils/collections/convert.h"

#include "platform/base/color.h"
#include "platform/base/log.h"
#include "platform/data/text.h"
#include "utils/log/log.h"
#include "utils/text/string_extend.h"
#include "utils/text/utf.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <iconv.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace pellomar {

namespace {

// The whole trimmed text must be one number that fits T, since from_chars has to stop exactly at
// the end. For uint8_t, "12" gives 12, while "12a", "300", "-1" and an empty text throw.
template <class T>
T parseText(const std::string& text) {
    const std::string_view view = trim(text);
    T out{};
    auto [p, ec] = std::from_chars(view.data(), view.data() + view.size(), out);
    if (view.empty() || ec != std::errc() || p != view.data() + view.size())
        throw std::invalid_argument("not a number: " + text);
    return out;
}

/// A rectangle as colour channels give it.
struct Rect4 {
    float x, y, width, height;
};

// Numbers throw on bad text, but a flag never does: whatever is not "true" gives false. The empty
// result for other types makes S_ConvertValue log an error.
std::any convertText(const std::string& text, std::type_index to) {
    if (to == typeid(int32_t)) return parseText<int32_t>(text);
    if (to == typeid(uint8_t)) return parseText<uint8_t>(text);
    if (to == typeid(int16_t)) return parseText<int16_t>(text);
    if (to == typeid(uint16_t)) return parseText<uint16_t>(text);
    if (to == typeid(float)) return parseText<float>(text);
    if (to == typeid(int64_t)) return parseText<int64_t>(text);
    if (to == typeid(bool)) { return lowerAscii(text) == "true"; }
    return {};
}

// Narrowing keeps the low bits and checks no range: 300 becomes 44 as uint8_t, and -1 becomes
// 65535 as uint16_t.
std::any convertInt(int32_t value, std::type_index to) {
    if (to == typeid(uint8_t)) return static_cast<uint8_t>(value);
    if (to == typeid(int16_t)) return static_cast<int16_t>(value);
    if (to == typeid(uint16_t)) return static_cast<uint16_t>(value);
    if (to == typeid(float)) return static_cast<float>(value);
    if (to == typeid(int64_t)) return static_cast<int64_t>(value);
    return {};
}

// Adds a half and cuts toward zero: 2.4 gives 2, 2.5 gives 3, -2.5 gives -2. The smaller types
// then narrow this whole number as convertInt does.
std::any convertFloat(float value, std::type_index to) {
    auto rounded = static_cast<int32_t>(value + 0.5f);
    if (to == typeid(uint8_t)) return static_cast<uint8_t>(rounded);
    if (to == typeid(int16_t)) return static_cast<int16_t>(rounded);
    if (to == typeid(uint16_t)) return static_cast<uint16_t>(rounded);
    if (to == typeid(int32_t)) return rounded;
    return {};
}

// Serves the error entry only; a type without a text form here is shown by its type name.
std::string describe(const std::any& value) {
    if (value.type() == typeid(std::string)) return std::any_cast<std::string>(value);
    if (value.type() == typeid(int32_t)) return std::to_string(std::any_cast<int32_t>(value));
    if (value.type() == typeid(float)) return floatText(std::any_cast<float>(value));
    return value.type().name();
}

} // namespace

// A value already of the wanted type passes through untouched. Exceptions from parseText leave
// this method, whereas S_ToValue catches them and returns its default.
std::any CUtilConvert::S_ConvertValue(const std::any& value, std::type_index desiredType) {
    if (!value.has_value()) return {};
    if (value.type() == desiredType) return value;
    std::any out;
    if (value.type() == typeid(std::string)) out = convertText(std::any_cast<std::string>(value), desiredType);
    else if (value.type() == typeid(int32_t)) out = convertInt(std::any_cast<int32_t>(value), desiredType);
    else if (value.type() == typeid(float)) out = convertFloat(std::any_cast<float>(value), desiredType);
    else if (value.type() == typeid(int64_t) && desiredType == typeid(int32_t))
        out = static_cast<int32_t>(std::any_cast<int64_t>(value));
    else if (value.type() == typeid(uint32_t) && desiredType == typeid(Color)) {
        // A packed 32-bit colour: red in the top byte.
        uint32_t packed = std::any_cast<uint32_t>(value);
        // Each channel is shifted down, masked to 0..255 and scaled to 0..1: 0xFF8000FF gives red
        // 1, green about 0.502, blue 0 and alpha 1.
        out = Color{((packed >> 24) & 0xFF) / 255.0f, ((packed >> 16) & 0xFF) / 255.0f, ((packed >> 8) & 0xFF) / 255.0f,
                    (packed & 0xFF) / 255.0f};
    } else if (value.type() == typeid(glm::vec3)) {
        // As a colour the vector gets alpha 1. As a rotation its parts are angles in degrees,
        // turned into radians because glm expects those.
        auto v = std::any_cast<glm::vec3>(value);
        if (desiredType == typeid(Color)) out = Color{v.x, v.y, v.z, 1};
        else if (desiredType == typeid(glm::quat)) out = glm::quat(glm::radians(v));
    } else if (value.type() == typeid(Color)) {
        auto c = std::any_cast<Color>(value);
        // This glm constructor takes w first, so alpha goes in front: the colour (0, 0, 0, 1)
        // becomes the rotation that turns nothing.
        if (desiredType == typeid(glm::quat)) out = glm::quat(c.a, c.r, c.g, c.b);
        else if (desiredType == typeid(glm::vec4)) out = glm::vec4(c.r, c.g, c.b, c.a);
        else if (desiredType == typeid(Rect4)) out = Rect4{c.r, c.g, c.b, c.a};
    }
    if (!out.has_value())
        Log::E(tag, "Unable to convert " + std::string(value.type().name()) + " (" + describe(value) + ") to " +
                        desiredType.name());
    return out;
}

// Reached from S_ToValue both when a conversion threw and when it gave no value of the wanted
// type.
void CUtilConvert::logDefault(const char* from, const char* to) {
    Log::i(tag, std::string("Convert(") + from + "->" + to + ") default(T):");
}

// A character beyond 16 bits is two UTF-16 units and so gives two escapes. The cast to char is
// lossless, as only units up to 127 get there.
std::string CUnCode::StringToUnicode(std::string_view inputText) {
    std::string out;
    for (char16_t unit : toUtf16(inputText)) {
        if (unit > 127) out += fmt::format("\\u{:04X}", static_cast<unsigned>(unit));
        else out += static_cast<char>(unit);
    }
    return out;
}

std::string CUnCode::StringToUnicode00(std::string_view inputText) {
    std::string out;
    for (char16_t unit : toUtf16(inputText)) out += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
    return out;
}

std::string CUnCode::UnicodeToString(std::string_view srcText) {
    std::u16string units = toUtf16(srcText), out;
    for (size_t n = 0; n < units.size(); ++n) {
        if (units[n] == u'\\' && n + 1 < units.size() && units[n + 1] == u'u' && units.size() - n >= 6) {
            unsigned value = 0;
            for (size_t k = 2; k < 6; ++k) {
                char16_t c = units[n + k];
                int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                            : c >= u'a' && c <= u'f' ? c - u'a' + 10
                            : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                     : -1;
                if (digit < 0) throw std::invalid_argument("not a \\u escape");
                value = value * 16 + static_cast<unsigned>(digit);
            }
            out += static_cast<char16_t>(value);
            // Five here and one from the loop step past the six units of the escape.
            n += 5;
        } else {
            out += units[n];
        }
    }
    return toUtf8(out);
}

namespace {
std::string convertCharset(std::string_view text, const char* from, const char* to) {
    // TRANSLIT lets iconv put a similar character where the target set lacks the exact one.
    iconv_t cd = iconv_open((std::string(to) + "//TRANSLIT").c_str(), from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no conversion from " + std::string(from));
    // The input is copied because iconv wants a writable pointer. Four output bytes per input byte
    // plus 16 leave ample room for both directions used here.
    std::string input(text), out(text.size() * 4 + 16, '\0');
    char* in = input.data();
    size_t inLeft = input.size();
    char* put = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &put, &outLeft) == static_cast<size_t>(-1)) {
            if (errno == EILSEQ || errno == EINVAL) {
                // A character the other side lacks, or a cut sequence: a question mark, then on.
                ++in;
                // Stepping over one byte is what lets the loop go on; without it iconv would stop
                // at the same place forever.
                --inLeft;
                if (outLeft > 0) {
                    *put++ = '?';
                    --outLeft;
                }
                continue;
            }
            // Other errors end the loop, and what was converted so far is returned.
            break;
        }
    }
    iconv_close(cd);
    // outLeft counts the unused tail, which is cut off here.
    out.resize(out.size() - outLeft);
    return out;
}
} // namespace

std::string CUnCode::GB2312ToUTF8(std::string_view gb2312Bytes) {
    return convertCharset(gb2312Bytes, "GB2312", "UTF-8");
}
std::string CUnCode::UTF8ToGB2312(std::string_view srcText) { return convertCharset(srcText, "UTF-8", "GB2312"); }

std::string CUnCode::GetMD532(std::string_view content) {
    std::string hex = CString_Extend::S_GetMD5(content);
    // The unsigned char parameter matters, since std::toupper is undefined for negative char
    // values.
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::toupper(c); });
    return hex;
}

void CUnCode::onFirstFrame() {
    // The sample mixes ASCII and Chinese, so the first button shows both branches of
    // StringToUnicode.
    if (o_Input1) o_Input1->setText("你说lo55_.,结婚");
    if (o_Input2) o_Input2->setText("的付费婚");
}

void CUnCode::OnClickBtn1() {
    if (!o_Input1) return;
    const std::string escaped = StringToUnicode(o_Input1->text());
    logInfo("StringToUnicode = {}", escaped);
    logInfo("UnicodeToString = {}", UnicodeToString(escaped));
}

void CUnCode::OnClickBtn2() {
    if (!o_Input1 || !o_Input2) return;
    // The GB2312 bytes are not text: the log shows them in hex.
    const std::string gb = UTF8ToGB2312(o_Input1->text());
    std::string hex;
    for (unsigned char c : gb) hex += fmt::format("{:02X}", c);
    // Decodes the bytes just made, so the log shows what survives the round trip.
    logInfo("GB2312ToUTF8 = {}", GB2312ToUTF8(gb));
    logInfo("UTF8ToGB2312 = {}", hex);
    logInfo("GetMD532 = {}", GetMD532(o_Input2->text()));
}

} // namespace pellomar
