#pragma once
// Opens the native libraries of the app by name and resolves their entry points, each once per process.

#include <functional>
#include <stdexcept>
#include <string>

namespace pellomar {

/// A library or an entry point that could not be bound. Facades let it reach their callers.
class NativeBindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One native library, "ruvarozizi" standing for lib ruvarozizi.so. It is looked for in the folder named by
/// PELLOMAR_LIB_DIR, then in the lib folder beside the program's bin folder, then on the system's search path.
class NativeLibrary {
public:
    /// The library of that name, opened on first use; throws NativeBindingError when it cannot be opened.
    static NativeLibrary& named(const std::string& name);
    /// Whether the library of that name has been opened (by `named`), without opening it.
    static bool opened(const std::string& name);
    /// Maps the library of that name and every library it links into the process, without opening it for use:
    /// `whenOpened` work still waits for `named`, which then finds it all loaded and only binds it. It blocks for as
    /// long as the loading takes, so it is meant for a worker, ahead of a screen that will call the library. Once per
    /// process and name; a library that cannot be found is left to `named` to report.
    static void preload(const std::string& name);
    /// Runs `then` once the library of that name is open: at once when it is, else right after `named` first opens
    /// it, on that thread, before any other thread can use it. What a library needs from the app before its first
    /// call is handed over this way, so that a library nothing calls is never loaded.
    static void whenOpened(const std::string& name, std::function<void()> then);

    /// The address of an entry point; throws NativeBindingError when the library has none of that name.
    void* symbol(const char* entry) const;

    template <class F>
    F entry(const char* name) const {
        return reinterpret_cast<F>(symbol(name));
    }

    const std::string& name() const { return name_; }

private:
    NativeLibrary(std::string name, void* handle) : name_(std::move(name)), handle_(handle) {}

    std::string name_;
    void* handle_;
};

/// An entry point resolved on its first call: `static NativeEntry<int (*)(void**)> create{"ruvarozizi", "x_new"};`
template <class F>
class NativeEntry {
public:
    constexpr NativeEntry(const char* library, const char* name) : library_(library), name_(name) {}

    F get() {
        if (!fn_) fn_ = NativeLibrary::named(library_).entry<F>(name_);
        return fn_;
    }
    template <class... Args>
    auto operator()(Args&&... args) {
        return get()(std::forward<Args>(args)...);
    }

private:
    const char* library_;
    const char* name_;
    F fn_ = nullptr;
};

} // namespace pellomar
