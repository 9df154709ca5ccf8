// Typed and composed text from the keyboard or an input method (Chinese pinyin input composes before it commits).
#pragma once

#include "platform/base/event.h"

#include <string>

namespace pellomar {

class TextInput {
public:
    /// Committed text (UTF-8).
    static Event<const std::string&>& onText();
    /// The composition in progress and the cursor in it (UTF-8 bytes); empty when composing ends.
    static Event<const std::string&, int>& onComposition();
    /// Editing keys: "backspace", "delete", "left", "right", "home", "end", "return", "escape".
    static Event<const std::string&>& onKey();

    /// An input field wants text; the window turns the input method on while any does.
    static void start();
    static void stop();
    static bool active();

    /// Feeds text as the window would (and as tests do).
    static void type(const std::string& text) { onText()(text); }
    static void compose(const std::string& text, int cursor) { onComposition()(text, cursor); }
    static void press(const std::string& key) { onKey()(key); }
};

} // namespace pellomar
