#include "content/lessons/partial_files.h"

#include "platform/io/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

TEST(PartialFiles, NamesOfWritesThatNeverEnded) {
    struct Case {
        const char* name;
        bool partial;
    } cases[] = {
        {"stage_frame.svg.tmp", true},    {"outbox.json.tmp-4242-7", true}, {"lesson.zip.tmp", true},
        {"stage_frame.svg", false},       {".tmp", false},                  {"big.ab.temp", false},
        {"big.ab.temp.resume", false},    {"notes.tmp-x-1", false},         {"notes.tmp-12", false},
        {"tmp-files.txt", false},         {"a.tmp.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPartialFileName(c.name), c.partial) << c.name;
}

TEST(PartialFiles, AStartRemovesWhatAClosedRunWasWritingAndNothingElse) {
    const fs::path root = fs::temp_directory_path() / ("partial_files_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "lessons/stage");
    fs::create_directories(root / "outside");
    for (const char* file : {"lessons/stage/stage_frame.svg.tmp", "lessons/stage/material.json.tmp-99-3",
                             "lessons/stage/stage_frame.svg", "big.ab.temp", "big.ab.temp.resume", "outside/x.tmp"})
        ASSERT_TRUE(writeFileAtomic((root / file).string(), "x"));
    // A link into another folder is not followed.
    fs::create_symlink(root / "outside", root / "lessons/link");
    EXPECT_EQ(removePartialFiles((root / "lessons").string()), 2);
    EXPECT_FALSE(fs::exists(root / "lessons/stage/stage_frame.svg.tmp"));
    EXPECT_FALSE(fs::exists(root / "lessons/stage/material.json.tmp-99-3"));
    EXPECT_TRUE(fs::exists(root / "lessons/stage/stage_frame.svg"));
    EXPECT_TRUE(fs::exists(root / "outside/x.tmp"));
    EXPECT_EQ(removePartialFiles((root / "missing").string()), 0);
    fs::remove_all(root);
}

} // namespace
} // namespace pellomar
