/*
 * Ties a lane's 2D trigger to its LaneJudge: a note coming in arms the judge, a note leaving
 * disarms it, and presses are judged against that state. setup must run first, as the empty prefix
 * before it turns every note away.
 */
#include "games/percussion/falling_note_lane.h"

#include "platform/scene/node.h"
#include "platform/script/type.h"

namespace pellomar {

void FallingNoteLane::describe(Type<FallingNoteLane>& type) { type.field("_curNote", &FallingNoteLane::_curNote); }

void FallingNoteLane::setup(int index, percussion::LaneJudging judging, std::string prefix) {
    index_ = index;
    judge_ = percussion::LaneJudge(judging);
    prefix_ = std::move(prefix);
    _curNote = {};
}

void FallingNoteLane::reset() {
    judge_.reset();
    _curNote = {};
}

percussion::LanePress FallingNoteLane::press(bool kindMatches) {
    // Without a remembered note the judge is cleared first, so the press is judged as over an
    // empty lane and comes out Wrong.
    if (!_curNote) judge_.reset();
    return judge_.press(kindMatches);
}

void FallingNoteLane::OnRecycledNoteGamobject(const ClickAreaCallback& callback, bool kindMatches) {
    const percussion::LanePress result = press(kindMatches);
    // None arises only when a ReleaseCatches lane holds a note of another kind.
    if (result != percussion::LanePress::None && callback) callback(result == percussion::LanePress::Hit);
}

void FallingNoteLane::onTriggerEnter2D(Collider2D& other) {
    Node& note = other.node();
    if (prefix_.empty() || note.name().compare(0, prefix_.size(), prefix_) != 0) return;
    _curNote = &note;
    judge_.enter();
    if (onNote) onNote(*this, note, true);
}

void FallingNoteLane::onTriggerExit2D(Collider2D& other) {
    Node& note = other.node();
    if (prefix_.empty() || note.name().compare(0, prefix_.size(), prefix_) != 0) return;
    // An earlier note leaving while a later one is inside leaves the later one to be judged.
    if (_curNote && _curNote.get() != &note) return;
    judge_.exit();
    if (onNote) onNote(*this, note, false);
    // Cleared after onNote, so a listener can still read current().
    _curNote = {};
}

} // namespace pellomar
