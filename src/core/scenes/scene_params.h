// Launch parameters of a scene: "lessonId=5&mode=local" read into a dictionary.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pellomar {

using SceneParams = std::map<std::string, std::string>;

/// Reads name=value pairs joined by "&". A key is a run of word characters (letters of any script, digits,
/// underscore) directly before "=", so "lesson-id=5" gives the key "id"; a value runs to the next "&" and may hold
/// "=", "?", "/", ":" or spaces; nothing is decoded; a pair with an empty value is skipped. A key given twice makes
/// the whole text invalid: the answer is empty and `duplicate` names the key.
std::optional<SceneParams> parseSceneParams(std::string_view text, std::string* duplicate = nullptr);

} // namespace pellomar
