#include "game_kit/base/play_marks.h"

#include "game_kit/base/little_game_base.h"
#include "platform/scene/scene.h"

namespace pellomar {

void PlayMarks::hide(Node& mark) {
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

void PlayMarks::hideGame(const Node& root) {
    hideUnder(root);
    if (Node* pause = LittleGameBase::GetBaseGameCtrlObj()) hide(*pause);
}

void PlayMarks::show() {
    for (const Ref<Node>& n : hidden)
        if (n) n->setActive(true);
    hidden.clear();
}

} // namespace pellomar
