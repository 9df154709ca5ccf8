// Stored settings: small values by key that survive restarts (user values, guides seen, tuner presets, switches).
// A settings file that cannot be read is set aside under another name, never overwritten, and the app starts with
// no settings. Secrets (tokens) live apart, in a file only the user can read, and are never logged.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class Settings {
public:
    /// Settings kept in a file; `ownerOnly` makes it readable by its owner alone (for secrets).
    explicit Settings(std::string path, bool ownerOnly = false);
    ~Settings();
    Settings(const Settings&) = delete;

    /// The app's settings and secrets, in the writable folder.
    static Settings& shared();
    static Settings& secrets();
    /// Reopens both from the current writable folder (after it was set at start-up).
    static void reopenShared();
    /// Told, on the thread that made the change, when a change could not be written (a full or read-only folder):
    /// the value holds for this run only, and the file keeps what it had.
    static void onWriteFailed(std::function<void(const std::string& path)> notice);

    bool has(std::string_view key) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    /// Each change is written through at once.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void remove(std::string_view key);
    void clear();

    std::vector<std::string> keys() const;
    const std::string& path() const;
    /// Where an unreadable file was moved, if one was.
    const std::optional<std::string>& setAside() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pellomar
