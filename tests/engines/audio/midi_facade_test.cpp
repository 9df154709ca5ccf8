/*
 * Drives the static MIDI calls and checks what they do before anything is created, after a failed
 * creation and after release. The tool box is one object for the whole process, so a test that
 * creates it also confirms that it is gone. A lease counts its users: the first share creates the
 * tool box and dropping the last one frees it. The font lookup follows the folders given to
 * setFolders, so those are set first.
 */
#include "engines/midi/midi_player.h"
#include "engines/midi/midi_toolbox.h"
#include "platform/io/files.h"
#include "test_signals.h"
#include "utils/engine/platform_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

TEST(MidiToolboxFacade, OneToolboxWhoseFirstTrackIsRevoiced) {
    EXPECT_EQ(MidiToolbox::midiToolbox_getTrackCount(), 0);
    MidiToolbox::midiToolbox_playNode(Array<int>({60}), Array<int>({100}), 0, 0.1f); // dropped: no tool box yet
    MidiToolbox::create(testsignals::defaultSoundFont(), 0, 0);
    ASSERT_TRUE(MidiToolbox::isCreated());
    // The count stays at 1 below: a create over an existing tool box adds no track and does not
    // replace it.
    MidiToolbox::create("/ignored.sf2", 0, 24);
    EXPECT_EQ(MidiToolbox::midiToolbox_getTrackCount(), 1);
    MidiToolbox::addTrack(40, 0);
    EXPECT_EQ(MidiToolbox::midiToolbox_getTrackCount(), 2);
    MidiToolbox::midiToolbox_playNode(Array<int>({60, 64, 67}), Array<int>({100, 100, 100}), 1, 0.5f);
    MidiToolbox::midiToolbox_playNode(Array<int>({60, 64}), Array<int>({100}), 1, 0.5f); // too few velocities
    MidiToolbox::midiToolbox_stopNode(Array<int>({60}), {}, 1);
    MidiToolbox::midiToolbox_removeTrack(1);
    EXPECT_EQ(MidiToolbox::midiToolbox_getTrackCount(), 1);
    MidiToolbox::midiToolbox_free();
    EXPECT_FALSE(MidiToolbox::isCreated());
    MidiToolbox::midiToolbox_free();
    EXPECT_EQ(MidiToolbox::midiToolbox_getTrackCount(), 0);
}

TEST(MidiToolboxFacade, AMissingFontLeavesNoToolbox) {
    MidiToolbox::create("/nonexistent/default.sf2", 0, 0);
    EXPECT_FALSE(MidiToolbox::isCreated());
    EXPECT_EQ(MidiToolbox::midiToolbox_getTrackCount(), 0);
}

TEST(MidiToolboxLease, TheToolboxLivesWhileAnyUserHoldsIt) {
    fs::path folder = fs::temp_directory_path() / ("pellomar-lease-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // acquire takes no path, so the font must already lie in the folder that setFolders names.
    fs::copy_file(testsignals::defaultSoundFont(), folder / "default.sf2", fs::copy_options::overwrite_existing);
    setFolders({"/packaged", folder.string(), folder.string()});
    {
        MidiToolboxLease keyboard = MidiToolboxLease::acquire();
        ASSERT_TRUE(MidiToolbox::isCreated());
        MidiToolboxLease game = MidiToolboxLease::acquire();
        EXPECT_EQ(MidiToolboxLease::holders(), 2);
        keyboard.release(); // one user leaves: the other still sounds
        // Releasing an empty lease must not use up the other user's share: the count goes from 2
        // to 1 and stays there.
        keyboard.release();
        EXPECT_TRUE(MidiToolbox::isCreated());
        EXPECT_EQ(MidiToolboxLease::holders(), 1);
        MidiToolboxLease moved = std::move(game);
        EXPECT_FALSE(game.held());
        EXPECT_TRUE(moved.held());
        EXPECT_EQ(MidiToolboxLease::holders(), 1);
        // The right side is acquired before the assignment drops the old share, so the count runs
        // 1, 2, 1 and never touches 0, which would free the tool box.
        moved = MidiToolboxLease::acquire(); // the old share goes, the new one keeps the tool box
        EXPECT_TRUE(MidiToolbox::isCreated());
        EXPECT_EQ(MidiToolboxLease::holders(), 1);
    }
    EXPECT_FALSE(MidiToolbox::isCreated());
    EXPECT_EQ(MidiToolboxLease::holders(), 0);
    fs::remove_all(folder);
}

TEST(MidiToolboxFacade, SendsEachPitchAsItsLowByte) {
    // Only the low eight bits survive: 300 - 256 = 44, and -1 has all bits set, which reads as
    // 255.
    EXPECT_EQ(MidiToolbox::intToByte(Array<int>({300, 60, -1})).vector(), (std::vector<uint8_t>{44, 60, 255}));
}

TEST(MidiPlayerFacade, ReadsNoTimeWithoutAScore) {
    EXPECT_EQ(MidiPlayer::curTime(), 0);
    MidiPlayer::midi_changeTrackVolume(-1, 100);
    MidiPlayer::midi_changeTrackInstrument(-1, 0, 0);
    MidiPlayer::turnOffTrack(0, -1);
    MidiPlayer::turnOnTrack(0, 0);
    MidiPlayer::free();
    EXPECT_EQ(MidiPlayer::curTime(), 0);
}

TEST(MidiPlayerFacade, FindsTheDefaultSoundFontWhereTheStartUpCopyPutsIt) {
    fs::path folder = fs::temp_directory_path() / ("pellomar-midi-" + std::to_string(::getpid()));
    fs::create_directories(folder / "MIDI");
    setFolders({"/packaged", folder.string(), folder.string()});
    ASSERT_TRUE(PlatformUtil::isAndroid());
    // With no font in either place the lookup still returns a path, so a result here does not
    // prove that the file exists.
    EXPECT_EQ(MidiPlayerManager::defaultSoundFont(), folder.string() + "/default.sf2");
    // The unnamed stream closes at the end of the statement, so the file is there for the next
    // lookup.
    std::ofstream(folder / "MIDI" / "default.sf2") << "x";
    EXPECT_EQ(MidiPlayerManager::defaultSoundFont(), folder.string() + "/MIDI/default.sf2");
    EXPECT_EQ(MidiToolBoxManager::soundFont(), folder.string() + "/default.sf2");
    fs::remove_all(folder);
}

} // namespace
} // namespace pellomar
