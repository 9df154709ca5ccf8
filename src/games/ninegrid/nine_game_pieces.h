// The parts of a nine-grid board that the child touches: the picture tiles, the speaker of a sound cell and the
// review board's next button. Each reaches the game through `NineGameController::Instance()`.
#pragma once

#include "game_kit/drag/drop_drag.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class Button;
class NineGameController;

/// A picture tile: carried by the drop-drag helper on its node, it matches the cell named "_" and its own name.
class NineGameDragLamp : public Behaviour {
public:
    static void describe(Type<NineGameDragLamp>& type);

    /// The slot the tile came from.
    Ref<Node> originTrans;
    /// The board: the tile's grandparent.
    Ref<Node> dragParent;
    /// The tile's name as the drag began.
    std::string originName;
    /// False once the tile is matched.
    bool isDrag = true;
    /// The tile was let go on a cell that is not its own before.
    bool missedOnce = false;
    /// The cell lit while the tile hovers over it.
    Ref<Node> tempObj;

    DropDrag* drag() const { return drag_.get(); }
    /// The cell of the board that a node under the finger belongs to, or null.
    Node* cellUnder(Node* hit) const;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    bool canDrag(DropDrag& piece);
    void lifted(DropDrag& piece);
    void hover(DropDrag& piece, glm::vec2 point, Node* over);
    Node* cellAt(glm::vec2 point, Node* over) const;
    DropVerdict judge(DropDrag& piece, Node* over, glm::vec2 point);
    void settled(DropDrag& piece, DropEnd end);
    void cellHits(bool on);
    void light(Node* cell);

    Ref<DropDrag> drag_;
    Ref<Node> landing_;
    /// The drop under way was let go on a cell, its own or another.
    bool overCell_ = false;
};

/// The review board's next button.
class NineGameNextCustom : public Behaviour {
public:
    static void describe(Type<NineGameNextCustom>& type);

    Ref<Button> btn;
    void NextCus();

protected:
    void onFirstFrame() override;
};

/// The speaker of a cell whose left item is a sound: a tap plays it; while it plays, its sign and two waves show.
class NineGameAudioPlay : public Behaviour {
public:
    static void describe(Type<NineGameAudioPlay>& type);

    Ref<AudioSource> aud;
    Ref<Button> btn;
    float timer = 0;
    /// The clip the speaker plays; it lives as long as the speaker.
    std::shared_ptr<AudioClip> clip;

    void setClip(std::shared_ptr<AudioClip> sound);
    void Play();

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    Routine wave();
    void showSigns(bool shown);
};

} // namespace pellomar
