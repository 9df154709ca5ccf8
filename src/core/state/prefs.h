// The stored settings the app core keeps (user, instrument, switches), and the protected store for secrets.
// Missing ints read as 0 and missing texts as the empty text unless a default is given.
#pragma once

#include <string>
#include <string_view>

namespace pellomar::prefs {

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int defaultValue = 0);
void SetInt(std::string_view key, int value);
float GetFloat(std::string_view key, float defaultValue = 0);
void SetFloat(std::string_view key, float value);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
/// Writes the settings to disk.
void Save();

/// Secrets (the session token) live apart from the plain settings, readable by this user only.
std::string GetSecret(std::string_view key);
void SetSecret(std::string_view key, std::string_view value);
void DeleteSecret(std::string_view key);

/// Forgets everything held in memory, for a fresh run in tests.
void resetForTests();

} // namespace pellomar::prefs
