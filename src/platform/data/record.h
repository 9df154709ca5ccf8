// Records to and from JSON, field by field in the order they are declared:
//
//   struct Lesson {
//       int id = 0;
//       std::string title;
//       std::vector<int> parts;
//       static void record(RecordFields<Lesson>& f) { f("id", &Lesson::id)("title", &Lesson::title)("parts",
//       &Lesson::parts); }
//   };
//   Lesson l = fromJsonText<Lesson>(text);   // lenient: absent fields keep their defaults
//   std::string text = toJson(l).dump();
#pragma once

#include "platform/data/json.h"

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace pellomar {

// Declared without a body, so a field type that has no specialization below fails to compile. The
// second parameter is the slot for the `enable_if` conditions.
template <class T, class = void>
struct JsonCodec;

// Lets one `record` function serve both directions: each call names a field, and the pointers that
// are set decide whether it is read or written. Returning `*this` allows the chained calls.
template <class T>
class RecordFields {
public:
    RecordFields(const JsonNode* in, T* target, JsonNode* out, const T* source)
        : in_(in), target_(target), out_(out), source_(source) {}

    template <class F>
    RecordFields& operator()(const char* name, F T::*member) {
        if (in_ && target_) {
            const JsonNode& n = (*in_)[name];
            // Only an absent member keeps the default. A null one reaches the codec, so an int
            // field with default 5 becomes 0 on null.
            if (!n.isMissing()) target_->*member = JsonCodec<F>::read(n);
        }
        if (out_ && source_) out_->set(name, JsonCodec<F>::write(source_->*member));
        return *this;
    }

private:
    // Borrowed, not owned; the codec for records passes the pair for one direction and null for
    // the other.
    const JsonNode* in_;
    T* target_;
    JsonNode* out_;
    const T* source_;
};

// Holds for a type whose `record` can be called with its own `RecordFields`, which selects the
// last codec below.
template <class T>
concept IsRecord = requires(RecordFields<T>& f) {
    T::record(f);
};

// Reads through the 64-bit reader, so wide fields keep their digits. `bool` is left out because it
// follows the rules of `asBool`, not those of numbers.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static T read(const JsonNode& n) { return static_cast<T>(n.asLong()); }
    static JsonNode write(T v) { return JsonNode(static_cast<std::int64_t>(v)); }
};
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static T read(const JsonNode& n) { return static_cast<T>(n.asDouble()); }
    static JsonNode write(T v) { return JsonNode(static_cast<double>(v)); }
};
template <>
struct JsonCodec<bool> {
    static bool read(const JsonNode& n) { return n.asBool(); }
    static JsonNode write(bool v) { return JsonNode(v); }
};
// Enums travel as their numbers, so renumbering the enumerators changes what stored JSON means. A
// number without an enumerator is kept as it is.
template <class E>
struct JsonCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E read(const JsonNode& n) { return static_cast<E>(n.asLong()); }
    static JsonNode write(E v) { return JsonNode(static_cast<std::int64_t>(v)); }
};
template <>
struct JsonCodec<std::string> {
    static std::string read(const JsonNode& n) { return n.isNull() ? std::string() : n.asString(); }
    static JsonNode write(const std::string& v) { return JsonNode(v); }
};
// Keeps a subtree as raw JSON. A missing node is set as missing too, and `dump` then leaves the
// member out.
template <>
struct JsonCodec<JsonNode> {
    static JsonNode read(const JsonNode& n) { return n; }
    static JsonNode write(const JsonNode& v) { return v; }
};
template <class T>
struct JsonCodec<std::vector<T>> {
    static std::vector<T> read(const JsonNode& n) {
        std::vector<T> out;
        // A single value is not wrapped into a list; anything but an array gives an empty one.
        if (!n.isArray()) return out;
        out.reserve(n.size());
        // Null items still take a place: [1,null,3] read as ints gives 1, 0, 3.
        for (auto& item : n.items()) out.push_back(JsonCodec<T>::read(item));
        return out;
    }
    static JsonNode write(const std::vector<T>& v) {
        JsonNode a = JsonNode::array();
        for (auto& e : v) a.add(JsonCodec<T>::write(e));
        return a;
    }
};
template <class T>
struct JsonCodec<std::map<std::string, T>> {
    static std::map<std::string, T> read(const JsonNode& n) {
        std::map<std::string, T> out;
        if (!n.isObject()) return out;
        // Names and values are paired by index. The map sorts by name, so the order of the JSON
        // members is not kept.
        for (std::size_t i = 0; i < n.size(); ++i) out[n.keys()[i]] = JsonCodec<T>::read(n.items()[i]);
        return out;
    }
    static JsonNode write(const std::map<std::string, T>& v) {
        JsonNode o = JsonNode::object();
        for (auto& [k, e] : v) o.set(k, JsonCodec<T>::write(e));
        return o;
    }
};
template <class T>
struct JsonCodec<std::optional<T>> {
    static std::optional<T> read(const JsonNode& n) {
        // Null and absent both read as no value. Writing gives null, so the member stays visible
        // in the output and reads back as empty.
        if (!n.exists()) return std::nullopt;
        return JsonCodec<T>::read(n);
    }
    static JsonNode write(const std::optional<T>& v) { return v ? JsonCodec<T>::write(*v) : JsonNode(nullptr); }
};
template <IsRecord T>
struct JsonCodec<T> {
    static T read(const JsonNode& n) {
        // Starts from the type's own defaults, so `T` must be default-constructible. On a node
        // that is no object each lookup is missing and the defaults stay.
        T out{};
        RecordFields<T> f(&n, &out, nullptr, nullptr);
        T::record(f);
        return out;
    }
    static JsonNode write(const T& v) {
        JsonNode o = JsonNode::object();
        RecordFields<T> f(nullptr, nullptr, &o, &v);
        T::record(f);
        return o;
    }
};

template <class T>
T fromJson(const JsonNode& node) {
    return JsonCodec<T>::read(node);
}
/// From JSON text; text that is not JSON gives a default record.
template <class T>
T fromJsonText(std::string_view text) {
    // Failed parsing gives a missing node, which the codec of `T` reads: a record keeps its
    // defaults, a vector comes out empty.
    return JsonCodec<T>::read(JsonNode::parse(text));
}
template <class T>
JsonNode toJson(const T& value) {
    return JsonCodec<T>::write(value);
}

} // namespace pellomar
