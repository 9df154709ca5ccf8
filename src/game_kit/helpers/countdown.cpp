/*
 * Runs the count as a routine: it shows the panel, writes a number, waits a second and repeats.
 * The panel and the flag are put back before `then` runs, so the callback already finds the count
 * over.
 */
#include "game_kit/helpers/countdown.h"

#include "platform/render/text.h"
#include "platform/scene/node.h"

#include <string>
#include <utility>

namespace pellomar {

namespace {
Ref<Text> textOf(const Ref<Node>& node) { return Ref<Text>(node ? node->get<Text>() : nullptr); }

void showPanel(const Ref<Node>& panel, bool on) {
    if (panel) panel->setActive(on);
}
} // namespace

CountdownParts::CountdownParts(Ref<Node> panel, Ref<Node> number, bool* counting)
    : panel(std::move(panel)), number(textOf(number)), counting(counting) {}

CountdownParts::CountdownParts(Ref<Node> panel, const Ref<Text>& number, bool* counting)
    : panel(std::move(panel)), number(number), counting(counting) {}

Routine countdownThen(CountdownParts parts, int seconds, std::function<void()> then) {
    showPanel(parts.panel, true);
    *parts.counting = true;
    // With seconds = 3 it writes 3, 2 and 1; with 0 or less it goes straight on.
    for (int i = seconds; i >= 1; --i) {
        if (parts.number) parts.number->setText(std::to_string(i));
        co_await wait::seconds(1);
    }
    showPanel(parts.panel, false);
    *parts.counting = false;
    if (then) then();
}

} // namespace pellomar
