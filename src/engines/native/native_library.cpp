#include "engines/native/native_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace pellomar {
namespace {

std::filesystem::path programFolder() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    buffer[n] = '\0';
    return std::filesystem::path(buffer).parent_path();
}

void* openLibrary(const std::string& file, std::string& errors) {
    std::vector<std::filesystem::path> places;
    if (const char* dir = std::getenv("PELLOMAR_LIB_DIR"); dir && *dir)
        places.push_back(std::filesystem::path(dir) / file);
    if (auto bin = programFolder(); !bin.empty()) places.push_back(bin.parent_path() / "lib" / file);
    for (const auto& place : places) {
        if (!std::filesystem::exists(place)) continue;
        if (void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
        errors += dlerror();
        errors += "; ";
    }
    if (void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    errors += dlerror();
    return nullptr;
}

struct Libraries {
    // Recursive: what runs once a library is open may call into it, and other threads wait until that is done.
    std::recursive_mutex lock;
    std::map<std::string, std::unique_ptr<NativeLibrary>> opened;
    std::map<std::string, std::vector<std::function<void()>>> waiting;
    // Apart from `lock`: a preload must not hold up `named` for another library, nor `opened`.
    std::mutex preloadLock;
    std::set<std::string> preloaded;
};
Libraries& libraries() {
    static Libraries all;
    return all;
}

} // namespace

NativeLibrary& NativeLibrary::named(const std::string& name) {
    Libraries& all = libraries();
    std::lock_guard guard(all.lock);
    auto it = all.opened.find(name);
    if (it != all.opened.end()) return *it->second;
    std::string errors;
    void* handle = openLibrary("lib" + name + ".so", errors);
    if (!handle) throw NativeBindingError("cannot open native library " + name + ": " + errors);
    auto library = std::unique_ptr<NativeLibrary>(new NativeLibrary(name, handle));
    NativeLibrary& made = *all.opened.emplace(name, std::move(library)).first->second;
    if (auto waiting = all.waiting.extract(name))
        for (auto& then : waiting.mapped()) then();
    return made;
}

void NativeLibrary::preload(const std::string& name) {
    Libraries& all = libraries();
    {
        std::lock_guard guard(all.preloadLock);
        if (!all.preloaded.insert(name).second) return;
    }
    if (opened(name)) return;
    // The handle is never closed, as `named` never closes its own: what it mapped stays until `named` takes it.
    // The loader serialises this with a `named` of the same file on another thread, which then finds it mapped.
    std::string errors;
    openLibrary("lib" + name + ".so", errors);
}

bool NativeLibrary::opened(const std::string& name) {
    Libraries& all = libraries();
    std::lock_guard guard(all.lock);
    return all.opened.contains(name);
}

void NativeLibrary::whenOpened(const std::string& name, std::function<void()> then) {
    Libraries& all = libraries();
    std::unique_lock guard(all.lock);
    if (!all.opened.contains(name)) {
        all.waiting[name].push_back(std::move(then));
        return;
    }
    then();
}

void* NativeLibrary::symbol(const char* entry) const {
    dlerror();
    void* address = dlsym(handle_, entry);
    if (!address) throw NativeBindingError("native library " + name_ + " has no entry " + entry);
    return address;
}

} // namespace pellomar
