// The shared 88-key on-screen keyboard. A game puts it in its template (`kit.pianoKeyboard`), shows any stretch of
// it with `InitKeyboard`, and hears the pitches the child presses through `onKeyDownToPitch`. Every touched key
// sounds on the process's MIDI tool box while this keyboard holds a lease on it. Keys light in fixed colours, alone
// or as the black-key group around a pitch. Pitches are MIDI numbers; 20 and below belong to no key.
#pragma once

#include "engines/midi/midi_toolbox.h"
#include "game_kit/piano/piano_key_lights.h"
#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Button;
class Image;
class Node;
class RectTransform;
class ScrollRect;
class Scrollbar;
class Sprite;
template <class T>
class Type;

class KeyboardManager : public Behaviour, public PianoKeyLights {
public:
    using OnKeyDownToPitch = Callback<void(std::vector<int> pitchArr)>;
    static void describe(Type<KeyboardManager>& type);

    /// The white key spacing of the template, and the height of the row as a share of its width.
    static constexpr float kWhiteKeyStep = 40.5f;
    static constexpr float kAspectRatio = 0.22488755f;
    static constexpr int kMinShown = 10;
    static constexpr int kMaxShown = 30;

    // Template parts.
    Ref<Node> pianoComTrans;
    Ref<RectTransform> contentRect;
    Ref<ScrollRect> scrollRect;
    Ref<Scrollbar> scrollbar;
    Ref<Button> addButton, subButton;
    std::shared_ptr<Sprite> whiteHighlightedSprite;

    /// Told the pitch of each key pressed (one at a time, since the held list is emptied after each call).
    OnKeyDownToPitch onKeyDownToPitch;
    /// Told that a key was let go and its note stopped.
    Callback<void()> onKeyUpStopMidi;

    /// Shows `showKeyCount` white keys across the width, white position `startIndex` at the left edge.
    void InitKeyboard(int startIndex, int showKeyCount);
    /// For a keyboard that does not scroll: only the keys wholly inside its own rectangle show, so that no key is
    /// seen cut at an edge (eight white keys from C end on C, without the half of the C sharp above).
    void ShowWholeKeysOnly();
    /// White position of a pitch's key (black keys: the white key below); −1 outside the keyboard.
    static int CalWhiteIndex(int pitch);
    void OnLightKeyForPitch(int pitch) override;
    void OnClearLightKey(int pitch) override;
    void ResetKeyboeardStatus() override;
    void SetKeyboardGray();
    /// Colours the black-key group holding a pitch's key: 1 yellow, 2 pink, anything else plain.
    void OnLightBlackKeyGroup(int pitch, int colorMode);
    static int CheckClickGroup(int index);
    Button* GetKeyForPitch(int pitch) const;
    Node* GetWhiteGroup() const;
    void EnableScroll(bool enable);
    void EnableSongName(bool boo);

    int currShowNum = 15;
    const std::vector<int>& heldPitches() const { return currPitchList; }
    const std::vector<Ref<Button>>& keys() const { return keyList; }

    // The pointer on a key's node.
    void onKeyPress(Node& key);
    void onKeyRelease(Node& key);
    void onKeyEnter(Node& key);
    void onKeyExit(Node& key);

    static const Color whiteKeyGrayColor, blackKeyGrayColor, whiteKeyYellowColor, blackKeyYellowColor,
        whiteKeyPinkColor, blackKeyPinkColor, greenColor;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDestroyed() override;

private:
    float SetKeyNumber(int num);
    void onAdd();
    void onSub();
    void setKeyColor(int index, Color white, Color black);
    bool isWhiteKeyObject(const Node& key) const;
    void sound(int index, bool on);

    std::vector<Ref<Button>> keyList, whiteKeyList, blackKeyList;
    std::vector<int> currPitchList;
    std::vector<Ref<Node>> songNames;
    MidiToolboxLease toolbox;
    bool shownOnce = false;
};

} // namespace pellomar
