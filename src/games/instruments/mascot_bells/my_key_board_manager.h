// A small piano keyboard built from a white and a black key template: a tapped key sounds on the MIDI tool box and
// reports its pitch. Keys can be coloured, highlighted and switched off one by one.
//
//   keyboard.Init(60, 8);                                  // eight white keys from middle C, six black ones
//   keyboard.AddkeyOnClickListener(bind(this, &Game::onKey));
//   keyboard.SetKeyColorByOther({60, 64}, grey);           // only C and E stay white
#pragma once

#include "engines/midi/midi_toolbox.h"
#include "platform/base/color.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Button;
class Image;
class RectTransform;

namespace instruments {

struct PianoKeyInfo {
    std::string name, type;
    Ref<Node> root;
    Ref<Button> rootButton;
    Ref<Image> rootImage;
    int pitch = 0;
    /// The frame of the last tap that sounded.
    std::int64_t lastPressTime = 0;

    void SetRoot(Node& key, int keyPitch);
};

class MyKeyBoardManager : public Behaviour {
public:
    static void describe(Type<MyKeyBoardManager>& type);

    MyKeyBoardManager();

    /// Builds `keyCount` white keys, the first at `pitch` (a C), with their black keys; keys of an earlier build are
    /// used again.
    void Init(int pitch, int keyCount);
    /// Adds a tool-box track for the keys and plays them on it.
    int AddMidiTrack();
    void SetMidiToolBoxTrack(int track) { TrackIndex = track; }
    void PianoClick(int pitch);

    void SetKeyColor(const std::vector<int>& pitches, Color colour);
    void SetKeyColorByOther(const std::vector<int>& pitches, Color colour);
    void SetKeyColorByOther(Color colour);
    void HideHighlight();

    void AddkeyOnClickListener(const std::vector<int>& pitches, Callback<void(int)> action);
    void AddkeyOnClickListener(Callback<void(int)> action);
    void RemoveOnClickListener(const std::vector<int>& pitches);
    void RemoveOnClickListenerByOther(const std::vector<int>& pitches);

    /// The key of a pitch; null when the keyboard has none.
    const PianoKeyInfo* key(int pitch) const;
    int keyCount() const { return static_cast<int>(pianoDic.size()); }

    Ref<RectTransform> whiteKey, blackKey;
    std::map<int, PianoKeyInfo> pianoDic;
    Callback<void(int)> OnPianoKeyClick;
    int TrackIndex = 0;

private:
    void RecycleKey();
    Node& GetKeyByList(int kind, Node& parent);
    Node& CreatKey(int kind, Node& parent);
    void listen(PianoKeyInfo& key, bool on);
    static bool listed(const std::vector<int>& pitches, int pitch);

    std::map<int, std::deque<Ref<Node>>> Dic_UnusedKey;
    std::array<PianoKeyInfo, 14> keyInfoArr;
    std::vector<int> List_Highlight;
    MidiToolboxLease toolbox;
};

} // namespace instruments
} // namespace pellomar
