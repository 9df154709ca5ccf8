/*
 * Writes small scores to temporary files, has the shared QVTManager parse them as a list, and
 * checks the pitches in both the plain tree and the native result. The manager is one instance for
 * all tests, so each ends with FreeQVT. Entries must keep their native result through later
 * renders and through that call.
 */
#include "engines/score/qvt_manager.h"

#include "engines/native/ruvarozizi.h"
#include "tune_text.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace pellomar {
namespace {

// The same name overwrites the earlier file, so tests that reuse a name must write it before
// parsing.
std::string writeScore(const std::string& name, const std::string& tune) {
    std::string path = ::testing::TempDir() + name;
    std::string xml = score::tuneToMusicXml(tune);
    FILE* f = std::fopen(path.c_str(), "w");
    std::fwrite(xml.data(), 1, xml.size(), f);
    std::fclose(f);
    return path;
}

// Nothing is checked on the way down: the pointer must not be null and the first beat must hold a
// note. Pitches are MIDI numbers, C4 being 60 and G4 67.
int firstPitch(void* native) {
    return static_cast<QVTParse_Internal::MusicScoreRender*>(native)->trackRenderArr[0].beatRenderArr[0].pitchArr[0];
}

TEST(QVTManager, EachEntryKeepsItsOwnNativeResult) {
    std::string a = writeScore("a.musicxml", "| C4/1 |"), b = writeScore("b.musicxml", "| G4/1 |");
    auto& list = QVTManager::Instance().ParseQVTFileList({a, b});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->musicScoreRender.trackRenderArr[0].beatRenderArr[0].pitchArr[0], 60);
    EXPECT_EQ(firstPitch(list[0]->musicScorePtr), 60) << "still valid after the second render";
    EXPECT_EQ(firstPitch(list[1]->musicScorePtr), 67);
    QVTManager::Instance().FreeQVT();
    EXPECT_EQ(firstPitch(list[1]->musicScorePtr), 67) << "and after the renderer is freed";
}

TEST(QVTManager, ASecondCallListsItsOwnScores) {
    std::string a = writeScore("a.musicxml", "| C4/1 |"), b = writeScore("b.musicxml", "| G4/1 |");
    QVTManager::Instance().ParseQVTFileList({a});
    auto& list = QVTManager::Instance().ParseQVTFileList({b});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(firstPitch(list[0]->musicScorePtr), 67);
    // An empty request also replaces the list, leaving none of the earlier entries.
    EXPECT_TRUE(QVTManager::Instance().ParseQVTFileList({}).empty());
    QVTManager::Instance().FreeQVT();
}

TEST(QVTManager, AFailedScoreStillGetsItsEntry) {
    // The entry is kept with a null pointer and a zero tree, so a caller must test musicScorePtr
    // before using it.
    auto& list = QVTManager::Instance().ParseQVTFileList({::testing::TempDir() + "missing.musicxml"});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->musicScorePtr, nullptr);
    EXPECT_EQ(list[0]->musicScoreRender.trackNum, 0);
    QVTManager::Instance().FreeQVT();
}

} // namespace
} // namespace pellomar
