// A lane whose notes scroll from the right towards a judge point near its left end, as the taiko games draw them:
// a note is placed from the game pool once it comes within the screen, the notes' container slides left with the
// play's time, a note that has left on the left is taken away, and the note under judgement moves on once its Good
// window has closed. The game says how a note looks and what a note leaving unhit means.
//
//   lane.reset(offsets, times, width / seconds);
//   lane.step(timer, place, passed, left);   // every frame of play
//   Node* due = lane.targetNode();
#pragma once

#include "game_kit/rhythm/judged_lane.h"
#include "platform/base/lifetime.h"

#include <functional>
#include <map>
#include <vector>

namespace pellomar {

class Node;

class ScrollingNoteLane {
public:
    /// Where placed notes go (it slides left as the play goes on) and the pooled note's template.
    Ref<Node> container, prefab;
    /// The container's x at the start of play.
    float originX = 0;
    /// How far the judge point stands from the screen's left edge.
    float leftEdge = 0;
    /// Half a note's width.
    float halfWidth = 0;

    /// A new play: each note's place along the lane and its time, and the scroll speed in units a second.
    void reset(std::vector<float> offsets, std::vector<float> times, float speed);

    /// One frame of play at game time `timer`. `place` sets up a note just taken from the pool (its index given);
    /// `passed` is told of the note under judgement whose window has closed, before the judgement moves on; `left`
    /// is told of a note that has left on the left and answers whether it is still on the lane to be taken away.
    void step(float timer, const std::function<void(Node& note, int index)>& place,
              const std::function<void(Node* target)>& passed, const std::function<bool(int index)>& left);

    int notes() const { return static_cast<int>(times_.size()); }
    /// How many notes have been placed, and taken away, so far.
    int placed() const { return placed_; }
    int recycled() const { return recycled_; }
    /// The note under judgement; `notes()` once every note is past.
    int target = 0;
    /// The placed note of an index, or null.
    Node* nodeOf(int index) const;
    Node* targetNode() const { return nodeOf(target); }
    float timeOf(int index) const { return times_.at(static_cast<std::size_t>(index)); }
    const std::vector<float>& times() const { return times_; }
    const lane::LaneWindows& windows() const { return windows_; }
    /// How far the lane has scrolled.
    float moved() const { return moved_; }

private:
    std::vector<float> offsets_, times_;
    float speed_ = 0, moved_ = 0;
    lane::LaneWindows windows_;
    int placed_ = 0, recycled_ = 0;
    std::map<int, Ref<Node>> nodes_;
};

} // namespace pellomar
