#include "core/state/prefs.h"

#include <map>
#include <variant>

namespace pellomar::prefs {

namespace {
using Stored = std::variant<int, float, std::string>;
std::map<std::string, Stored, std::less<>>& plain() {
    static std::map<std::string, Stored, std::less<>> values;
    return values;
}
std::map<std::string, std::string, std::less<>>& secrets() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}
template <class T>
T read(std::string_view key, T fallback) {
    auto it = plain().find(key);
    if (it == plain().end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}
} // namespace

bool HasKey(std::string_view key) { return plain().find(key) != plain().end(); }
int GetInt(std::string_view key, int defaultValue) { return read<int>(key, defaultValue); }
void SetInt(std::string_view key, int value) { plain()[std::string(key)] = value; }
float GetFloat(std::string_view key, float defaultValue) { return read<float>(key, defaultValue); }
void SetFloat(std::string_view key, float value) { plain()[std::string(key)] = value; }
std::string GetString(std::string_view key, std::string_view defaultValue) {
    return read<std::string>(key, std::string(defaultValue));
}
void SetString(std::string_view key, std::string_view value) { plain()[std::string(key)] = std::string(value); }
void DeleteKey(std::string_view key) {
    if (auto it = plain().find(key); it != plain().end()) plain().erase(it);
}
void Save() {}

std::string GetSecret(std::string_view key) {
    auto it = secrets().find(key);
    return it == secrets().end() ? std::string() : it->second;
}
void SetSecret(std::string_view key, std::string_view value) { secrets()[std::string(key)] = std::string(value); }
void DeleteSecret(std::string_view key) {
    if (auto it = secrets().find(key); it != secrets().end()) secrets().erase(it);
}

void resetForTests() {
    plain().clear();
    secrets().clear();
}

} // namespace pellomar::prefs
