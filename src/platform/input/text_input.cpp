/*
 * Holds the text events that feeders and listeners share, and counts the users that want text.
 */
#include "platform/input/text_input.h"

namespace pellomar {

namespace {
int users = 0;
} // namespace

Event<const std::string&>& TextInput::onText() {
    static Event<const std::string&> e;
    return e;
}
Event<const std::string&, int>& TextInput::onComposition() {
    static Event<const std::string&, int> e;
    return e;
}
Event<const std::string&>& TextInput::onKey() {
    static Event<const std::string&> e;
    return e;
}
void TextInput::start() { ++users; }
void TextInput::stop() {
    // A stop without a start is ignored, so the count never goes negative.
    if (users > 0) --users;
}
bool TextInput::active() { return users > 0; }

} // namespace pellomar
