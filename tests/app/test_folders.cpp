// Every test of this program writes its settings and files below a fresh temporary folder.
#include "platform/io/files.h"
#include "platform/io/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pellomar {
namespace {

class TemporaryFolders : public ::testing::Environment {
public:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("pellomar-app-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        setFolders({(root_ / "packaged").string(), (root_ / "data").string(), (root_ / "cache").string()});
        makeFolders(folders().packaged);
        makeFolders(folders().writable);
        Settings::reopenShared();
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

private:
    std::filesystem::path root_;
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new TemporaryFolders);

} // namespace
} // namespace pellomar
