// A test program whose tests write settings and files does so below a fresh temporary folder of its own:
//     const auto* environment = ::testing::AddGlobalTestEnvironment(new pellomar::testing::TemporaryFolders("core"));
#pragma once

#include "platform/io/files.h"
#include "platform/io/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace pellomar::testing {

class TemporaryFolders : public ::testing::Environment {
public:
    explicit TemporaryFolders(std::string program) : program_(std::move(program)) {}

    void SetUp() override {
        root_ =
            std::filesystem::temp_directory_path() / ("pellomar-" + program_ + "-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        setFolders({(root_ / "packaged").string(), (root_ / "data").string(), (root_ / "cache").string()});
        makeFolders(folders().packaged);
        makeFolders(folders().writable);
        Settings::reopenShared();
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

private:
    std::string program_;
    std::filesystem::path root_;
};

} // namespace pellomar::testing
