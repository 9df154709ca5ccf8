// The developer panel: one landscape page from which a developer lights the smart ukulele's LEDs by hand, switches
// the process-wide test flags, points the API client at a test server and opens every developer scene. Its controls
// are an immediate-mode page; each calls one of the operations below, which the panel's scene may also bind.
//
// Every LED frame goes through the BLE helper: with no ukulele connected the helper logs and drops it, and the
// chord and grid operations still keep what they lit as the helper's current lights.
#pragma once

#include "platform/ui/immediate_gui.h"

#include <string>
#include <vector>

namespace pellomar::devscenes {
struct DeveloperScene;
}

namespace pellomar {

template <class T>
class Type;

class BLETest : public GuiPage {
public:
    static void describe(Type<BLETest>& type);

    void OnBackButtonClick();
    void onLinkClick();
    void TurnOnString1() { turnOnString(1); }
    void TurnOnString2() { turnOnString(2); }
    void TurnOnString3() { turnOnString(3); }
    void TurnOnString4() { turnOnString(4); }
    void TurnOnAllLight();
    void TurnOffAllLight();
    /// One of the panel's chords by its operation's name ("TurnChordDm").
    void turnChord(const std::string& operation);
    void TurnChordC() { turnChord("TurnChordC"); }
    void TurnChordDm() { turnChord("TurnChordDm"); }
    void TurnChordF() { turnChord("TurnChordF"); }
    void TurnChordG() { turnChord("TurnChordG"); }
    void TurnChordD() { turnChord("TurnChordD"); }
    void TurnChordDd() { turnChord("TurnChordDd"); }
    void TurnChordD6() { turnChord("TurnChordD6"); }
    void TurnChordEm7() { turnChord("TurnChordEm7"); }
    void TurnChordC7() { turnChord("TurnChordC7"); }
    void TurnChordG7() { turnChord("TurnChordG7"); }
    void TurnChordGbm() { turnChord("TurnChordGbm"); }
    void TurnChordBm() { turnChord("TurnChordBm"); }
    void TurnChordEmin() { turnChord("TurnChordEmin"); }
    void TurnChordEm() { turnChord("TurnChordEm"); }
    void TurnChordA() { turnChord("TurnChordA"); }
    void TurnChordE7() { turnChord("TurnChordE7"); }
    void TurnChordFm() { turnChord("TurnChordFm"); }
    /// The device-information overlay, on and off.
    void TurnChordAm();
    static void TurnOnOffDeviceTest();
    void OpenAudioDelayTest();
    /// The test-server switch, with the address field's text.
    void ChangeIp(const std::string& text);
    void ShowBeatsPanel();
    void CloseBeatsPanel();
    /// Combination mode of the LED grid.
    void OnToggleChanged(bool on);
    void sendCaombination();
    void onPassCourse();
    void onEnterMusicPlayerTest();
    void onDebugEnableToggleChange(bool enable);
    void onNSTestModeEnableChange(bool enable);
    void onDrumTestModeEnableChange(bool enable);

    /// The grid's selection in combination mode, in the order of selection.
    const std::vector<std::string>& beatsStr() const { return beatsStr_; }
    bool toggleOn() const { return toggleOn_; }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    void onGui(ImmediateGui& gui) override;

private:
    void turnOnString(int string);
    void OnBeatClick(const std::string& buttonName);
    void lightPairs(const std::vector<int>& pairs);
    void onBitDragMode(bool on);
    void openLiveModel();
    void openBareLesson();
    void openScene(const devscenes::DeveloperScene& scene);
    void devicePlayButton();
    void deviceMessage(const std::string& message);
    void linkCaption();
    void pageGui(ImmediateGui& gui);
    void beatsGui(ImmediateGui& gui);
    void section(ImmediateGui& gui, const std::string& words);

    std::vector<std::string> beatsStr_;
    bool toggleOn_ = false;
    bool beatsShown_ = false;
    bool bitDragMode_ = false;
    std::string linkButtonText_;
    std::string debugText_;
    std::string address_;
};

} // namespace pellomar
