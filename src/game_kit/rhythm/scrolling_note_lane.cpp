/*
 * Drives one lane from the game time: `reset` loads the notes, then `step` places, scrolls,
 * recycles and moves the judgement on, in that order. Three indices walk forward through the same
 * notes, and a call places at most one note and recycles at most one. Offsets and times must
 * ascend, since only the note at each index is looked at.
 */
#include "game_kit/rhythm/scrolling_note_lane.h"

#include "game_kit/pools/zq_external_game_object_pool.h"
#include "platform/render/screen.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

using ZqGame::Utils::ZqExternalGameObjectPool;

void ScrollingNoteLane::reset(std::vector<float> offsets, std::vector<float> times, float speed) {
    offsets_ = std::move(offsets);
    times_ = std::move(times);
    // An index below `notes()` must be valid in both arrays: surplus offsets are cut, and missing
    // ones repeat the last offset, or 0 when there is none.
    offsets_.resize(times_.size(), offsets_.empty() ? 0 : offsets_.back());
    speed_ = speed;
    windows_ = lane::LaneWindows::forSpeed(speed);
    moved_ = 0;
    placed_ = recycled_ = target = 0;
    nodes_.clear();
}

Node* ScrollingNoteLane::nodeOf(int index) const {
    auto it = nodes_.find(index);
    return it == nodes_.end() ? nullptr : it->second.get();
}

void ScrollingNoteLane::step(float timer, const std::function<void(Node&, int)>& place,
                             const std::function<void(Node*)>& passed, const std::function<bool(int)>& left) {
    const int n = notes();
    if (n == 0) return;
    moved_ = timer * speed_;
    if (placed_ < n && prefab &&
        offsets_[static_cast<std::size_t>(placed_)] - moved_ < static_cast<float>(Screen::width()) - leftEdge) {
        Node& note = ZqExternalGameObjectPool::Spawn(*prefab, container.get());
        nodes_[placed_] = &note;
        place(note, placed_);
        ++placed_;
    }
    if (container)
        if (RectTransform* rt = RectTransform::of(*container))
            rt->setAnchoredPosition({originX - moved_, rt->anchoredPosition().y});
    if (recycled_ < n && offsets_[static_cast<std::size_t>(recycled_)] - moved_ < -2 * halfWidth - leftEdge) {
        Node* gone = nodeOf(recycled_);
        // `left` stands first in the condition, so it is told even of a note without a node; a
        // note since moved to another parent is not recycled.
        if (left(recycled_) && gone && gone->parent() == container.get()) ZqExternalGameObjectPool::Recycle(*gone);
        ++recycled_;
    }
    if (target < n && timer > times_[static_cast<std::size_t>(target)] + windows_.good) {
        // Must come before `target` changes, because `targetNode()` reads it.
        passed(targetNode());
        target = lane::advanceTarget(times_, target, timer, windows_);
    }
}

} // namespace pellomar
