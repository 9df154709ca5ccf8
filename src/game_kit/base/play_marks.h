// What a game tags as belonging to the play (`tag = "PlayOnly"` in its template: its score badge, its clock, its
// bullets), hidden while a host's end card shows, so that the card shows only its own numbers, and while a host's bars
// lie over a game that stands still. Every host that puts an end card or bars over a game keeps one of these.
#pragma once

#include "platform/scene/node.h"

#include <vector>

namespace pellomar {

class Scene;
struct Rect;

class PlayMarks {
public:
    static constexpr const char* kTag = "PlayOnly";

    /// Hides the shown marks of a whole scene (a host whose game lies anywhere in it).
    void hideIn(const Scene& scene);
    /// Hides the shown marks below `root` (a host whose games are made under it).
    void hideUnder(const Node& root);
    /// Hides the shown marks below `root` that lie on the screen over any of `places` (screen rectangles).
    void hideUnder(const Node& root, const std::vector<Rect>& places);
    /// Hides one more thing of the play that carries no tag: a host's own pause button.
    void hide(Node& mark);
    /// Hides the marks below a game's `root`, the host's marks around it (a lesson's skip button) and the host's pause
    /// beside them: a game that opens an end panel of its own, over which nothing is left to play, pause or skip.
    void hideGame(const Node& root);
    /// Hides only the host's marks around a game's `root`, for an end card that keeps the game's own marks in view:
    /// the card's buttons are then the only way on.
    void hideAround(const Node& root);
    /// Shows again exactly what was hidden, and forgets it.
    void show();

private:
    std::vector<Ref<Node>> hidden;
};

} // namespace pellomar
