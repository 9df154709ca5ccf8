/*
 * Turns the items of a JsonNode into typed vectors and wraps node lists into JSON text and back.
 * The integer, byte and string converters that return an optional report a missing node as
 * nullopt, while the others return a plain vector and cannot tell missing from empty. The
 * integer-based converters share integerView, and the nested ones reuse the flat ones row by row.
 */
#include "core/tools/json_util.h"

#include "platform/data/json.h"
#include "platform/io/files.h"

namespace pellomar::JSONUtil {

namespace {
bool missing(const JsonNode& node) { return !node.exists(); }
int integerView(const JsonNode& n) { return static_cast<int>(n.asLong()); }
} // namespace

// A relative name is joined to the packaged folder with a slash. The text is returned unparsed.
std::optional<std::string> LoadJsonFromFile(const std::string& fileName, bool absPath) {
    return readTextFile(absPath ? fileName : folders().packaged + "/" + fileName);
}

std::optional<std::vector<int>> ConvertIntArr(const JsonNode& node) {
    // Keeps an absent node apart from one that is present but has no items, which gives an empty
    // vector.
    if (missing(node)) return std::nullopt;
    std::vector<int> out;
    for (auto& item : node.items()) out.push_back(integerView(item));
    return out;
}

std::optional<std::vector<std::uint8_t>> ConvertByteArr(const JsonNode& node) {
    if (missing(node)) return std::nullopt;
    std::vector<std::uint8_t> out;
    // Only the low 8 bits are kept, so 300 becomes 44 and -1 becomes 255 instead of being
    // rejected.
    for (auto& item : node.items()) out.push_back(static_cast<std::uint8_t>(integerView(item) & 255));
    return out;
}

// Takes the low 8 bits like ConvertByteArr, then reads them as signed: 200 becomes -56.
std::vector<std::int8_t> ConvertSByteArr(const JsonNode& node) {
    std::vector<std::int8_t> out;
    for (auto& item : node.items())
        out.push_back(static_cast<std::int8_t>(static_cast<std::uint8_t>(integerView(item) & 255)));
    return out;
}

std::vector<float> ConvertFloatArr(const JsonNode& node) {
    std::vector<float> out;
    for (auto& item : node.items()) out.push_back(static_cast<float>(item.asDouble()));
    return out;
}

std::vector<double> ConvertDoubleArr(const JsonNode& node) {
    std::vector<double> out;
    for (auto& item : node.items()) out.push_back(item.asDouble());
    return out;
}

std::optional<std::vector<std::string>> ConvertStringArr(const JsonNode& node) {
    if (missing(node)) return std::nullopt;
    std::vector<std::string> out;
    for (auto& item : node.items()) out.push_back(item.asString());
    return out;
}

std::vector<std::vector<int>> ConvertIntArrArr(const JsonNode& node) {
    std::vector<std::vector<int>> out;
    // A row that converts to nothing is stored as an empty row, so row numbers still match the
    // positions in the JSON list.
    for (auto& item : node.items()) out.push_back(ConvertIntArr(item).value_or(std::vector<int>{}));
    return out;
}

std::vector<std::vector<std::string>> ConvertStringArrArr(const JsonNode& node) {
    std::vector<std::vector<std::string>> out;
    for (auto& item : node.items()) out.push_back(ConvertStringArr(item).value_or(std::vector<std::string>{}));
    return out;
}

namespace {
std::string wrapped(const char* member, const std::vector<JsonNode>& items, bool pretty) {
    JsonNode list = JsonNode::array();
    for (const JsonNode& item : items) list.add(item);
    JsonNode root = JsonNode::object();
    root.set(member, list);
    return root.dump(pretty);
}
} // namespace

std::string ToJson(const std::vector<JsonNode>& items, bool prettyPrint) { return wrapped("items", items, prettyPrint); }

// FromJson looks only under "items", so text written here cannot be read back through it.
std::string ToResJson(const std::vector<JsonNode>& items) { return wrapped("resources", items, false); }

std::vector<JsonNode> FromJson(std::string_view json) { return JsonNode::parse(json)["items"].items(); }

} // namespace pellomar::JSONUtil
