// The host music player's test page ("TestMusicPlayer", opened from the developer panel): it creates the player with
// a built-in song list and has one button for each player operation, and one for each query, whose answer goes to
// the log. The number field is the argument of play type, seek and play by index. `TestVoice` switches one
// button's speaker icon between playing and still.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/ui/immediate_gui.h"

#include <optional>
#include <string>

namespace pellomar {

template <class T>
class Type;
class PlayBtnVoice;
class Button;

/// The built-in song lists: seventeen songs for the player's creation, three for the "set list" button.
std::string musicPlayerSongs();
std::string musicPlayerSongs2();

class TestMusicPlayer : public GuiPage {
public:
    static void describe(Type<TestMusicPlayer>& type);

    void backScene();

    /// The number field's text.
    std::string input;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onGui(ImmediateGui& gui) override;

private:
    /// The field as a whole number; a message and none when it is not one.
    std::optional<int> number();
    /// A query's answer, to the log and on the page.
    void say(const std::string& answer);
    std::string said_;
};

class TestVoice : public Behaviour {
public:
    static void describe(Type<TestVoice>& type);

    Ref<Button> btn;
    /// Whether the icon plays.
    bool type = false;

    void toggle();

protected:
    void onFirstFrame() override;

private:
    Ref<PlayBtnVoice> ani;
};

} // namespace pellomar
