/*
 * Forwards each call to one of two stores, Settings::shared() for plain values and
 * Settings::secrets() for secrets. No copy is kept here, so each read asks the store again. The
 * stores are separate: HasKey() looks in the plain one and does not report a key set through
 * SetSecret().
 */
#include "core/state/prefs.h"

#include "platform/io/settings.h"

namespace pellomar::prefs {

// The engine's stored settings write every change through at once, so `Save` has nothing left to do.
bool HasKey(std::string_view key) { return Settings::shared().has(key); }
int GetInt(std::string_view key, int defaultValue) { return Settings::shared().getInt(key, defaultValue); }
void SetInt(std::string_view key, int value) { Settings::shared().setInt(key, value); }
float GetFloat(std::string_view key, float defaultValue) { return Settings::shared().getFloat(key, defaultValue); }
void SetFloat(std::string_view key, float value) { Settings::shared().setFloat(key, value); }
std::string GetString(std::string_view key, std::string_view defaultValue) {
    return Settings::shared().getString(key, defaultValue);
}
void SetString(std::string_view key, std::string_view value) { Settings::shared().setString(key, value); }
void DeleteKey(std::string_view key) { Settings::shared().remove(key); }
void Save() {}

// Takes no default, so callers that must tell a missing secret from an empty one cannot do so by
// passing a marker text.
std::string GetSecret(std::string_view key) { return Settings::secrets().getString(key); }
void SetSecret(std::string_view key, std::string_view value) { Settings::secrets().setString(key, value); }
void DeleteSecret(std::string_view key) { Settings::secrets().remove(key); }

void resetForTests() {
    Settings::shared().clear();
    Settings::secrets().clear();
}

} // namespace pellomar::prefs
