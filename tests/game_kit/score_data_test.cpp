/*
 * Checks the path from a score file to the flat note lists the games read, and the naming of
 * downloaded files. Hand-built tracks cover the list building, and a small two-part score written
 * to a temporary file covers parsing and layout. Beats hold parallel arrays of pitches and notes,
 * which are turned into one entry for each pitch. The note list is shared between calls on a
 * score, so a result must be read before the next one is requested.
 */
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
    // The count is taken before pitches is moved from on the next line; after the move its size
    // could no longer be relied on.
    b.length = static_cast<int>(pitches.size());
    b.pitchArr = Array<int>(std::move(pitches));
    b.noteRenderArr = Array<NoteRender>(std::move(notes));
    return b;
}

ZqMusicScoreData twoTracks() {
    TrackRender chords, melody;
    chords.totalWidth = 900;
    // Only the first note of the chord is a ghost, and the second beat is a rest, so the tests can
    // tell a flag taken from the first note from one read note by note, and see rests dropped.
    chords.beatRenderArr =
        Array<BeatRender>({beat(0, {60, 64, 67}, {note(5, 3, 1), note(4, 2), note(3, 0)}), beat(0.5f, {}, {}, true)});
    melody.beatRenderArr = Array<BeatRender>({beat(0, {72}, {note(1, 8)}), beat(1, {74}, {note(1, 10)})});
    ZqMusicScoreData score;
    score.trackRenderArr = Array<TrackRender>({chords, melody});
    return score;
}

TEST(ScoreDataTest, AChordGivesOneNoteEachWithTheFirstNotesGhostFlag) {
    ZqMusicScoreData score = twoTracks();
    auto& notes = score.GetNoteDataList(score.trackBeatDic()[0], true);
    ASSERT_EQ(notes.size(), 3u);
    // Pitch k is paired with note k of the beat: 64 belongs to string 4. The ghost flag is the
    // exception, coming from note 0 for the whole chord.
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
    // Both calls return the same list, refilled. The first pointer now shows the melody's two
    // notes, so a caller that needs both tracks at once has to copy.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->size(), 2u);
    EXPECT_EQ((*second)[1].pitch, 74);
    EXPECT_EQ(score.GetNotEmptyBeatRenderArr(tracks[0]).size(), 1u);

    ZqMusicScoreData rests;
    TrackRender silent;
    // A track of nothing but rests gives empty lists, not placeholder entries.
    silent.beatRenderArr = Array<BeatRender>({beat(0, {}, {}, true), beat(1, {}, {}, true)});
    rests.trackRenderArr = Array<TrackRender>({silent});
    EXPECT_TRUE(rests.GetNotEmptyBeatRenderArr(rests.trackBeatDic()[0]).empty());
    EXPECT_TRUE(rests.GetNoteDataList(rests.trackBeatDic()[0], true).empty());
}

TEST(ScoreDataTest, ABeatWhoseCountOverrunsItsArraysReadsOnlyWhatIsThere) {
    ZqMusicScoreData score;
    BeatRender broken = beat(0, {60}, {note(1, 0)});
    // The count claims four pitches while each array holds one, so reading has to stop at the
    // arrays' own size.
    broken.length = 4;
    EXPECT_EQ(score.GetNoteDataList(Array<BeatRender>({broken}), true).size(), 1u);
}

TEST(ScoreDataTest, TrackWidthIsZeroOutsideTheTracks) {
    ZqMusicScoreData score = twoTracks();
    EXPECT_EQ(score.GetTrackRenderWidth(0), 900);
    // With two tracks, 2 is the first index past the end; it and -1 give 0 instead of reading
    // outside the array.
    EXPECT_EQ(score.GetTrackRenderWidth(2), 0);
    EXPECT_EQ(score.GetTrackRenderWidth(-1), 0);
}

TEST(FileUtilPianoTest, LastSegmentsAndSafeSavePaths) {
    // The folders are global to the process. They are kept here and put back at the end, so later
    // tests do not write into a directory that has been removed. The checks in between are
    // EXPECTs, which do not return early, so the restoring lines still run after a failed one.
    const Folders before = folders();
    const auto root = std::filesystem::temp_directory_path() / "pellomar-qvt-test";
    setFolders({before.packaged, root.string(), before.cache});
    EXPECT_EQ(FileUtil_Piano::getLastPath("http://x/a/b/song.qvt?x=1", true), "song.qvt");
    EXPECT_EQ(FileUtil_Piano::getLastPath("http://x/a/b/song.qvt", false), "");
    EXPECT_EQ(FileUtil_Piano::getLastPath("", true), "");
    // The query is cut off before the name is used, so ?x=1 does not end up in the file name.
    const std::string saved = FileUtil_Piano::getQvtSavePath("http://x/a/b/song.qvt?x=1", false);
    EXPECT_NE(saved.find("/qvt/song.qvt"), std::string::npos) << saved;
    // A last segment of .. would name the parent of the qvt folder, and a URL ending in a slash
    // names no file; both give an empty path.
    EXPECT_EQ(FileUtil_Piano::getQvtSavePath("http://x/a/..", false), "") << "no file outside the folder";
    EXPECT_EQ(FileUtil_Piano::getQvtSavePath("http://x/a/", false), "");
    // Nothing in the test creates this directory, so asking for a save path must have done it.
    EXPECT_TRUE(std::filesystem::is_directory(root / "qvt"));
    setFolders(before);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace pellomar

#include "engines/score/qvt_parse.h"
#include "game_kit/score/game_midi_managers.h"

#include <fstream>

namespace pellomar {
namespace {

/// Two parts of one measure: a melody of three notes and a bass of one.
std::string twoParts() {
    // With 240 divisions to a quarter, a 4/4 measure holds 960. The melody fills it with 240 + 240
    // + 480 and the bass with a single 960, so both parts have the same length.
    auto part = [](const char* id, const std::string& notes) {
        return std::string("<part id=\"") + id +
               "\"><measure number=\"1\"><attributes><divisions>240</divisions>"
               "<time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef>"
               "</attributes>" +
               notes + "</measure></part>";
    };
    auto note = [](const char* step, int octave, int duration, const char* type) {
        return std::string("<note><pitch><step>") + step + "</step><octave>" + std::to_string(octave) +
               "</octave></pitch><duration>" + std::to_string(duration) + "</duration><voice>1</voice><type>" + type +
               "</type></note>";
    };
    return R"(<?xml version="1.0" encoding="UTF-8"?><score-partwise version="3.1"><work><work-title>Two</work-title></work>)"
           R"(<part-list><score-part id="P1"><part-name>A</part-name></score-part><score-part id="P2"><part-name>B</part-name></score-part></part-list>)" +
           part("P1", note("C", 5, 240, "quarter") + note("E", 5, 240, "quarter") + note("G", 5, 480, "half")) +
           part("P2", note("C", 3, 960, "whole")) + "</score-partwise>";
}

TEST(GameScoreTest, WithoutAnIndexArrayEveryTrackIsRendered) {
    const auto file = std::filesystem::temp_directory_path() / "pellomar-two-parts.qvt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the parser opens the file.
    std::ofstream(file) << twoParts();
    ZqMusicScoreData score =
        VDMiDiManager::Instance().GetMusicScoreRenderData(file.string(), 0, 110, 30, 1334, 750, 0, Array<int>());
    EXPECT_EQ(score.title, "Two");
    ASSERT_EQ(score.trackRenderArr.count(), 2);
    auto& tracks = score.trackBeatDic();
    // The melody has to be checked before the second track is requested below, because that call
    // refills the same list. C5 is pitch 72 and G5 is 79.
    auto& melody = score.GetNoteDataList(tracks[0], true);
    ASSERT_EQ(melody.size(), 3u);
    EXPECT_EQ(melody[0].pitch, 72);
    EXPECT_EQ(melody[2].pitch, 79);
    EXPECT_LT(melody[0].beatTime, melody[1].beatTime + 1);
    EXPECT_EQ(score.GetNoteDataList(tracks[1], true).size(), 1u) << "the second track is there too";
    EXPECT_GT(score.GetTrackRenderWidth(0), 0);

    // An index array limits rendering to the tracks it names, while an empty one means all of
    // them. Track 1 keeps its index here instead of moving to 0.
    ZqMusicScoreData only =
        VDMiDiManager::Instance().GetMusicScoreRenderData(file.string(), 0, 110, 30, 1334, 750, 0, Array<int>({1}));
    EXPECT_EQ(only.GetNoteDataList(only.trackBeatDic()[1], true).size(), 1u);
    EXPECT_TRUE(only.GetNoteDataList(only.trackBeatDic()[0], true).empty()) << "only the track asked for";
    VDMiDiManager::Instance().DestroyMidiPlayer();
    std::filesystem::remove(file);
}

} // namespace
} // namespace pellomar
