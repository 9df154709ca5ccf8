// The developer panel's rules as plain data: its chord shapes, the LED grid's button names and selection, and the
// test-server switch.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pellomar::devscenes {

/// A chord the panel lights: its operation's name, the words on its button, and the (string, fret) pairs sent as
/// they stand (strings 1 to 4 from A to G).
struct PanelChord {
    std::string operation;
    std::string name;
    std::vector<int> pairs;
};
/// The panel's whole chord set, in its buttons' order.
const std::vector<PanelChord>& panelChords();
/// The pairs of a chord operation ("TurnChordDm"); none for another name.
std::optional<std::vector<int>> chordPairs(const std::string& operation);

/// A grid button's name, "string-fret" in decimal ("4-36"); none when it is not two integers joined by "-".
std::optional<std::pair<int, int>> beatPosition(const std::string& buttonName);
/// The selected names as (string, fret) pairs in the order of selection; none when one of them is not a position.
std::optional<std::vector<int>> selectionPairs(const std::vector<std::string>& names);
/// A tap on a grid button in combination mode: a selected name leaves the selection, another joins it at its end.
void pickBeat(std::vector<std::string>& selection, const std::string& name);

/// What the test-server switch does with the typed address.
struct TestServerChange {
    enum class Kind { Restore, Use, Refuse };
    Kind kind = Kind::Restore;
    /// The toast the panel shows.
    std::string toast;
};
/// An empty text switches the test server off; an http:// or https:// address with a host becomes the base of
/// every request made without one; anything else is refused, and the old address stays.
TestServerChange testServerChange(const std::string& text);

} // namespace pellomar::devscenes
