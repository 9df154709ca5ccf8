#include "engines/native/native_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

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

} // namespace

NativeLibrary& NativeLibrary::named(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<NativeLibrary>> opened;
    std::lock_guard guard(lock);
    auto it = opened.find(name);
    if (it != opened.end()) return *it->second;
    std::string errors;
    void* handle = openLibrary("lib" + name + ".so", errors);
    if (!handle) throw NativeBindingError("cannot open native library " + name + ": " + errors);
    auto library = std::unique_ptr<NativeLibrary>(new NativeLibrary(name, handle));
    return *opened.emplace(name, std::move(library)).first->second;
}

void* NativeLibrary::symbol(const char* entry) const {
    dlerror();
    void* address = dlsym(handle_, entry);
    if (!address) throw NativeBindingError("native library " + name_ + " has no entry " + entry);
    return address;
}

} // namespace pellomar
