// Lenient JSON nodes, as the app reads server replies and game data: a missing member is an empty node (distinct from
// null), numbers also read from text, an integer read from a float is truncated, and a flag is false only when it is
// missing, empty or "false" (so the number 0 reads true). Members keep the order they came in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class JsonNode {
public:
    enum class Kind { Missing, Null, Bool, Number, Text, Array, Object };

    /// A missing node: what a lookup of an absent member or index gives.
    JsonNode() = default;
    JsonNode(std::nullptr_t) : kind_(Kind::Null) {}
    JsonNode(bool b) : kind_(Kind::Bool), bool_(b) {}
    JsonNode(int i) : JsonNode(static_cast<std::int64_t>(i)) {}
    JsonNode(std::int64_t i) : kind_(Kind::Number), number_(static_cast<double>(i)), integer_(i), integral_(true) {}
    JsonNode(double d) : kind_(Kind::Number), number_(d) {}
    JsonNode(float f) : JsonNode(static_cast<double>(f)) {}
    JsonNode(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}
    JsonNode(const char* s) : JsonNode(std::string(s)) {}
    JsonNode(std::string_view s) : JsonNode(std::string(s)) {}
    static JsonNode array();
    static JsonNode object();

    /// Parses text; anything that is not JSON gives a missing node (use `parseStrict` to be told why).
    static JsonNode parse(std::string_view text);
    /// Parses text; throws `ScriptError` with the place of the fault.
    static JsonNode parseStrict(std::string_view text);

    Kind kind() const { return kind_; }
    bool isMissing() const { return kind_ == Kind::Missing; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }
    /// Present: neither missing nor null.
    bool exists() const { return kind_ != Kind::Missing && kind_ != Kind::Null; }

    /// Members by key and items by index; absent ones are missing nodes.
    const JsonNode& operator[](std::string_view key) const;
    const JsonNode& operator[](std::size_t index) const;
    const JsonNode& operator[](int index) const { return (*this)[static_cast<std::size_t>(index < 0 ? -1 : index)]; }
    bool has(std::string_view key) const;
    /// Items of an array or members of an object; 0 for anything else.
    std::size_t size() const;
    const std::vector<std::string>& keys() const { return keys_; }
    const std::vector<JsonNode>& items() const { return items_; }

    /// Sets a member, keeping its place when it exists; turns a missing or null node into an object.
    JsonNode& set(std::string_view key, JsonNode value);
    /// Appends an item; turns a missing or null node into an array.
    JsonNode& add(JsonNode value);
    bool remove(std::string_view key);
    /// A member to fill in place; made (missing) when absent.
    JsonNode& member(std::string_view key);

    // Lenient readers.
    std::string asString() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    std::int64_t asLong() const;
    int asInt() const;
    bool asBool() const;

    /// JSON text; members in their order. Missing members are left out.
    std::string dump(bool pretty = false) const;

    friend bool operator==(const JsonNode& a, const JsonNode& b);

private:
    void write(std::string& out, bool pretty, int indent) const;

    Kind kind_ = Kind::Missing;
    bool bool_ = false;
    double number_ = 0;
    std::int64_t integer_ = 0;
    bool integral_ = false;
    std::string text_;
    std::vector<std::string> keys_; // objects: member names, beside `items_`
    std::vector<JsonNode> items_;
};

} // namespace pellomar
