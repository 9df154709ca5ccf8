// A piece the child picks up, carries and lets go on a target: the gesture that answer and puzzle games share.
//
// The contract, for the game that owns the pieces:
//
// - Lift. A drag that begins while `rules.canDrag` says no (the game is paused, the round is judged) or while the
//   piece is locked is ignored whole: its moves and its release do nothing and nothing is reported. Otherwise the
//   piece finishes any glide, remembers its home (parent, anchored position, size; a home fixed by `takeHome` is kept
//   instead, for pieces that always go back to one slot), goes to the carry layer when one
//   is set (keeping its place on screen, so that it draws above the board) and turns its own hits off, so that the
//   node under the finger is what lies beneath the piece.
// - Follow. Each move puts the piece's pivot under the finger, raised by `liftUnits` canvas units, or, with
//   `keepGrabOffset`, keeps the point where the finger took it. `rules.moved` then hears the piece's screen point and
//   the node under the finger, and `rules.hover` hears when that node changes (null once the finger leaves every
//   node, and at the release).
// - Judge. At the release `rules.judge` gets the node under the finger (games judge by its name or by the screen
//   point) and answers with a `DropVerdict`: a node to settle under, or none to go home. The piece's hits come back
//   on before the verdict is carried out.
// - Glide home. A piece sent home (by the verdict, by `sendHome`, or because the game paused while it was carried)
//   glides back to the anchored position and size it had when lifted, under its home parent.
// - One completion. Every lifted piece ends its gesture exactly once, with `rules.settled` (placed or home): at the
//   release, at `releaseNow` (a time limit running out mid-drag), or when the piece is hidden or destroyed while
//   carried (it is put home at once then, without a glide). A release while the game is paused never strands a
//   piece: it goes home.
//
// The rules are callbacks bound to the game, so a game that is gone is never called. Hit rules (what counts as
// the right cell, where a bar line snaps) stay with each game. `CompletionGuard` (below) is the one-shot that a
// game's round end goes through, so that glides, timers and buttons finishing together end a round once.
#pragma once

#include "platform/anim/tween.h"
#include "platform/base/callback.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

#include <vector>

namespace pellomar {

class Graphic;

template <class T>
class Type;
class DropDrag;

/// Where a released piece comes to rest.
struct DropVerdict {
    /// The node the piece settles under; null sends it home.
    Ref<Node> into;
    /// Its anchored position there.
    glm::vec2 at{0};
    /// Its size there; (0, 0) keeps the size it has.
    glm::vec2 size{0};
    /// The glide's length; negative takes the piece's `glideSeconds`.
    float seconds = -1;

    static DropVerdict home() { return {}; }
    static DropVerdict place(Node& into, glm::vec2 at, glm::vec2 size = {0, 0}, float seconds = -1) {
        return {Ref<Node>(&into), at, size, seconds};
    }
};

/// How a gesture ended.
enum class DropEnd { Placed, Home };

/// What the owning game decides; every member may be left empty (a drag then always may begin, and every release
/// goes home).
struct DropRules {
    Callback<bool(DropDrag&)> canDrag;
    /// The piece was lifted (after its home was taken).
    Callback<void(DropDrag&)> lifted;
    /// Every move: the piece's screen point and the node under the finger (or null).
    Callback<void(DropDrag&, glm::vec2, Node*)> moved;
    /// The node under the finger changed.
    Callback<void(DropDrag&, Node*)> hover;
    /// The release: the node under the finger (or null) and the piece's screen point.
    Callback<DropVerdict(DropDrag&, Node*, glm::vec2)> judge;
    /// The gesture's one ending.
    Callback<void(DropDrag&, DropEnd)> settled;
};

class DropDrag : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    static void describe(Type<DropDrag>& type);

    DropRules rules;
    /// Where a carried piece is drawn; null keeps it under its parent.
    Ref<Node> carryLayer;
    /// Canvas units the piece rides above the finger.
    float liftUnits = 0;
    /// Keep the grab point instead of centring the piece under the finger.
    bool keepGrabOffset = false;
    /// Seconds of a glide that the verdict does not time.
    float glideSeconds = 0.2f;

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;

    /// A locked piece cannot be lifted; locking a carried piece sends it home.
    void setLocked(bool locked);
    bool locked() const { return locked_; }
    bool carried() const { return carried_; }
    /// Judges a carried piece now, as if the finger let go where it last was.
    void releaseNow();
    /// Glides the piece home (a carried piece ends its gesture); a resting piece glides to the home it was last
    /// lifted from, or stays where it is when it was never lifted.
    void sendHome();
    /// Makes where the piece rests now its home for good: later lifts keep it, so a piece lifted from a target still
    /// goes back to its slot.
    void takeHome();
    /// The home parent (null until the piece was lifted or `takeHome` ran).
    Node* homeParent() const { return homeParent_.get(); }
    glm::vec2 homePosition() const { return homePosition_; }
    /// The piece's reference point on screen: its pivot, or the finger raised by the lift while carried.
    glm::vec2 screenPoint() const;
    /// A screen point in the anchored space of a rect's children that are anchored at `anchor` of it.
    static glm::vec2 anchoredPointIn(const Node& parent, glm::vec2 screen, glm::vec2 anchor = {0.5f, 0.5f});

protected:
    void onDisabled() override;
    void onDestroyed() override;

private:
    void follow(glm::vec2 finger);
    void hoverOver(Node* hit);
    void finish(DropVerdict verdict, bool glide);
    void setHits(bool on);
    bool allowed();
    void rememberHome();

    Ref<Node> homeParent_;
    glm::vec2 homePosition_{0};
    glm::vec2 homeSize_{0};
    glm::vec2 grabOffset_{0};
    glm::vec2 finger_{0};
    Ref<Node> hovered_;
    /// The piece's pictures that took hits when it was lifted: only they take them again when it is let go.
    std::vector<Ref<Graphic>> hitTakers_;
    Tween glide_;
    bool carried_ = false;
    bool locked_ = false;
    bool homeKnown_ = false;
    bool homeFixed_ = false;
};

/// A one-shot: the first `fire` after `arm` answers true, every later one false.
class CompletionGuard {
public:
    void arm() { armed_ = true; }
    void disarm() { armed_ = false; }
    bool armed() const { return armed_; }
    bool fire() {
        const bool first = armed_;
        armed_ = false;
        return first;
    }

private:
    bool armed_ = false;
};

} // namespace pellomar
