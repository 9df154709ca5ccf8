// Loose conversions of configuration values, and text escapes: \uXXXX sequences, GB2312 and MD5 texts.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/ui/controls/input_field.h"

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace pellomar {

class CUtilConvert {
public:
    static constexpr std::string_view tag = "C_UtilConvert";

    /// `value` converted to `desiredType`: texts to numbers and flags, narrowing of whole numbers, rounding of
    /// floats, colours, vectors and rotations. None for none; none with an error entry when no rule fits. A text
    /// that is no number of the type throws std::invalid_argument.
    static std::any S_ConvertValue(const std::any& value, std::type_index desiredType);
    template <class T>
    static T S_ToValue(const std::any& value) {
        if (!value.has_value()) return T{};
        if (value.type() == typeid(T)) return std::any_cast<T>(value);
        try {
            std::any converted = S_ConvertValue(value, typeid(T));
            if (converted.type() == typeid(T)) return std::any_cast<T>(converted);
        } catch (const std::exception&) {}
        logDefault(value.type().name(), typeid(T).name());
        return T{};
    }
    /// val + 0.5, truncated toward zero.
    static int32_t S_Round(float val) { return static_cast<int32_t>(val + 0.5f); }

private:
    static void logDefault(const char* from, const char* to);
};

/// Text escapes, code pages and digests; as a component it is a small check screen: two fields and two buttons that
/// log each conversion of the fields' texts.
class CUnCode : public Behaviour {
public:
    Ref<InputField> o_Input1, o_Input2;
    /// Logs the first field escaped, and the escape read back.
    void OnClickBtn1();
    /// Logs the first field through GB2312 and back, and the digest of the second.
    void OnClickBtn2();

    /// Characters above 127 as "\u" and four upper-case hex digits of their UTF-16 code.
    static std::string StringToUnicode(std::string_view inputText);
    /// Every character as "\u" and four hex digits.
    static std::string StringToUnicode00(std::string_view inputText);
    /// The reverse; throws std::invalid_argument for "\u" followed by no hex digits.
    static std::string UnicodeToString(std::string_view srcText);
    /// GB2312 bytes to UTF-8 text, and back; characters GB2312 lacks become "?".
    static std::string GB2312ToUTF8(std::string_view gb2312Bytes);
    static std::string UTF8ToGB2312(std::string_view srcText);
    /// MD5 of the UTF-8 bytes as 32 upper-case hex digits.
    static std::string GetMD532(std::string_view content);

protected:
    void onFirstFrame() override;
};

} // namespace pellomar
