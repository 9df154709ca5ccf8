// The falling-note games in the game show's host, with scores written where the lesson folder keeps them and the
// clock run by frames.
#include "games/percussion/falling_note_game.h"

#include "games/percussion/falling_note_lane.h"
#include "support/game_in_show.h"

#include <string>
#include <vector>

namespace pellomar {
namespace {

/// A score of quarter notes and rests in 4/4 at 120, one part per list of notes ("r" a rest).
std::string score(const std::vector<std::vector<std::string>>& parts) {
    // A quarter lasts 0.5 s at this tempo, so four leading rests hold the first note back by 2 s.
    // A note is one letter and an octave, as in "E4"; there is no way to write a sharp or a flat.
    std::string list, body;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const std::string id = "P" + std::to_string(p + 1);
        list += "<score-part id=\"" + id + "\"><part-name>" + id + "</part-name></score-part>";
        body += "<part id=\"" + id +
                "\"><measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4"
                "</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
                "<direction><direction-type><metronome><beat-unit>quarter</beat-unit><per-minute>120</per-minute>"
                "</metronome></direction-type><sound tempo=\"120\"/></direction>";
        int beat = 0;
        for (const std::string& n : parts[p]) {
            // Opens a new measure before beats 4, 8 and so on, numbered 2, 3 and up. `beat > 0`
            // keeps the first measure from closing empty, and a last measure that is not full is
            // left short.
            if (beat > 0 && beat % 4 == 0)
                body += "</measure><measure number=\"" + std::to_string(beat / 4 + 1) + "\">";
            body += n == "r" ? "<note><rest/><duration>1</duration><type>quarter</type></note>"
                             : "<note><pitch><step>" + n.substr(0, 1) + "</step><octave>" + n.substr(1) +
                                   "</octave></pitch><duration>1</duration><type>quarter</type></note>";
            ++beat;
        }
        body += "</measure></part>";
    }
    return "<?xml version=\"1.0\"?><score-partwise version=\"3.1\"><part-list>" + list + "</part-list>" + body +
           "</score-partwise>";
}

class FallingNoteGameTest : public testing::GameInShow {
protected:
    FallingNoteGameTest() : GameInShow({18, 21, 81}, "FallingNoteGame") {}

    /// Hands a game its material with the score at `qvt`'s place in the lesson folder.
    FallingNoteGame& start(int type, const std::string& qvtText, const std::string& extra = "") {
        const std::string url = "http://samples/percussion-" + std::to_string(type) + ".qvt";
        placeLessonFile(url, qvtText);
        // `extra` goes in right behind the "qvt" value, inside the same object, so it has to begin
        // with a comma.
        const std::string data = R"({"game_type":)" + std::to_string(type) +
                                 R"(,"game_data":[{"game_id":1,"material_data":[{"qvt":")" + url + R"(")" + extra +
                                 "}]}]}";
        return *handOver<FallingNoteGame>(type, data, LittleGameMode::MiniGame, testing::Heard::NumbersAndRecords);
    }
};

TEST_F(FallingNoteGameTest, APauseDuringTheCountDownHoldsTheStartUntilTheNextPlay) {
    for (int type : {21, 81}) {
        FallingNoteGame& game = start(type, score({{"r", "r", "r", "r", "E4", "G4", "C5", "E4"}}));
        LittleGameBase::BranchPlay(type);
        world.seconds(1);
        LittleGameBase::BranchPause(type);
        // Longer than the whole count of three, so a count-down still running would have started
        // the game by now.
        world.seconds(4);
        EXPECT_FALSE(game.playing()) << type << ": the count-down ran on through the pause";
        EXPECT_FLOAT_EQ(game.timer(), 0) << type;
        LittleGameBase::BranchPlay(type);
        // Had the count gone on from the second already spent, 2 s would have been enough to
        // start. Not playing after 2.5 s shows that it began again; 4.5 s is past the full count.
        world.seconds(2.5f);
        EXPECT_FALSE(game.playing()) << type << ": the count-down starts again from three";
        world.seconds(2);
        EXPECT_TRUE(game.playing()) << type;
    }
}

TEST_F(FallingNoteGameTest, BothHandsOfATwoPartScoreFallAndAreCountedTogether) {
    FallingNoteGame& game =
        start(81, score({{"r", "r", "r", "r", "E5", "r", "E5", "r"}, {"r", "r", "r", "r", "r", "B4", "r", "B4", "B4"}}),
              R"(,"version":2)");
    ASSERT_EQ(game.noteLists().size(), 2u);
    // Two notes in the first part and three in the second; rests are not counted. The parts also
    // differ in length, 8 beats against 9.
    EXPECT_EQ(game.counts().notes, 5);
    LittleGameBase::BranchPlay(81);
    ASSERT_TRUE(world.until([&] { return !host.reports.empty(); }, 30));
    // Nothing caught: 0 of all five, a failed run with no negative misses.
    const testing::HostResult& r = host.reports.front();
    // This game reports a run with nothing caught as failed, while the rhythm drum in the last
    // test reports status 0 with the same score.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.score, 0);
    EXPECT_NE(r.json.find(R"("missNote":5)"), std::string::npos) << r.json;
}

TEST_F(FallingNoteGameTest, AScoreWithoutNotesIsLoggedAndNeverStarts) {
    FallingNoteGame& game = start(18, score({{"r", "r", "r", "r"}}));
    LittleGameBase::BranchPlay(18);
    // Time enough for a start to show, as this type begins within two frames when its score has
    // notes.
    world.seconds(3);
    EXPECT_FALSE(game.playing());
    EXPECT_TRUE(host.reports.empty()) << "no run, no invented score";
}

TEST_F(FallingNoteGameTest, TheRhythmDrumPlaysWithoutItsMusicAndReportsItsCounts) {
    // No "bgMusic": the balls fall all the same.
    FallingNoteGame& game = start(18, score({{"r", "r", "r", "r", "E4", "G4", "B4", "G5"}}));
    LittleGameBase::BranchPlay(18);
    // Two frames are enough because type 18 starts without the count-down that types 21 and 81
    // have.
    world.frames(2);
    EXPECT_TRUE(game.playing());
    // The four rests keep the lanes empty at this point, so the press is the one wrong beat in the
    // report.
    game.LaneDown(2); // nothing in the lane yet
    ASSERT_TRUE(world.until([&] { return !host.reports.empty(); }, 30));
    const testing::HostResult& r = host.reports.front();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.score, 0);
    // Compares text, so the keys must keep this spelling and stand side by side in this order.
    EXPECT_NE(r.json.find(R"("total_beat":4,"corrent_beat":0,"wrong_beat":1)"), std::string::npos) << r.json;
}

} // namespace
} // namespace pellomar
