// A lesson's scroll moves played against its clock: each move of a scroll event comes `time` ms after the one before
// it (the first after the event), and a resource that waits for the lesson takes each move's position once the
// lesson's time reaches it, at most one a frame.
//
//   moves.start(scroll->children, event.absoluteTime, curTime);   // from the move that is due now
//   if (auto x = moves.step(frameMs)) setPlayProgress(*x);        // every frame the resource does not run itself
//
// `dueAt` gives the position a lesson shows at a time, for a replay after a seek.
#pragma once

#include "lesson/model/lesson_records.h"

#include <optional>
#include <vector>

namespace pellomar::ZIR {

class TimedMoves {
public:
    /// Starts the list at lesson time `curTime` for an event at `eventTime`: the current move is the last one
    /// already due (the first when none is). A list without moves does not start.
    void start(const std::vector<BITEventData_Move>& moves, int eventTime, int curTime);
    /// Starts a replay without times: every move is due at once, so each comes in turn, one a frame.
    void startEachFrame(const std::vector<BITEventData_Move>& moves);
    /// Advances the lesson time by `ms` (whole milliseconds); the position of the current move once it is due.
    std::optional<float> step(int ms);
    void stop() { running_ = false; }
    bool running() const { return running_; }
    /// The position of the last move due at `curTime` (0 when none is yet).
    static float dueAt(const std::vector<BITEventData_Move>& moves, int eventTime, int curTime);

    int _bitPlayTime = 0, _curScrollDataIndex = 0;
    std::vector<BITEventData_Move> _scrollMoveData;
    std::vector<int> _scrollMoveTimes;

private:
    bool running_ = false;
};

} // namespace pellomar::ZIR
