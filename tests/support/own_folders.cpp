// Linked into every test, fuzzer and benchmark program: its data, cache, configuration and state folders lie below a fresh temporary folder
// of its own, removed when it ends, so that a test run by hand cannot touch the user's settings or sign-in either.
// The program's temporary folder (TMPDIR, `temp_directory_path`) lies below it too, so that what a test leaves there
// goes with it. Under ctest TMPDIR is the test's own folder in the build tree, and the program's folder lies there.
// It runs before any other static initialiser, since the app's folders are taken from these variables when first
// asked for, and its folder is removed after every other static object has gone.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace {

class OwnFolders {
public:
    OwnFolders() {
        const char* temporary = std::getenv("TMPDIR");
        const std::string base = temporary && *temporary ? temporary : "/tmp";
        std::error_code ec;
        std::filesystem::create_directories(base, ec);
        std::string pattern = base + "/pellomar-test-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        for (auto [variable, folder] : {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CACHE_HOME", "cache"},
                                        std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_STATE_HOME", "state"}})
            ::setenv(variable, (root_ + "/" + folder).c_str(), 1);
        const std::string own = root_ + "/tmp";
        std::filesystem::create_directories(own, ec);
        ::setenv("TMPDIR", own.c_str(), 1);
    }
    ~OwnFolders() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

private:
    std::string root_;
};

OwnFolders own __attribute__((init_priority(101)));

} // namespace
