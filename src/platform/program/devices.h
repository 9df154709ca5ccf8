// What a scenario plays the app through: a person's finger on the screen, their voice or instrument at the
// microphone, and their eyes. The window and audio systems supply the real ones; without them every use fails
// with a message that says what is missing.
#pragma once

#include "platform/program/look_rules.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class Node;
struct PcmData;

/// How a note heard by the microphone sounds.
enum class Timbre {
    Instrument,  // a few harmonics under a quick attack and a long decay
    Voice,       // a steady sung tone
    SteelString, // a low steel string: its fundamental dies away under its louder second partial
};

/// A note sung or played into the microphone.
struct HeardNote {
    /// MIDI note number; below 0 for a rest.
    int midi = 60;
    float seconds = 0.5f;
    float volume = 0.8f;
    /// Above 0: the frequency heard instead of the note's, for a string a few hertz off.
    float hz = 0;
    Timbre timbre = Timbre::Instrument;
    /// Sounds together with the next note, as the strings of a strummed chord: each string a little after the one
    /// before, all held as long as the last of them.
    bool withNext = false;
    /// Above 0: a voice glides from the note to this frequency over its length.
    float toHz = 0;
};

class ScenarioDevices {
public:
    virtual ~ScenarioDevices() = default;

    /// Where a person would touch a node (screen pixels, origin bottom left), if touching there reaches it.
    /// Nothing when the node is hidden, off screen or covered; `why` then says which.
    virtual std::optional<glm::vec2> locate(const Node& node, std::string& why);
    /// `locate` for each of `nodes`, on the screen as it stands (nothing changes between them, so what covers what is
    /// worked out once for all of them); `why` holds, for each, why it cannot be touched.
    virtual std::vector<std::optional<glm::vec2>> locateAll(const std::vector<const Node*>& nodes,
                                                            std::vector<std::string>& why);
    virtual void tap(glm::vec2 at);
    virtual void drag(glm::vec2 from, glm::vec2 to, float seconds);
    virtual void hold(glm::vec2 at, float seconds);
    /// Several fingers held at once, one at each point, lifted together; a drag or tap meanwhile is one more finger.
    virtual void press(const std::vector<glm::vec2>& points, float seconds);
    /// A finger pressed at the first point, moved through the others and lifted at the last.
    virtual void path(const std::vector<glm::vec2>& points, float seconds);
    /// Whether injected gestures are still playing.
    virtual bool busy() { return false; }
    /// The text a node shows, if it shows any.
    virtual std::optional<std::string> textOf(const Node& node);
    /// Whether the text a node shows is cut off by its box.
    virtual bool textCut(const Node&) { return false; }
    /// Saves what the screen shows now as PNG; false when nothing can be drawn.
    virtual bool screenshot(const std::string& path);
    /// Sends the notes into the microphone, each in its timbre. False without a microphone.
    virtual bool hear(const std::vector<HeardNote>& notes);
    /// Sends a sound file into the microphone.
    virtual bool hearFile(const std::string& path);
    /// Measures what the screen shows for the look rules: its texts, what can be touched, and the nodes named as
    /// toasts (`toastNames`).
    virtual LookScreen measureLook(const std::vector<std::string>& toastNames);

protected:
    [[noreturn]] static void missing(const char* what);
};

/// Whether a node reacts to a finger: a tap, a press or a drag.
bool takesTouch(Node& node);

/// Renders the notes of one `hear` as one sound, in place of the built-in tones (a sound font's instruments); nothing
/// when it cannot, and the built-in tones sound instead.
using NoteVoice = std::function<std::optional<PcmData>(const std::vector<HeardNote>& notes)>;
void setNoteVoice(NoteVoice voice);

ScenarioDevices& scenarioDevices();
void setScenarioDevices(std::unique_ptr<ScenarioDevices> devices);

} // namespace pellomar
