/*
 * Checks how files left behind by interrupted writes are recognised and removed. The first test
 * judges bare names with isPartialFileName, and the second runs removePartialFiles over a real
 * folder tree, where files also count in pairs.
 */
#include "content/lessons/partial_files.h"

#include "platform/io/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// A partial name has something in front of ".tmp", ".part" or ".tmp-<number>-<number>". A lone
// ".tmp", a single number as in "notes.tmp-12" and an ending in mid-name as in "a.tmp.png" do not
// count. The ".temp" names are not partial by name alone.
TEST(PartialFiles, NamesOfWritesThatNeverEnded) {
    struct Case {
        const char* name;
        bool partial;
    } cases[] = {
        {"stage_frame.svg.tmp", true},
        {"outbox.json.tmp-4242-7", true},
        {"lesson.zip.tmp", true},
        {"stage_frame.svg", false},
        {".tmp", false},
        {"big.ab.temp", false},
        {"big.ab.temp.resume", false},
        {"notes.tmp-x-1", false},
        {"notes.tmp-12", false},
        {"tmp-files.txt", false},
        {"a.tmp.png", false},
        {"score.xml.part", true},
        {"take.mp4.tmp-77-0", true},
        {".part", false},
        {"part.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPartialFileName(c.name), c.partial) << c.name;
}

// A ".temp" file and its ".resume" record are kept if both exist, since the download can go on
// from them. Either one without the other is removed.
TEST(PartialFiles, AStartRemovesWhatAClosedRunWasWritingAndNothingElse) {
    const fs::path root = fs::temp_directory_path() / ("partial_files_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "lessons/stage");
    fs::create_directories(root / "outside");
    fs::create_directories(root / "lessons/VideoRecord");
    for (const char* file :
         {"lessons/stage/stage_frame.svg.tmp", "lessons/stage/material.json.tmp-99-3", "lessons/stage/stage_frame.svg",
          "lessons/big.ab.temp", "lessons/big.ab.temp.resume", "lessons/lone.ab.temp", "lessons/gone.ab.temp.resume",
          "lessons/stage/score.xml.part", "lessons/VideoRecord/take.mp4.tmp-77-0", "outside/x.tmp"})
        ASSERT_TRUE(writeFileAtomic((root / file).string(), "x"));
    // A link into another folder is not followed.
    fs::create_symlink(root / "outside", root / "lessons/link");
    // The six are two temporary files in stage, the unpacked score, the video take, lone.ab.temp
    // and gone.ab.temp.resume. The file behind the link is neither removed nor counted.
    EXPECT_EQ(removePartialFiles((root / "lessons").string()), 6);
    EXPECT_FALSE(fs::exists(root / "lessons/stage/stage_frame.svg.tmp"));
    EXPECT_FALSE(fs::exists(root / "lessons/stage/material.json.tmp-99-3"));
    EXPECT_FALSE(fs::exists(root / "lessons/stage/score.xml.part")) << "an entry being unpacked";
    EXPECT_FALSE(fs::exists(root / "lessons/VideoRecord/take.mp4.tmp-77-0")) << "a take being written";
    EXPECT_FALSE(fs::exists(root / "lessons/lone.ab.temp")) << "a part with nothing to go on from";
    EXPECT_FALSE(fs::exists(root / "lessons/gone.ab.temp.resume")) << "a record of a part that is gone";
    EXPECT_TRUE(fs::exists(root / "lessons/big.ab.temp") && fs::exists(root / "lessons/big.ab.temp.resume"))
        << "a part that can go on stays with its record";
    EXPECT_TRUE(fs::exists(root / "lessons/stage/stage_frame.svg"));
    EXPECT_TRUE(fs::exists(root / "outside/x.tmp"));
    // A folder that does not exist counts as nothing to remove and is no error.
    EXPECT_EQ(removePartialFiles((root / "missing").string()), 0);
    fs::remove_all(root);
}

} // namespace
} // namespace pellomar
