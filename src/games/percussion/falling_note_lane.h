// A lane's touch area of the falling-note field: its trigger remembers the last note to come in and judges a press
// against it. A note that leaves, is hit or goes back to its pool (hidden) leaves the area at once.
#pragma once

#include "games/percussion/falling_note_rules.h"
#include "platform/base/callback.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;

class FallingNoteLane : public Behaviour, public ContactHandler2D {
public:
    static void describe(Type<FallingNoteLane>& type);

    /// The lane's index and how it judges; only notes whose names begin with `prefix` count.
    void setup(int index, percussion::LaneJudging judging, std::string prefix);
    /// A press (or release) of the lane: what it came to, and the note it took when it hit.
    percussion::LanePress press(bool kindMatches = true);
    /// Whether a press hit the note in the lane.
    using ClickAreaCallback = Callback<void(bool isPlayCorrectVoice)>;
    /// A press of the lane judged and handed on: `callback` hears whether it hit; a press on an empty lane that
    /// judges nothing (a release with no note about) is not handed on.
    void OnRecycledNoteGamobject(const ClickAreaCallback& callback, bool kindMatches = true);
    void reset();

    int index() const { return index_; }
    /// The note that last came in or left; none before any.
    Node* current() const { return _curNote.get(); }
    bool noteInside() const { return judge_.inside(); }

    /// A note came in (true) or left (false).
    Callback<void(FallingNoteLane& lane, Node& note, bool entered)> onNote;

    void onTriggerEnter2D(Collider2D& other) override;
    void onTriggerExit2D(Collider2D& other) override;

private:
    percussion::LaneJudge judge_;
    std::string prefix_;
    int index_ = -1;
    Ref<Node> _curNote;
};

/// The hand-catch-monster's buttons, the body percussion's buttons and the rhythm drum's lanes: one lane each.
class HandCatchMonsterButtonOnTrigger final : public FallingNoteLane {
public:
    static void describe(Type<HandCatchMonsterButtonOnTrigger>&) {}
};
class BodyPercussionButtonOnTrigger final : public FallingNoteLane {
public:
    static void describe(Type<BodyPercussionButtonOnTrigger>&) {}
};
class BeatNoteController final : public FallingNoteLane {
public:
    static void describe(Type<BeatNoteController>&) {}
};

} // namespace pellomar
