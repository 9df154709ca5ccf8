// Typed arrays out of JSON nodes, and JSON text files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class JsonNode;

namespace JSONUtil {
/// The text of a packaged file (or of `fileName` itself when `absPath`); nothing when there is no file.
std::optional<std::string> LoadJsonFromFile(const std::string& fileName, bool absPath = false);
/// Each element's integer view (its number, or the number its text holds, truncated; 0 otherwise). Nothing for a
/// missing node.
std::optional<std::vector<int>> ConvertIntArr(const JsonNode& node);
std::optional<std::vector<std::uint8_t>> ConvertByteArr(const JsonNode& node);
std::vector<std::int8_t> ConvertSByteArr(const JsonNode& node);
std::vector<float> ConvertFloatArr(const JsonNode& node);
std::vector<double> ConvertDoubleArr(const JsonNode& node);
std::optional<std::vector<std::string>> ConvertStringArr(const JsonNode& node);
std::vector<std::vector<int>> ConvertIntArrArr(const JsonNode& node);
std::vector<std::vector<std::string>> ConvertStringArrArr(const JsonNode& node);
/// A list as the object {"items": [...]}, compact or indented; `ToResJson` names the member "resources".
std::string ToJson(const std::vector<JsonNode>& items, bool prettyPrint = false);
std::string ToResJson(const std::vector<JsonNode>& items);
/// The list of such an object's "items"; empty for any other text.
std::vector<JsonNode> FromJson(std::string_view json);
} // namespace JSONUtil

} // namespace pellomar
