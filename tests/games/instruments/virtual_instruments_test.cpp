// The virtual instruments: their rules, the models of all fourteen, and the manager that loads a model from its
// archive once, keeps the previous one when an archive cannot be had, and counts the play time down.
#include "app/wiring/app_start.h"
#include "game_kit/piano/piano_script.h"
#include "games/instruments/virtual/cycle_timer.h"
#include "games/instruments/virtual/instruments.h"
#include "games/instruments/virtual/musical_rules.h"
#include "games/instruments/virtual/virtual_musical.h"
#include "pellomar_dirs.h"
#include "platform/archive/zip.h"
#include "platform/io/files.h"
#include "platform/physics/physics3d.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/model_archive.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/window/systems.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace pellomar::KBTMusical {
namespace {

namespace fs = std::filesystem;

TEST(MusicalRules, TheModelTypeNamesTheKindAndAnyOtherTextIsThePiano) {
    // Blanks around the text and its letter case are ignored before the lookup, but spelling is
    // not forgiven: basson is the spelling the lookup knows.
    const std::vector<std::pair<std::string, EMusicalType>> cases{
        {" Violin ", EMusicalType::Violin}, {"XYLOPHONE", EMusicalType::Xylophone},
        {"basson", EMusicalType::Basson},   {"banjo", EMusicalType::Piano},
        {"", EMusicalType::Piano},          {"\tharp\n", EMusicalType::Harp}};
    for (auto& [text, type] : cases) EXPECT_EQ(musicalTypeOf(text), type) << text;
    EXPECT_STREQ(musicalName(EMusicalType::Violoncello), "Violoncello");
    // A number outside the enum gets the same fallback as an unknown text, so the name can be used
    // in a path or message without a check.
    EXPECT_STREQ(musicalName(static_cast<EMusicalType>(40)), "Piano");
}

TEST(MusicalRules, FourteenKindsArePlayableEachInItsFamily) {
    EXPECT_EQ(instrumentRows().size(), 14u);
    // These kinds exist in the enum but have no row, so a caller of instrumentRow has to expect
    // null for them. The checks below dereference the row directly because those kinds must have
    // one.
    for (EMusicalType none : {EMusicalType::Viola, EMusicalType::Oboe, EMusicalType::Violoncello, EMusicalType::Tuba,
                              EMusicalType::Horn, EMusicalType::Basson, EMusicalType::Maraca, EMusicalType::Timbrel})
        EXPECT_EQ(instrumentRow(none), nullptr) << musicalName(none);
    EXPECT_EQ(instrumentRow(EMusicalType::Harp)->family, MusicalFamily::Hold);
    EXPECT_EQ(instrumentRow(EMusicalType::Ukulele)->bank, 1);
    EXPECT_EQ(instrumentRow(EMusicalType::Guitar)->volumeTrack, 1);
    EXPECT_FALSE(instrumentRow(EMusicalType::Djembe)->volumeTrack);
}

TEST(MusicalRules, ANoteInstrumentsPartPlaysByItsPlaceAmongItsSiblings) {
    // The second argument is the part's index among its siblings, so moving a part in a model
    // changes the note it plays.
    EXPECT_EQ(notePitch(*instrumentRow(EMusicalType::Guitar), 3), 66);
    EXPECT_EQ(notePitch(*instrumentRow(EMusicalType::Triangle), 2), 86);
    EXPECT_EQ(notePitch(*instrumentRow(EMusicalType::Djembe), 1), 90);
}

TEST(MusicalRules, ThePianoWidensItsViewOnlyOnAScreenNarrowerThanTheDesign) {
    // At the design width of 1334 a 1920 x 1200 screen would be 1334 * 1200 / 1920 = 833.75 high,
    // taken as 834 and divided by the design height of 750. Wider screens keep a factor of 1, and
    // so does a width of 0, which must not be divided by.
    EXPECT_FLOAT_EQ(pianoFieldOfViewFactor(1920, 1200), 834.0f / 750);
    EXPECT_FLOAT_EQ(pianoFieldOfViewFactor(2340, 1080), 1);
    EXPECT_FLOAT_EQ(pianoFieldOfViewFactor(1334, 750), 1);
    EXPECT_FLOAT_EQ(pianoFieldOfViewFactor(0, 750), 1);
}

TEST(MusicalRules, TheCountDownShowsWholeSecondsLeft) {
    EXPECT_EQ(countDownText(30), "30s");
    EXPECT_EQ(countDownText(secondsLeft(30, 1)), "29s");
    EXPECT_EQ(countDownText(4.6f), "4s");
    EXPECT_EQ(countDownText(-1), "0s");
}

TEST(MusicalRules, ADraggedPartStaysInItsBoxAndTheSlideReadsItsPlace) {
    // The box is the size laid around the centre: x runs from -0.75 - 0.25 = -1 to -0.75 + 0.25 =
    // -0.5. A size of 0 on y leaves a single allowed height, so the clamp below pulls y from 5 to
    // 0.125.
    const DragBox box = dragBox({0.5f, 0, 0.25f}, {-0.75f, 0.125f, 0});
    EXPECT_EQ(box.min, glm::vec3(-1, 0.125f, -0.125f));
    EXPECT_EQ(box.max, glm::vec3(-0.5f, 0.125f, 0.125f));
    EXPECT_EQ(clampInto(box, {0, 5, -3}), glm::vec3(-0.5f, 0.125f, -0.125f));
    // The slide is measured back from the box's right end over the given length: at -0.75 it is
    // (-0.5 + 0.75) / 0.5 = 0.5. A length of 0 gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(slideValue(box, 0.5f, -1), 1);
    EXPECT_FLOAT_EQ(slideValue(box, 0.5f, -0.5f), 0);
    EXPECT_FLOAT_EQ(slideValue(box, 0.5f, -0.75f), 0.5f);
    EXPECT_FLOAT_EQ(slideValue(box, 0, -0.75f), 0);
}

TEST(CycleTimer, AOneShotEndsOnceAndARepeatingOneCountsItsCyclesWhileNotPaused) {
    CycleTimer once;
    once.start(1, false);
    EXPECT_EQ(once.advance(0.6f), 0);
    // The two steps add up to 1.2 of 1 second. The end is reported by the call that crosses it,
    // and after that the timer is inactive, so further time yields 0.
    EXPECT_EQ(once.advance(0.6f), 1);
    EXPECT_FALSE(once.isActive());
    EXPECT_EQ(once.advance(5), 0);

    CycleTimer loop;
    loop.start(2, true);
    // One long step may finish several cycles: 4.5 seconds hold two of 2 seconds, and the
    // remaining 0.5 is carried into the next one. Callers must use the returned count, not treat
    // it as yes or no.
    EXPECT_EQ(loop.advance(4.5f), 2);
    EXPECT_EQ(loop.completedCycles(), 2);
    EXPECT_NEAR(loop.elapsed(), 0.5f, 1e-5f);
    loop.pause();
    EXPECT_TRUE(loop.isPaused());
    EXPECT_EQ(loop.advance(10), 0);
    EXPECT_NEAR(loop.elapsed(), 0.5f, 1e-5f);
    loop.resume();
    // The carried 0.5 plus 1.5 reaches exactly 2, and reaching the length is enough to complete a
    // cycle.
    EXPECT_EQ(loop.advance(1.5f), 1);
    loop.clear();
    EXPECT_FALSE(loop.isActive());
    EXPECT_EQ(loop.completedCycles(), 0);
}

// Gives each test a running world and a folder of its own. The manager and its archive buffers are
// reached through static members that outlive a test, so the destructor has to tear them down or
// the next test would start with models already loaded.
class VirtualTest : public ::testing::Test {
protected:
    VirtualTest() {
        pellomar::testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        // The registry is global to the process while the fixture is built anew for each test, so
        // the types are registered on the first pass only.
        if (!Registry::global().find("VirtualMusical")) app::registerAllTypes(Registry::global());
        // The process id keeps test runs going on at the same time out of each other's archives.
        dir = fs::temp_directory_path() / ("pellomar-virtual-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        world.frames(1);
    }
    ~VirtualTest() override {
        // The manager goes first and a frame is run after it, while world still exists, since
        // members are destroyed only after this body. Not every test makes a manager, hence the
        // null check.
        if (VirtualMusical* m = VirtualMusical::live()) destroy(m->node());
        world.frames(1);
        VirtualMusical::dictABCreateBuffer.clear();
        VirtualMusical::dictABRequestBuffer.clear();
        fs::remove_all(dir);
    }
    // Reads the model's script as raw text, to be packed into an archive. A file that cannot be
    // opened gives an empty string, not an error here.
    static std::string model(const std::string& name) {
        std::ifstream in(std::string(PELLOMAR_SOURCE_DIR) + "/assets/" + VirtualMusical::kModelFolder + name + ".lua");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// An archive of the model as the game's template reads them: scrambled with its key.
    std::string archive(const std::string& file, const std::string& first, const std::string& text) {
        const fs::path path = dir / file;
        auto w = ZipWriter::create(path.string());
        std::vector<std::byte> b(text.size());
        std::memcpy(b.data(), text.data(), text.size());
        w->add(first, std::move(b), 0);
        // The archive has to be closed before its bytes are read back below, otherwise the zip on
        // disk is incomplete.
        EXPECT_TRUE(w->close());
        auto bytes = readFile(path.string());
        // The scrambling is done in place with the manager's own key, so the manager can undo it
        // when it loads the file.
        scrambleBytes(*bytes, VirtualMusical::Instance().encryptInfo.key);
        // Opening for output truncates the plain zip, and the temporary stream is flushed and
        // closed at the end of this statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        return path.string();
    }
    static std::string score() { return std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/virtual-piano/twinkle.qvt"; }
    // Runs the world until a manager exists and has stopped loading. A failed load ends loading as
    // well, so this says nothing about success, and tests look at m_curMusical afterwards.
    bool settle() {
        return world.until([] { return VirtualMusical::live() && !VirtualMusical::live()->loading(); });
    }

    // Declared before systems, whose initialiser uses world.engine(): members are built in this
    // order and destroyed in reverse.
    pellomar::testing::TestWorld world;
    VisibleSystems systems{world.engine()};
    fs::path dir;
};

TEST_F(VirtualTest, EveryModelCarriesItsInstrumentAndItsPlayedPartsCanBeTouched) {
    for (const InstrumentRow& row : instrumentRows()) {
        const std::string name = musicalName(row.type);
        Node& made =
            TemplateLibrary::global().get(std::string(VirtualMusical::kModelFolder) + name + ".lua").instantiate();
        auto* instrument = made.get<Instrument>();
        ASSERT_TRUE(instrument) << name;
        EXPECT_EQ(instrument->row().type, row.type) << name;
        for (auto& key : instrument->Keys) {
            ASSERT_TRUE(key) << name;
            EXPECT_TRUE(key->get<BoxCollider>()) << name << "/" << key->name();
            // The shift binds tighter than the and, so this tests the mask's bit for the key's
            // layer: with layer 8 and a mask of 256, 256 >> 8 is 1 and the key can be hit.
            EXPECT_TRUE(instrument->layerMask >> key->layer() & 1u) << name << "/" << key->name();
        }
        // A hold instrument sounds while one of its keys is held, so without keys it could not be
        // played. The harp is exempt from this check.
        if (row.family == MusicalFamily::Hold && row.type != EMusicalType::Harp)
            EXPECT_FALSE(instrument->Keys.empty()) << name;
        destroy(made);
    }
    world.frames(1);
}

TEST_F(VirtualTest, ThePianosKeysAreNamedByPitchAndListedInPitchOrder) {
    Node& piano = TemplateLibrary::global().get(std::string(VirtualMusical::kModelFolder) + "Piano.lua").instantiate();
    auto* keyboard = piano.getInChildren<PianoScript>();
    ASSERT_TRUE(keyboard);
    std::vector<int> pitches;
    // Node names are the pitches themselves, and std::stoi throws on a name that does not start
    // with a number, which fails the test too.
    for (auto& key : keyboard->listKeys) pitches.push_back(std::stoi(key->name()));
    EXPECT_EQ(pitches.size(), 20u);
    // Together with the size, the two ends and names that differ, sorted order means each pitch
    // from 60 to 79 is there once: 79 - 60 + 1 = 20.
    EXPECT_TRUE(std::is_sorted(pitches.begin(), pitches.end()));
    EXPECT_EQ(pitches.front(), 60);
    EXPECT_EQ(pitches.back(), 79);
    destroy(piano);
}

TEST_F(VirtualTest, AnArchiveLoadsOnceAndAFailedOneIsTriedAgainKeepingThePreviousModel) {
    VirtualMusical& manager = VirtualMusical::Instance();
    const std::string piano = archive("piano.ab", "Piano.lua", model("Piano"));
    // The load runs over later frames, so nothing may be read from the manager until settle has
    // returned true.
    manager.SetMusical(EMusicalType::Piano, piano, score(), "");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(manager.m_curMusical);
    EXPECT_EQ(manager.m_curMusical->node().name(), "Piano(Clone)");
    EXPECT_EQ(manager.listMusicalBuffer.size(), 1u);

    // The guitar's archive is not there yet: the piano stays, and nothing is kept of the failure.
    const std::string guitarFile = (dir / "guitar.ab").string();
    manager.SetMusical(EMusicalType::Guitar, guitarFile, score(), "");
    ASSERT_TRUE(settle());
    EXPECT_EQ(manager.m_curMusical->node().name(), "Piano(Clone)");
    // A failure must leave no entry under the guitar, since an entry would stand in for the
    // archive and block a later try.
    EXPECT_FALSE(VirtualMusical::dictABCreateBuffer.count(EMusicalType::Guitar));
    // A first file that is no model keeps the piano too.
    manager.SetMusical(EMusicalType::Guitar, archive("guitar.ab", "cover.png", "PNG"), score(), "");
    ASSERT_TRUE(settle());
    EXPECT_EQ(manager.m_curMusical->node().name(), "Piano(Clone)");
    // Once fetched, the next selection loads it.
    VirtualMusical::dictABCreateBuffer.erase(EMusicalType::Guitar);
    // The same path now holds a real model. Guitar was erased from the buffer just above, so
    // nothing stored under it from the picture archive can answer the next selection.
    archive("guitar.ab", "Guitar.lua", model("Guitar"));
    manager.SetMusical(EMusicalType::Guitar, guitarFile, score(), "");
    ASSERT_TRUE(settle());
    EXPECT_EQ(manager.m_curMusical->node().name(), "Guitar(Clone)");

    // The piano again comes from the buffer, not from its archive.
    fs::remove(piano);
    manager.SetMusical(EMusicalType::Piano, piano, score(), "");
    ASSERT_TRUE(settle());
    EXPECT_EQ(manager.m_curMusical->node().name(), "Piano(Clone)");
    // One entry per model made: the two failed guitar tries added none, and the second piano
    // selection, whose file is gone, reused the first entry.
    EXPECT_EQ(manager.listMusicalBuffer.size(), 2u);
}

TEST_F(VirtualTest, TheCountDownRunsOnlyWhilePlayedAndReportsOnceWhenTimeIsUp) {
    VirtualMusical& manager = VirtualMusical::Instance();
    // The label is found by its place in the tree, so these names and their nesting matter.
    // canvasTip has to be set before SetCountDownInfo, which writes the first text at once.
    Node& tip = manager.node().addChild("CanvasTip");
    Node& label = tip.addChild("PanelCountDownTimer").addChild("Text");
    auto& text = label.add<Text>();
    manager.canvasTip = &tip;
    int reports = 0;
    // The counter is captured by reference, so it has to stay alive while the world runs. Status 0
    // and an empty json are what a plain end of time reports.
    manager.SetCountDownInfo(5, detached([&reports](int status, int, int, int, int, int, std::string json) {
                                 ++reports;
                                 EXPECT_EQ(status, 0);
                                 EXPECT_EQ(json, "");
                             }));
    EXPECT_EQ(text.text(), "5s");
    world.seconds(2);
    EXPECT_EQ(text.text(), "5s") << "nothing runs before play";
    manager.Play();
    world.seconds(1.05f);
    // The label steps down once for each whole second played: after 1.05 seconds it is 5 - 1 = 4,
    // and not 3.95 cut to 3.
    EXPECT_EQ(text.text(), "4s");
    manager.Pause();
    world.seconds(10);
    EXPECT_EQ(text.text(), "4s");
    EXPECT_EQ(reports, 0);
    manager.Play();
    // Played time is now 1.05 + 3.5 = 4.55 of 5 seconds; the 10 paused ones do not count. The next
    // 0.6 takes it to 5.15 and past the end.
    world.seconds(3.5f);
    EXPECT_EQ(reports, 0);
    world.seconds(0.6f);
    EXPECT_EQ(reports, 1);
    world.seconds(5);
    EXPECT_EQ(reports, 1);
}

TEST_F(VirtualTest, AHeldInstrumentGoesOnWhereItStoppedAndStartsAgainAfterTheEnd) {
    VirtualMusical& manager = VirtualMusical::Instance();
    // This form of SetMusical is given no files, so the score for the kind has to be in the table
    // before the call.
    VirtualMusical::dictMusicalTypeQVTFileName[EMusicalType::Saxophone] = score();
    Musical* played = manager.SetMusical(EMusicalType::Saxophone);
    auto* sax = dynamic_cast<HoldInstrument*>(played);
    ASSERT_TRUE(sax);
    world.frames(2);
    ASSERT_FALSE(sax->Keys.empty());
    Node* key = sax->Keys.front().get();
    TouchFinger finger;
    const float length = sax->musicScoreRender.totalTime;
    // The tune has to be clearly longer than the first hold of 2 seconds, or that hold would
    // already wrap and the positions below would mean nothing.
    ASSERT_GT(length, 10);

    sax->OnOplexFingerDown(key, finger);
    world.seconds(2);
    sax->OnOplexFingerUp(key, finger);
    // Time moves in frames, so positions are compared with a tolerance of 0.1 second.
    EXPECT_NEAR(sax->curBeatTime, 2, 0.1f);
    world.seconds(3);
    EXPECT_NEAR(sax->loop().elapsed(), 2, 0.1f) << "the loop waits while nothing is held";
    sax->OnOplexFingerDown(key, finger);
    EXPECT_NEAR(sax->curBeatTime, 2, 0.1f) << "held again, the tune goes on from where it stopped";
    // Held past the tune's end, it starts again from its beginning.
    world.seconds(length);
    EXPECT_EQ(sax->loop().completedCycles(), 1);
    EXPECT_LT(sax->curBeatTime, 0.2f);
    sax->OnOplexFingerUp(key, finger);
    // The second hold alone spans length seconds, so a smaller total would mean that held time was
    // lost when the loop started over.
    EXPECT_GE(sax->secondsHeld, length);
}

TEST_F(VirtualTest, EnablingAnInstrumentAgainBindsItsHandlersOnce) {
    VirtualMusical& manager = VirtualMusical::Instance();
    VirtualMusical::dictMusicalTypeQVTFileName[EMusicalType::Guitar] = score();
    auto* guitar = dynamic_cast<Instrument*>(manager.SetMusical(EMusicalType::Guitar));
    ASSERT_TRUE(guitar);
    // Switching the node off and on runs the enabling code a second time. If it added its handlers
    // again, the single press below would count as two notes.
    guitar->node().setActive(false);
    guitar->node().setActive(true);
    world.frames(1);
    Node* string = guitar->node().find("Shape/Strings/String4");
    ASSERT_TRUE(string);
    TouchFinger finger;
    guitar->OnOplexFingerDown(string, finger);
    EXPECT_EQ(guitar->notesPlayed, 1) << "one note a press";
}

} // namespace
} // namespace pellomar::KBTMusical
