/*
 * Turns JSON text into a tree of nodes, reads and edits that tree, and writes it back as text.
 * Parsing goes through nlohmann's ordered parser, and `convert` then copies its result recursively
 * into `JsonNode`, so the library's types stay inside this file. Objects hold their names in
 * `keys_` and their values in `items_` at the same index, and code that changes one vector must
 * change the other alike. Lookups that find nothing share one static missing node, which lets
 * chained lookups run on without checks between them. `dump` walks the tree through `write`.
 */
#include "platform/data/json.h"

#include "platform/base/fault.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace pellomar {

namespace {

constexpr int kMaxDepth = 512;

// One shared node behind failed lookups, so that they can return a reference that outlives the
// call.
const JsonNode& missing() {
    static const JsonNode node;
    return node;
}

using Ordered = nlohmann::ordered_json;

JsonNode convert(const Ordered& j, int depth) {
    // The root has depth 0, so a value 512 levels below it still converts and one at 513 throws.
    // This bounds the recursion on the call stack.
    if (depth > kMaxDepth) throw ScriptError("JSON nested too deeply");
    switch (j.type()) {
    case Ordered::value_t::null: return JsonNode(nullptr);
    case Ordered::value_t::boolean: return JsonNode(j.get<bool>());
    case Ordered::value_t::number_integer: return JsonNode(j.get<std::int64_t>());
    // The parser gives non-negative integers as unsigned, so a plain 5 arrives here too. What fits
    // a signed 64-bit integer stays exact; 18446744073709551615 does not fit and becomes a double
    // of about 1.8e19.
    case Ordered::value_t::number_unsigned: {
        const auto u = j.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return JsonNode(static_cast<std::int64_t>(u));
        return JsonNode(static_cast<double>(u));
    }
    case Ordered::value_t::number_float: return JsonNode(j.get<double>());
    case Ordered::value_t::string: return JsonNode(j.get<std::string>());
    case Ordered::value_t::array: {
        JsonNode a = JsonNode::array();
        for (auto& e : j) a.add(convert(e, depth + 1));
        return a;
    }
    case Ordered::value_t::object: {
        JsonNode o = JsonNode::object();
        for (auto& [k, v] : j.items()) o.set(k, convert(v, depth + 1));
        return o;
    }
    default: return JsonNode();
    }
}

/// The number a text holds, read as far as it goes ("12abc" is 12), or 0.
double numberFromText(const std::string& s) {
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    char* end = nullptr;
    const double d = std::strtod(begin, &end);
    // `end == begin` means that no number was found, as in "abc". The finite test also turns
    // "inf", "nan" and an overflowing "1e999" into 0.
    if (end == begin || !std::isfinite(d)) return 0;
    return d;
}

// Drops the fraction toward zero (-2.7 gives -2). Casting a double outside the range of the
// integer is undefined in C++, so values from 9.2e18 in size, just short of 2^63, go to the limits
// before the cast.
std::int64_t truncated(double d) {
    if (!std::isfinite(d)) return 0;
    if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

// JSON has no form for infinity or NaN, so they become null. Whole numbers below 1e15 in size are
// written as integers: 3.0 gives "3", while 2.5 takes the general format.
std::string numberText(double d) {
    if (!std::isfinite(d)) return "null";
    if (d == std::floor(d) && std::abs(d) < 1e15) return fmt::format("{}", static_cast<std::int64_t>(d));
    return fmt::format("{}", d);
}

void writeString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) out += fmt::format("\\u{:04x}", c);
            else out += static_cast<char>(c);
        }
    }
    out += '"';
}

} // namespace

JsonNode JsonNode::array() {
    JsonNode n;
    n.kind_ = Kind::Array;
    return n;
}

JsonNode JsonNode::object() {
    JsonNode n;
    n.kind_ = Kind::Object;
    return n;
}

JsonNode JsonNode::parse(std::string_view text) {
    try {
        // Catches the depth limit as well as bad syntax, since both arrive as `ScriptError`.
        return parseStrict(text);
    } catch (const ScriptError&) { return JsonNode(); }
}

JsonNode JsonNode::parseStrict(std::string_view text) {
    try {
        return convert(Ordered::parse(text.begin(), text.end()), 0);
    } catch (const nlohmann::json::exception& e) { throw ScriptError(fmt::format("not JSON: {}", e.what())); }
}

// Searches the names one by one, so the cost grows with the size of the object. The reference
// points into this node, and adding or removing members can invalidate it.
const JsonNode& JsonNode::operator[](std::string_view key) const {
    if (kind_ != Kind::Object) return missing();
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return items_[i];
    return missing();
}

// On an object the index counts members in their order and gives the value, whose name is
// `keys()[index]`.
const JsonNode& JsonNode::operator[](std::size_t index) const {
    if ((kind_ != Kind::Array && kind_ != Kind::Object) || index >= items_.size()) return missing();
    return items_[index];
}

// A null member counts as there. One made by `member` and not yet filled does not, although `size`
// counts it.
bool JsonNode::has(std::string_view key) const { return !(*this)[key].isMissing(); }

std::size_t JsonNode::size() const { return kind_ == Kind::Array || kind_ == Kind::Object ? items_.size() : 0; }

JsonNode& JsonNode::set(std::string_view key, JsonNode value) {
    member(key) = std::move(value);
    return *this;
}

// The returned reference lasts until the next new member, because growing `items_` may move the
// nodes. A new name and its empty node are appended together to keep the two vectors aligned.
JsonNode& JsonNode::member(std::string_view key) {
    if (kind_ == Kind::Missing || kind_ == Kind::Null) *this = object();
    if (kind_ != Kind::Object)
        throw ScriptError(fmt::format("cannot set member \"{}\" of a JSON value that is no object", key));
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return items_[i];
    keys_.emplace_back(key);
    items_.emplace_back();
    return items_.back();
}

JsonNode& JsonNode::add(JsonNode value) {
    if (kind_ == Kind::Missing || kind_ == Kind::Null) *this = array();
    if (kind_ != Kind::Array) throw ScriptError("cannot add an item to a JSON value that is no array");
    items_.push_back(std::move(value));
    return *this;
}

bool JsonNode::remove(std::string_view key) {
    if (kind_ != Kind::Object) return false;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) {
            // Both vectors lose the same index, so later names still stand beside their values and
            // the order holds.
            keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

std::string JsonNode::asString() const {
    switch (kind_) {
    case Kind::Text: return text_;
    // Integers are printed from `integer_`, not from the double, which cannot hold each whole
    // number above 2^53: 9007199254740993 keeps its last digit.
    case Kind::Number: return integral_ ? std::to_string(integer_) : numberText(number_);
    case Kind::Bool: return bool_ ? "true" : "false";
    // A record, a list or a null where text is due is no text: a reader shows nothing rather than raw JSON. Code
    // that wants a member's JSON text asks for `dump()`.
    case Kind::Null:
    case Kind::Array:
    case Kind::Object:
    case Kind::Missing: return "";
    }
    return "";
}

double JsonNode::asDouble() const {
    switch (kind_) {
    case Kind::Number: return integral_ ? static_cast<double>(integer_) : number_;
    case Kind::Text: return numberFromText(text_);
    case Kind::Bool: return bool_ ? 1 : 0;
    default: return 0;
    }
}

std::int64_t JsonNode::asLong() const {
    // Skips the double for the same reason. Text, flags and non-integral numbers go through
    // `asDouble` and are cut, so "12.9" gives 12.
    if (kind_ == Kind::Number && integral_) return integer_;
    return truncated(asDouble());
}

// Clamps rather than wraps: 3000000000 gives 2147483647.
int JsonNode::asInt() const {
    const std::int64_t v = asLong();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

bool JsonNode::asBool() const {
    switch (kind_) {
    case Kind::Missing:
    case Kind::Null: return false;
    case Kind::Bool: return bool_;
    case Kind::Text: return !text_.empty() && text_ != "false";
    // Numbers, arrays and objects land here, so an empty array is true as well.
    default: return true;
    }
}

void JsonNode::write(std::string& out, bool pretty, int indent) const {
    // Starts a new line with two spaces per level; in compact mode it does nothing, so the
    // branches below serve both layouts.
    const auto newline = [&](int level) {
        if (!pretty) return;
        out += '\n';
        out.append(static_cast<std::size_t>(level) * 2, ' ');
    };
    switch (kind_) {
    case Kind::Missing:
    // A missing item inside an array is written as null, which keeps the positions of the items
    // after it.
    case Kind::Null: out += "null"; return;
    case Kind::Bool: out += bool_ ? "true" : "false"; return;
    case Kind::Number: out += integral_ ? std::to_string(integer_) : numberText(number_); return;
    case Kind::Text: writeString(out, text_); return;
    case Kind::Array: {
        out += '[';
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (i) out += ',';
            newline(indent + 1);
            items_[i].write(out, pretty, indent + 1);
        }
        // Skipped for an empty array, which stays "[]" even when pretty.
        if (!items_.empty()) newline(indent);
        out += ']';
        return;
    }
    case Kind::Object: {
        out += '{';
        bool first = true;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            // Commas depend on `first` and not on the index, because the leading members may be
            // skipped. An object with nothing but missing members gives "{}".
            if (items_[i].isMissing()) continue;
            if (!first) out += ',';
            first = false;
            newline(indent + 1);
            writeString(out, keys_[i]);
            out += pretty ? ": " : ":";
            items_[i].write(out, pretty, indent + 1);
        }
        if (!first) newline(indent);
        out += '}';
        return;
    }
    }
}

std::string JsonNode::dump(bool pretty) const {
    std::string out;
    write(out, pretty, 0);
    return out;
}

bool operator==(const JsonNode& a, const JsonNode& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
    case JsonNode::Kind::Missing:
    case JsonNode::Kind::Null: return true;
    case JsonNode::Kind::Bool: return a.bool_ == b.bool_;
    // Integral and floating forms compare by value, so 1 equals 1.0.
    case JsonNode::Kind::Number: return a.asDouble() == b.asDouble();
    case JsonNode::Kind::Text: return a.text_ == b.text_;
    // Names are compared in order: {"a":1,"b":2} differs from {"b":2,"a":1}. For arrays `keys_` is
    // empty on both sides and the items decide.
    default: return a.keys_ == b.keys_ && a.items_ == b.items_;
    }
}

} // namespace pellomar
