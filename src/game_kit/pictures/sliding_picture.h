// The one note picture on show in a single-picture game. It is a pooled node that slides in from beyond the right
// edge to the middle; only once it has arrived does the game take answers for it (`isKeyDown`). After a right
// answer its picture slides out to the left, and the game removes the node and shows the next one. The crocodile
// game and the single-picture game differ only in their pool and where the motion starts (`Motion`).
#pragma once

#include "platform/anim/ease.h"
#include "platform/base/callback.h"
#include "platform/scene/node.h"

#include <glm/vec2.hpp>

#include <string>

namespace pellomar {

class RectTransform;
class Trackable;

class SlidingPicture {
public:
    /// Anchored positions of the node, centred in its parent, and of its picture when it leaves.
    struct Motion {
        glm::vec2 from{0}, to{0};
        float seconds = 1;
        Ease ease = Ease::InQuad;
        glm::vec2 leaveTo{-1000, 0};
        float leaveSeconds = 1;
    };
    /// From 200 units beyond the right edge of a parent `width` wide to its middle.
    static Motion fromBeyondTheRight(float width);

    /// Takes a node from `pool` (a fresh one when the pool has none), named `pool` + "-" + `slot`, centred under
    /// `parent` at the motion's start. Answers wait until it has arrived.
    Node& take(Node& parent, const std::string& pool, int slot, const Motion& motion);
    /// Slides the node taken last to the middle; on arrival `isKeyDown` is set, `isShowMatch` cleared, and then
    /// `arrived` runs. `owner` is the game that holds this picture: nothing runs once it is gone.
    void slideIn(Trackable& owner, Callback<void()> arrived);
    /// Slides `picture` (an image on the node) out to the left; `gone` runs at the end.
    void slideOut(Node& picture, Callback<void()> gone);
    /// Puts the node back into its pool (its children go back to theirs).
    void remove();

    Ref<Node> gameObject;
    /// The picture has arrived and takes key answers.
    bool isKeyDown = false;
    /// A heard right answer is being shown: more heard frames are not judged.
    bool isShowMatch = false;

private:
    Motion motion_;
    std::string pool_;
};

} // namespace pellomar
