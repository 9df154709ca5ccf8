/*
 * Writes, removes and reads small files through WriteBehind in a fresh temporary folder, and
 * compares its immediate answers with what the disk holds later. The disk is looked at only after
 * a point that promises landing: wait(), a whenLanded notice or the writer's destruction. The
 * queue belongs to the fixture and the writer to the test body, so the writer is gone before the
 * queue it was given.
 */
#include "platform/io/write_behind.h"

#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace pellomar;

namespace {

namespace fs = std::filesystem;

class WriteBehindTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogEcho(false);
        std::string pattern = (fs::temp_directory_path() / "pellomar-writes-XXXXXX").string();
        // mkdtemp fills in the six X characters in place, so it needs a writable string of our
        // own.
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(int i) const { return dir + "/r" + std::to_string(i); }

    std::string dir;
    MainQueue queue;
};

TEST_F(WriteBehindTest, EachPathLandsWithWhatWasAskedLastAndReadsSeeItAtOnce) {
    WriteBehind writes(queue);
    // Many turns on few paths, so that some are asked for again while their earlier turn waits or lands.
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 4; ++i) {
            const std::string text = std::to_string(round) + "/" + std::to_string(i);
            writes.write(file(i), text);
            ASSERT_EQ(writes.read(file(i)), text);
            // Round 0 removes paths 0 and 3, round 1 path 2, round 2 path 1, so writes and
            // removals of one path keep following each other.
            if ((round + i) % 3 == 0) {
                writes.remove(file(i));
                ASSERT_FALSE(writes.read(file(i)));
            }
        }
    }
    writes.wait();
    EXPECT_EQ(writes.pending(), 0);
    // Round 199: (199 + i) % 3 == 0 for i == 2 only.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        if (i == 2) EXPECT_FALSE(fs::exists(file(i)));
        else EXPECT_EQ(readTextFile(file(i)), "199/" + std::to_string(i));
    }
    // Nothing of the writes' own temporary files is left beside them.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 3);
}

TEST_F(WriteBehindTest, ALandingNoticeComesOnTheMainThreadAfterWhatWasAskedBeforeIt) {
    WriteBehind writes(queue);
    for (int i = 0; i < 20; ++i) writes.write(file(i), "kept " + std::to_string(i));
    writes.remove(file(3));
    int seen = -1;
    bool told = false;
    const auto mainThread = std::this_thread::get_id();
    // The files are counted inside the notice, so 19 (20 written, one removed) means that the
    // earlier work was on disk when it ran.
    writes.whenLanded(detached([&] {
        told = std::this_thread::get_id() == mainThread;
        seen = 0;
        for (int i = 0; i < 20; ++i) seen += fs::exists(file(i)) ? 1 : 0;
    }));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (seen < 0 && std::chrono::steady_clock::now() < until) {
        queue.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(seen, 19);
    EXPECT_EQ(writes.pending(), 0);
}

TEST_F(WriteBehindTest, AClosingWriterLandsEverythingAskedFirst) {
    {
        // No wait() here: the end of this scope is all that makes the files land.
        WriteBehind writes(queue);
        for (int i = 0; i < 50; ++i) writes.write(file(i), std::to_string(i));
        writes.remove(file(7));
    }
    for (int i = 0; i < 50; ++i) {
        if (i == 7) EXPECT_FALSE(fs::exists(file(i)));
        else EXPECT_EQ(readTextFile(file(i)), std::to_string(i)) << i;
    }
}

TEST_F(WriteBehindTest, AWriteThatCannotLandLeavesTheWriterWorking) {
    WriteBehind writes(queue);
    // The parent folders do not exist, and the failed write must not leave them behind.
    writes.write(dir + "/no/such/folder/r", "lost");
    writes.write(file(1), "kept");
    writes.wait();
    EXPECT_FALSE(fs::exists(dir + "/no"));
    EXPECT_EQ(readTextFile(file(1)), "kept");
    EXPECT_EQ(writes.pending(), 0);
}

} // namespace
