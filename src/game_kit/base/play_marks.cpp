/*
 * Takes play nodes out of view and later brings back just those. The hiding methods differ in how
 * they pick nodes, but all go through hide(), which records what it switched off in `hidden`;
 * show() walks that list and empties it, so several of them can be combined before one show().
 */
#include "game_kit/base/play_marks.h"

#include "game_kit/base/little_game_base.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace pellomar {

void PlayMarks::hide(Node& mark) {
    // A node that is already off is not recorded, so show() will not switch on what the game
    // itself had hidden.
    if (!mark.activeSelf()) return;
    mark.setActive(false);
    hidden.emplace_back(&mark);
}

void PlayMarks::hideIn(const Scene& scene) {
    for (Node* n : scene.findByTag(kTag)) hide(*n);
}

void PlayMarks::hideUnder(const Node& root) {
    std::vector<Node*> marks;
    root.visit([&](const Node& n) {
        if (!n.destroyed() && n.tag() == kTag) marks.push_back(const_cast<Node*>(&n));
        return true;
    });
    for (Node* n : marks) hide(*n);
}

void PlayMarks::hideUnder(const Node& root, const std::vector<Rect>& places) {
    // Rectangles that merely touch do not meet.
    auto meets = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    std::vector<Node*> marks;
    root.visit([&](const Node& n) {
        if (n.destroyed() || n.tag() != kTag || !n.activeInHierarchy()) return true;
        const Rect shown = screenRectOf(n);
        if (std::any_of(places.begin(), places.end(), [&](const Rect& p) { return meets(shown, p); }))
            marks.push_back(const_cast<Node*>(&n));
        return true;
    });
    // Hiding during the walk would make marks nested in a hidden one fail the activeInHierarchy
    // test.
    for (Node* n : marks) hide(*n);
}

void PlayMarks::hideGame(const Node& root) {
    hideUnder(root);
    hideAround(root);
    if (Node* pause = LittleGameBase::GetBaseGameCtrlObj()) hide(*pause);
}

void PlayMarks::hideAround(const Node& root) {
    const Scene* scene = root.scene();
    if (!scene) return;
    for (Node* n : scene->findByTag(kTag))
        if (n != &root && !n->isChildOf(root)) hide(*n);
}

void PlayMarks::show() {
    for (const Ref<Node>& n : hidden)
        if (n) n->setActive(true);
    hidden.clear();
}

} // namespace pellomar
