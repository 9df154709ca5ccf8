#include "game_kit/score/file_util_piano.h"
#include "game_kit/score/zq_music_score_data.h"

#include "platform/io/files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pellomar {
namespace {

NoteRender note(int string, int fret, int ghost = 0) {
    NoteRender n;
    n.index = static_cast<std::uint8_t>(string);
    n.fret = static_cast<std::int8_t>(fret);
    n.isGhost = static_cast<std::uint8_t>(ghost);
    return n;
}

BeatRender beat(float time, std::vector<int> pitches, std::vector<NoteRender> notes, bool empty = false) {
    BeatRender b;
    b.beatTime = time;
    b.isEmpty = empty ? 1 : 0;
    b.length = static_cast<int>(pitches.size());
    b.pitchArr = Array<int>(std::move(pitches));
    b.noteRenderArr = Array<NoteRender>(std::move(notes));
    return b;
}

ZqMusicScoreData twoTracks() {
    TrackRender chords, melody;
    chords.totalWidth = 900;
    chords.beatRenderArr = Array<BeatRender>({beat(0, {60, 64, 67}, {note(5, 3, 1), note(4, 2), note(3, 0)}),
                                              beat(0.5f, {}, {}, true)});
    melody.beatRenderArr = Array<BeatRender>({beat(0, {72}, {note(1, 8)}), beat(1, {74}, {note(1, 10)})});
    ZqMusicScoreData score;
    score.trackRenderArr = Array<TrackRender>({chords, melody});
    return score;
}

TEST(ScoreDataTest, AChordGivesOneNoteEachWithTheFirstNotesGhostFlag) {
    ZqMusicScoreData score = twoTracks();
    auto& notes = score.GetNoteDataList(score.trackBeatDic()[0], true);
    ASSERT_EQ(notes.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(notes[k].beatTime, 0);
        EXPECT_EQ(notes[k].isGhost, 1);
    }
    EXPECT_EQ(notes[0].pitch, 60);
    EXPECT_EQ(notes[2].pitch, 67);
    EXPECT_EQ(notes[1].wireIndex, 4);
    EXPECT_EQ(notes[0].fretIndex, 3);
}

TEST(ScoreDataTest, ListsAreReusedAndRestsLeftOutWhenAsked) {
    ZqMusicScoreData score = twoTracks();
    auto& tracks = score.trackBeatDic();
    EXPECT_EQ(&tracks, &score.trackBeatDic()) << "the same map every read";
    ASSERT_EQ(tracks.size(), 2u);
    auto* first = &score.GetNoteDataList(tracks[0], false);
    auto* second = &score.GetNoteDataList(tracks[1], true);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->size(), 2u);
    EXPECT_EQ((*second)[1].pitch, 74);
    EXPECT_EQ(score.GetNotEmptyBeatRenderArr(tracks[0]).size(), 1u);

    ZqMusicScoreData rests;
    TrackRender silent;
    silent.beatRenderArr = Array<BeatRender>({beat(0, {}, {}, true), beat(1, {}, {}, true)});
    rests.trackRenderArr = Array<TrackRender>({silent});
    EXPECT_TRUE(rests.GetNotEmptyBeatRenderArr(rests.trackBeatDic()[0]).empty());
    EXPECT_TRUE(rests.GetNoteDataList(rests.trackBeatDic()[0], true).empty());
}

TEST(ScoreDataTest, ABeatWhoseCountOverrunsItsArraysReadsOnlyWhatIsThere) {
    ZqMusicScoreData score;
    BeatRender broken = beat(0, {60}, {note(1, 0)});
    broken.length = 4;
    EXPECT_EQ(score.GetNoteDataList(Array<BeatRender>({broken}), true).size(), 1u);
}

TEST(ScoreDataTest, TrackWidthIsZeroOutsideTheTracks) {
    ZqMusicScoreData score = twoTracks();
    EXPECT_EQ(score.GetTrackRenderWidth(0), 900);
    EXPECT_EQ(score.GetTrackRenderWidth(2), 0);
    EXPECT_EQ(score.GetTrackRenderWidth(-1), 0);
}

TEST(FileUtilPianoTest, LastSegmentsAndSafeSavePaths) {
    const Folders before = folders();
    const auto root = std::filesystem::temp_directory_path() / "pellomar-qvt-test";
    setFolders({before.packaged, root.string(), before.cache});
    EXPECT_EQ(FileUtil_Piano::getLastPath("http://x/a/b/song.qvt?x=1", true), "song.qvt");
    EXPECT_EQ(FileUtil_Piano::getLastPath("http://x/a/b/song.qvt", false), "");
    EXPECT_EQ(FileUtil_Piano::getLastPath("", true), "");
    const std::string saved = FileUtil_Piano::getQvtSavePath("http://x/a/b/song.qvt?x=1", false);
    EXPECT_NE(saved.find("/qvt/song.qvt"), std::string::npos) << saved;
    EXPECT_EQ(FileUtil_Piano::getQvtSavePath("http://x/a/..", false), "") << "no file outside the folder";
    EXPECT_EQ(FileUtil_Piano::getQvtSavePath("http://x/a/", false), "");
    EXPECT_TRUE(std::filesystem::is_directory(root / "qvt"));
    setFolders(before);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace pellomar
