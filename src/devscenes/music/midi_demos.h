// How a score file becomes sound. `MidiPlayerDemo` (and `MidiPlayerTest2`, the same page with other words and a
// smaller type) parses and renders a score, hands the rendered score to the MIDI player and drives it (play, stop,
// speed, tracks on and off), and plays single notes, chords, arpeggios and drum notes through the MIDI toolbox.
// `QvtTest` loads a score, shows its title and, while it plays, its time; `MidiPlayerTest` on the same object plays
// that score. `QvtTest` owns the player and is the one that frees it.
#pragma once

#include "engines/score/render_tree.h"
#include "platform/ui/immediate_gui.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class InputField;

/// What tells the two MIDI pages apart.
struct MidiPageLook {
    const char* title;
    const char* scorePath;
    float fontSize;
    const char* playLabel;
    const char* stopLabel;
    const char* speedLabel;
    const char* oneNodeLabel;
    /// On Android the player takes the sound font of the writable folder.
    bool persistentSoundFontOnAndroid;
};
const MidiPageLook& midiPlayerDemoLook();
const MidiPageLook& midiPlayerTest2Look();

/// The debug lines of a rendered score's tracks: for track i, its line with beat i's start and end (0 for a track
/// with fewer beats), then a line for each beat and each of its pitches.
std::vector<std::string> trackDebugLines(const MusicScoreRender& score);

class MidiPlayerDemo : public GuiPage {
public:
    static void describe(Type<MidiPlayerDemo>& type);
    MidiPlayerDemo() : MidiPlayerDemo(midiPlayerDemoLook()) {}

    MusicScoreRender musicScoreRender;
    void* musicScoreRenderPtr = nullptr;
    /// The first field: a speed or a track number.
    std::string text = "1";
    /// The second field: a pitch for the violin track.
    std::string text2 = "60";

    MusicScoreRender parseQVTFile(const std::string& path);
    void debugTrackInfo();
    void initMIDIPlayer();
    void createMidiToolbox();
    void turnOnMetronome();
    void turnOffMetronome();
    void backScene();

protected:
    explicit MidiPlayerDemo(const MidiPageLook& look) : look_(look) {}
    void onFirstFrame() override;
    void onDestroyed() override;
    void onGui(ImmediateGui& gui) override;

private:
    void _playMIDI();
    void _stopMIDI();
    void _setMidiSpeed(float speed);
    void _turnOnTrack(int i);
    void _turnOffTrack(int i);
    void _turnOnAllTrack();
    void _turnOffAllTrack();
    void _turnMetronomeOn(bool flag);
    void _freeMidiPlayer();
    void freeQVT();
    void playerRows(ImmediateGui& gui);
    void toolboxRows(ImmediateGui& gui);
    /// A press whose field does not read as a number says so and calls nothing.
    void refuse(const std::string& field, const std::string& typed);

    const MidiPageLook& look_;
    bool loaded_ = false;
    std::string said_;
};

class MidiPlayerTest2 final : public MidiPlayerDemo {
public:
    MidiPlayerTest2() : MidiPlayerDemo(midiPlayerTest2Look()) {}
};

class QvtTest : public Behaviour {
public:
    static void describe(Type<QvtTest>& type);

    MusicScoreRender _musicScoreRender;
    RenderInfor _renderInfor;
    void* musicScorePtr = nullptr;
    std::string midiPath;
    /// The speed entry, the score's title and the lyrics line (then the play time).
    Ref<InputField> inputFile;
    Ref<Text> name;
    Ref<Text> text;

    QvtTest();
    void parseQVTFile(const std::string& path);
    void StartMidi();
    void StopMidi();
    void SetMidiSpeed(int speed);
    float getMidiSpeed();
    void backScene();

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    friend class MidiPlayerTest;
    void InitMidi();
    float getCurrtTime();
    void DebugTrack();
    void QVTInfo();
    void MidiBox();
    void freeQVT();
    void freeMidi();
    void MidiboxFree();
    bool loaded_ = false;
    bool toolbox_ = false;
};

class MidiPlayerTest : public Behaviour {
public:
    static void describe(Type<MidiPlayerTest>& type);
    Ref<QvtTest> _qvtTest;

    void StartMidi();
    void StopMidi();
    void SetMidiSpeed(float speed);

protected:
    void onFirstFrame() override;

private:
    void MidiInit();
    void DebugTrack();
    void freeMidi();
};

} // namespace pellomar
