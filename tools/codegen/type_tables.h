// How each target language spells the base types: one table per language.
#pragma once

#include "codegen/type_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace pellomar::codegen {

/// The C type text of a field; `rawType` is the field type's cleaned full name (records are struct pointers).
std::string cTypeText(E_BaseType code, std::string_view rawType);

/// The C++ type text of a field; kinds the skeleton does not hold are comments.
std::string cppTypeText(E_BaseType code);

/// The Java type of a value of `type` (code `code`); `element` is the element's Java type for arrays.
std::string javaTypeText(E_BaseType code, const TypeInfo& type, std::string_view element, const TypeSystem& types);

/// The default value of a JavaScript prototype member, or none when the kind gets no member.
std::optional<std::string_view> jsDefaultValue(E_BaseType code);

/// The name of the binary reader's method for a value code (1, 3 to 11), or none for other codes.
std::optional<std::string_view> csReadMethod(E_BaseType code);

/// A type as C# source names it: the full name, with generic instances written with angle brackets.
std::string csTypeName(const TypeInfo& type);

bool isValueCode(E_BaseType code);

} // namespace pellomar::codegen
