/*
 * Looks up described types by name or C++ type, and reads, writes and calls their members through
 * names known only at run time. The registry owns each description and indexes it twice, while a
 * description links to its base, so member lookups climb that chain. Setting, getting and calling
 * all start with such a lookup and turn a missing name into a `ScriptError`. A type has to be
 * created in the registry before either `find` can return it.
 */
#include "platform/script/type.h"

#include <fmt/core.h>

namespace pellomar {

Color Codec<Color>::from(const Value& v) {
    if (v.kind() == Value::Kind::Text) {
        Color c;
        if (!Color::parse(v.asText(), c)) throw ScriptError("not a colour: " + v.asText());
        return c;
    }
    // A list may be short: {1, 0.5} sets r and g and leaves b and a as `Color` constructs them.
    // Entries past the fourth are ignored.
    const ValueList& l = v.asList();
    Color c;
    float* parts[] = {&c.r, &c.g, &c.b, &c.a};
    for (std::size_t i = 0; i < 4 && i < l.size(); ++i) *parts[i] = static_cast<float>(l[i].asNumber());
    return c;
}

// The type's own fields are searched before its base's, so a redeclared name hides the inherited
// one.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}
const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}
const StaticInfo* TypeInfo::staticMember(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& s : t->statics)
            if (s.name == n) return &s;
    return nullptr;
}
// Compares addresses, not names, so both sides must be the registered descriptions; a type counts
// as being itself.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

void TypeInfo::set(Object& self, std::string_view fieldName, const Value& value) const {
    const FieldInfo* f = field(fieldName);
    if (!f) throw ScriptError(fmt::format("{} has no field \"{}\"", name, fieldName));
    try {
        // A codec's error doesn't know its field, so the place is put in front: "T.tint: not a
        // colour: mauve". The name is that of the type asked, even when a base declares the field.
        f->set(self, value);
    } catch (const ScriptError& e) { throw ScriptError(fmt::format("{}.{}: {}", name, fieldName, e.what())); }
}

Value TypeInfo::get(const Object& self, std::string_view fieldName) const {
    const FieldInfo* f = field(fieldName);
    if (!f) throw ScriptError(fmt::format("{} has no field \"{}\"", name, fieldName));
    return f->get(self);
}

Value TypeInfo::call(Object& self, std::string_view methodName, std::span<const Value> args) const {
    const MethodInfo* m = method(methodName);
    if (!m) throw ScriptError(fmt::format("{} has no method \"{}\"", name, methodName));
    // Only a surplus is refused here; a shorter list goes on to the method's own `call`.
    if (static_cast<int>(args.size()) > m->arity)
        throw ScriptError(fmt::format("{}.{} takes {} arguments, not {}", name, methodName, m->arity, args.size()));
    try {
        return m->call(self, args);
    } catch (const ScriptError& e) { throw ScriptError(fmt::format("{}.{}: {}", name, methodName, e.what())); }
}

Registry& Registry::global() {
    static Registry r;
    return r;
}

TypeInfo& Registry::create(std::string name, std::type_index type) {
    if (byName_.count(name)) throw ScriptError("type described twice: " + name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = type;
    // Taken before the move below empties `info`. The object sits on the heap, so this address
    // stays valid as `types_` grows.
    TypeInfo& ref = *info;
    types_.push_back(std::move(info));
    byName_[std::move(name)] = &ref;
    byType_.emplace(type, &ref);
    return ref;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}
const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void Registry::addEnum(std::string name, std::vector<std::pair<std::string, std::int64_t>> values) {
    // Only other enums are compared, so an enum may share a type's name.
    for (auto& e : enums_)
        if (e.first == name) throw ScriptError("enum described twice: " + name);
    enums_.emplace_back(std::move(name), std::move(values));
}
const std::vector<std::pair<std::string, std::int64_t>>* Registry::findEnum(std::string_view name) const {
    for (auto& e : enums_)
        if (e.first == name) return &e.second;
    return nullptr;
}

std::vector<const TypeInfo*> Registry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

} // namespace pellomar
