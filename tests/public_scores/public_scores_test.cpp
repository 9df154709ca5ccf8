// Scores written elsewhere (scores/, MIT licence, LICENSE beside them): each is read by the score library, drawn by
// the game layer of score practice and the showcase, by the staff node family, by the multi-track score and by the
// numbered score, and played to its end on the layers that play.
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/multitrack/multi_score_layer.h"
#include "notation/numbered/numbered_score_layer.h"
#include "notation/showcase/staff_notation_view.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace pellomar {
namespace {

// An aggregate of a file name and the expected count, so the table below can be plain braces. The
// name is relative to the scores directory; pathOf puts the directory in front.
struct PublicScore {
    const char* file;
    /// Tracks the library makes of it: one a staff of every part.
    int tracks;
};

// clang-format off
const PublicScore kScores[] = {
    {"01a-Pitches-Pitches.xml", 1},
    {"01c-Pitches-NoVoiceElement.xml", 1},
    {"01e-Pitches-EditorialCautionaryAccidentals.xml", 1},
    {"01f-Pitches-ParenthesizedMicrotoneAccidentals.xml", 1},
    {"01h-Pitches-TurkishPersian.musicxml", 1},
    {"02b-Rests-PitchedRests.xml", 1},
    {"02d-Rests-Multimeasure-TimeSignatures.xml", 1},
    {"03aa-Rhythm-Durations.xml", 1},
    {"03b-Rhythm-Backup.xml", 1},
    {"03d-Rhythm-DottedDurations-Factors.xml", 1},
    {"11a-TimeSignatures.xml", 1},
    {"11c-TimeSignatures-CompoundSimple.xml", 1},
    {"11e-TimeSignatures-CompoundMixed.xml", 1},
    {"11g-TimeSignatures-SingleNumber.xml", 1},
    {"12aa-Clefs_Pitch_Traditional.xml", 1},
    {"12ac-Clefs-TAB-Switch.xml", 1},
    {"12b-Clefs-NoKeyOrClef.xml", 1},
    {"13aa-KeySignatures-Extreme.xml", 1},
    {"13ac-KeySignatures-Octaves.xml", 1},
    {"13c-KeySignatures-NonTraditional.xml", 1},
    {"13e-KeySignatures-MidMeasure-Change.xml", 1},
    {"21a-Chord-Basic.xml", 1},
    {"21c-Chords-ThreeNotesDuration.xml", 1},
    {"21e-Chords-PickupMeasures.xml", 1},
    {"21g-Chords-Tremolos.musicxml", 1},
    {"22b-Staff-Notestyles.xml", 1},
    {"22d-Parenthesized-Noteheads.xml", 1},
    {"23b-Tuplets-Styles.xml", 1},
    {"23d-Tuplets-Nested.xml", 1},
    {"23f-Tuplets-DurationButNoBracket.xml", 2},
    {"24b-ChordAsGraceNote.xml", 1},
    {"24d-AfterGrace.xml", 1},
    {"24f-GraceNote-Slur.xml", 1},
    {"31c-MetronomeMarks.xml", 1},
    {"32aa-Notations2_Ornaments.xml", 1},
    {"32ac-Notations4.xml", 1},
    {"32ae-Notations6.musicxml", 1},
    {"32c-MultipleNotationChildren.xml", 1},
    {"32e-Fermatas.musicxml", 1},
    {"33b-Spanners-Tie.xml", 1},
    {"33d-Spanners-OctaveShifts.xml", 1},
    {"33f-Trill-EndingOnGraceNote.xml", 2},
    {"33h-Spanners-Glissando.xml", 1},
    {"41a-MultiParts-Partorder.xml", 4},
    {"41c-StaffGroups.xml", 30},
    {"41e-StaffGroups-InstrumentNames-Linebroken.xml", 1},
    {"41g-PartNoId.xml", 1},
    {"41i-PartNameDisplay-Override.xml", 2},
    {"42b-MultiVoice-MidMeasureClefChange.xml", 2},
    {"43b-MultiStaff-DifferentKeys.xml", 2},
    {"43d-MultiStaff-StaffChange.xml", 2},
    {"45a-SimpleRepeat.xml", 1},
    {"45c-RepeatMultipleTimes.xml", 1},
    {"45e-Repeats-Nested-Alternatives.xml", 1},
    {"45g-Repeats-NotEnded.xml", 1},
    {"46b-MidmeasureBarline.xml", 1},
    {"46d-PickupMeasure-ImplicitMeasures.xml", 1},
    {"46f-IncompleteMeasures.xml", 1},
    {"51b-Header-Quotes.xml", 1},
    {"51d-EmptyTitle.xml", 1},
    {"52b-Breaks.xml", 1},
    {"61b-MultipleLyrics.xml", 1},
    {"61d-Lyrics-Melisma.xml", 1},
    {"61f-Lyrics-GracedNotes.xml", 1},
    {"61h-Lyrics-BeamsMelismata.xml", 1},
    {"61j-Lyrics-Elisions.xml", 1},
    {"71a-Chordnames.xml", 1},
    {"71d-ChordsFrets-Multistaff.xml", 2},
    {"71f-AllChordTypes.xml", 1},
    {"72a-TransposingInstruments.xml", 3},
    {"72c-TransposingInstruments-Change.xml", 1},
    {"73a-Percussion.xml", 3},
    {"75a-AccordionRegistrations.xml", 1},
    {"99a-Sibelius5-IgnoreBeaming.xml", 1},
    {"99c-Wavy-Lines-No-Numbers.xml", 1},
};
// clang-format on

std::string pathOf(const PublicScore& s) { return std::string(PELLOMAR_TEST_DIR) + "/scores/" + s.file; }

// GoogleTest builds a new fixture for every score, so each file gets its own world and none sees
// nodes left by another.
class PublicScores : public ::testing::TestWithParam<PublicScore> {
protected:
    // Members are constructed before this body runs, so the world already exists when the notation
    // layers are registered.
    PublicScores() { pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>(); }
    // The parser's data and the object pool are reached through static calls and outlive the
    // fixture, so they are emptied here or they would carry over into the next score. TearDown
    // runs before the members are destroyed, so the world is still alive while the pool is
    // cleared.
    void TearDown() override {
        QVTParse::qvt_freeQvtInfor();
        QVTParse::qvt_free();
        ObjectPool::getInstance().clear();
    }
    // The scene keeps the new root; the caller gets a reference that is valid until destroyNow.
    // Size is width, then height.
    Node& panel(const char* name, glm::vec2 size) {
        Node& root = world.scene().addRoot(name);
        root.add<RectTransform>().setSizeDelta(size);
        return root;
    }
    testing::TestWorld world;
};

TEST_P(PublicScores, AreReadDrawnAndPlayedToTheirEnd) {
    const std::string path = pathOf(GetParam());
    QvtConfig config(0);
    // The library is checked first and on its own: a wrong track count ends the test here, before
    // any layer is blamed for it.
    ASSERT_EQ(QVTParse::parse(path, &config).trackNum, GetParam().tracks);

    // Score practice and the showcase: the game notation layer, every track, one lead-in measure.
    {
        Node& root = panel("practice", {1242, 396});
        auto& layer = root.add<MusicalNotationGameLayer>();
        // This layer takes its UI settings before the score; the multi-track layer further down is
        // set up the other way round.
        layer.initUI(48, 16, 150, 1, false, 260);
        ASSERT_TRUE(layer.initData(path));
        ASSERT_GT(layer.transport().totalTime(), 0);
        layer.Play();
        // The clock runs one second past the end, so the layer must have stopped by itself and
        // must hold its play time exactly at the total, not beyond it.
        world.seconds(layer.transport().totalTime() + 1);
        EXPECT_FALSE(layer.isPlaying());
        EXPECT_FLOAT_EQ(layer.getPlayTime(), layer.transport().totalTime());
        // Each block removes its root before the next one starts, so only one kind of layer is
        // alive in the world at a time. The layer reference is dead from here on.
        destroyNow(root);
    }
    // The showcase's staff family: a still page that scrolls with the music.
    {
        Node& root = panel("page", {1242, 396});
        auto& view = root.add<StaffNotationView>();
        ASSERT_TRUE(view.load(path));
        // Loading can succeed without anything to show, so the drawn items are checked separately.
        EXPECT_GT(view.drawnItems(), 0);
        view.Play();
        // Nothing is asserted after playing: this stretch proves that scrolling to the end runs
        // through without a crash.
        world.seconds(view.render().totalTime + 1);
        destroyNow(root);
    }
    // Multi-track practice, the screen that is handed a score's path.
    {
        Node& root = panel("multi", {1334, 600});
        root.addChild("VerticalLayer").add<RectTransform>().stretch();
        auto& layer = root.add<MultiScoreLayer>();
        // One frame passes between adding the layer and giving it data, so its start-up work is
        // done first.
        world.frames(1);
        layer.initData(path, "", false, true, 0);
        layer.initUI(MultiScore::ShowMode::Vertical, MultiScore::ScoreType::MusicalNotation, -1, false, true);
        world.frames(3);
        // A counter rather than a flag, so an end announced twice fails just as one never
        // announced does. The callback holds it by reference, and the layer is destroyed before it
        // goes out of scope.
        int overs = 0;
        layer.onGameOverDelegate = [&overs] { ++overs; };
        layer.Play();
        world.seconds(layer.TotalTime() + 1);
        EXPECT_EQ(overs, 1);
        EXPECT_TRUE(layer.IsGameEnd());
        destroyNow(root);
    }
    // The numbered score of the same file.
    {
        Node& root = panel("numbered", {1334, 400});
        auto& layer = root.add<NumberedScoreLayer>();
        // Switched off before the first frame; this block only lays the score out and never plays
        // it.
        layer.enableMIDIPlay = false;
        world.frames(1);
        layer.initData(path, "");
        world.frames(1);
        // A positive length shows that the file was read and timed, as initData's result is not
        // looked at here.
        EXPECT_GT(layer.totalTime, 0);
        destroyNow(root);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique. "01a-Pitches-Pitches.xml" becomes "01a_Pitches_Pitches". Two files that differ only in
// extension or punctuation would get the same name and be refused.
std::string caseName(const ::testing::TestParamInfo<PublicScore>& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    // The cast matters: isalnum is undefined for negative values, which a plain char may hold for
    // bytes above 127.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Every table row becomes one test, named like
// Files/PublicScores.AreReadDrawnAndPlayedToTheirEnd/01a_Pitches_Pitches, so a single score can be
// run with a filter.
INSTANTIATE_TEST_SUITE_P(Files, PublicScores, ::testing::ValuesIn(kScores), caseName);

} // namespace
} // namespace pellomar
