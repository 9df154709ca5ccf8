/*
 * Keeps settings as one JSON object in memory, read when a Settings is made and written back whole
 * after each change. Each instance has a mutex that is held through change and save, so files land
 * in the order of the changes. The shared and secret instances are opened on first use and kept
 * until reopenShared drops them. A failed save leaves the new value in memory and calls one
 * process-wide notice.
 */
#include "platform/io/settings.h"

#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/io/files.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <mutex>

namespace pellomar {

namespace {
std::mutex noticeMutex;
// A static inside a function is built on first use, so the notice can be set before this file's
// own globals are ready.
std::function<void(const std::string&)>& writeFailedNotice() {
    static std::function<void(const std::string&)> notice;
    return notice;
}
} // namespace

void Settings::onWriteFailed(std::function<void(const std::string& path)> notice) {
    std::lock_guard lock(noticeMutex);
    writeFailedNotice() = std::move(notice);
}

struct Settings::Impl {
    std::string path;
    bool ownerOnly = false;
    JsonNode values = JsonNode::object();
    std::optional<std::string> setAside;
    mutable std::mutex mutex;

    // A missing file leaves the empty object. Text that parses to something else than an object, a
    // plain array for instance, counts as unreadable too, and the file is moved to a name ending
    // in the time in milliseconds.
    void load() {
        std::optional<std::string> text = readTextFile(path);
        if (!text) return;
        JsonNode parsed = JsonNode::parse(*text);
        if (parsed.isObject()) {
            values = std::move(parsed);
            return;
        }
        const auto stamp =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        const std::string aside = path + ".unreadable-" + std::to_string(stamp);
        if (std::rename(path.c_str(), aside.c_str()) == 0) setAside = aside;
        logWarning("settings file {} could not be read; it was kept as {} and the app starts without it", path,
                   setAside.value_or("(not moved)"));
    }

    // Called with the instance's mutex held, so the notice run from here must not use the same
    // Settings: its getters would wait for that mutex for ever.
    void save() {
        const auto slash = path.rfind('/');
        if (slash != std::string::npos) makeFolders(path.substr(0, slash), ownerOnly ? 0700 : 0755);
        if (!writeFileAtomic(path, values.dump(true), ownerOnly ? 0600 : 0644)) {
            std::function<void(const std::string&)> notice;
            {
                std::lock_guard lock(noticeMutex);
                // Copied out so that noticeMutex is free during the call, and the notice may
                // itself call onWriteFailed.
                notice = writeFailedNotice();
            }
            if (notice) notice(path);
            return;
        }
        // The umask can take bits from the mode given at creation; chmod sets exactly 0600.
        if (ownerOnly) ::chmod(path.c_str(), 0600);
    }
};

Settings::Settings(std::string path, bool ownerOnly) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
    impl_->ownerOnly = ownerOnly;
    impl_->load();
}

Settings::~Settings() = default;

namespace {
std::unique_ptr<Settings>& sharedSlot() {
    static std::unique_ptr<Settings> s;
    return s;
}
std::unique_ptr<Settings>& secretSlot() {
    static std::unique_ptr<Settings> s;
    return s;
}
std::mutex sharedMutex;
} // namespace

// The path is taken from the writable folder at the first call only; a later setFolders has no
// effect here until reopenShared.
Settings& Settings::shared() {
    std::lock_guard lock(sharedMutex);
    auto& s = sharedSlot();
    if (!s) s = std::make_unique<Settings>(folders().writable + "/settings.json");
    return *s;
}

Settings& Settings::secrets() {
    std::lock_guard lock(sharedMutex);
    auto& s = secretSlot();
    if (!s) s = std::make_unique<Settings>(folders().writable + "/private/secrets.json", true);
    return *s;
}

// References handed out by shared() and secrets() end here, so callers must fetch them again; the
// next call reads the files anew.
void Settings::reopenShared() {
    std::lock_guard lock(sharedMutex);
    sharedSlot().reset();
    secretSlot().reset();
}

bool Settings::has(std::string_view key) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->values.has(key);
}

// The type must match as well as the key: a value stored as the text "5" gives the fallback, not
// 5.
int Settings::getInt(std::string_view key, int fallback) const {
    std::lock_guard lock(impl_->mutex);
    const JsonNode& n = impl_->values[key];
    return n.isNumber() ? n.asInt() : fallback;
}

float Settings::getFloat(std::string_view key, float fallback) const {
    std::lock_guard lock(impl_->mutex);
    const JsonNode& n = impl_->values[key];
    return n.isNumber() ? n.asFloat() : fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(impl_->mutex);
    const JsonNode& n = impl_->values[key];
    return n.isText() ? n.asString() : std::string(fallback);
}

void Settings::setInt(std::string_view key, int value) {
    std::lock_guard lock(impl_->mutex);
    impl_->values.set(key, value);
    impl_->save();
}

void Settings::setFloat(std::string_view key, float value) {
    std::lock_guard lock(impl_->mutex);
    // Widened to double, so 0.1f is kept as about 0.1000000015, the float's exact value, rather
    // than 0.1.
    impl_->values.set(key, static_cast<double>(value));
    impl_->save();
}

void Settings::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(impl_->mutex);
    impl_->values.set(key, std::string(value));
    impl_->save();
}

void Settings::remove(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    // Removing a key that is not there leaves the disk alone.
    if (impl_->values.remove(key)) impl_->save();
}

void Settings::clear() {
    std::lock_guard lock(impl_->mutex);
    impl_->values = JsonNode::object();
    impl_->save();
}

std::vector<std::string> Settings::keys() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->values.keys();
}

// Read without the mutex: the path and the set-aside name are set while the object is made and do
// not change afterwards.
const std::string& Settings::path() const { return impl_->path; }
const std::optional<std::string>& Settings::setAside() const { return impl_->setAside; }

} // namespace pellomar
