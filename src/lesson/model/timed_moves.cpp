/*
 * Turns the gaps between scroll moves into absolute lesson times, then hands out positions as a
 * running clock reaches them. `start` sets the clock and the first index, and `step` moves them
 * forward until the moves run out. `dueAt` uses none of that state.
 */
#include "lesson/model/timed_moves.h"

namespace pellomar::ZIR {

void TimedMoves::start(const std::vector<BITEventData_Move>& moves, int eventTime, int curTime) {
    _bitPlayTime = curTime;
    _scrollMoveData = moves;
    _scrollMoveTimes.clear();
    _curScrollDataIndex = 0;
    int t = eventTime;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        t += moves[i].time;
        _scrollMoveTimes.push_back(t);
        // Gaps of 100 and 200 after event time 1000 give 1100 and 1300; at 1350 the index is 1, so
        // the next step returns the second move's x.
        if (t < curTime) _curScrollDataIndex = static_cast<int>(i);
    }
    running_ = !moves.empty();
}

void TimedMoves::startEachFrame(const std::vector<BITEventData_Move>& moves) {
    // The caller's list keeps its times; only this copy is zeroed.
    std::vector<BITEventData_Move> untimed = moves;
    for (BITEventData_Move& move : untimed) move.time = 0;
    start(untimed, 0, 0);
}

std::optional<float> TimedMoves::step(int ms) {
    if (!running_) return std::nullopt;
    _bitPlayTime += ms;
    const auto i = static_cast<std::size_t>(_curScrollDataIndex);
    if (i >= _scrollMoveTimes.size()) {
        running_ = false;
        return std::nullopt;
    }
    if (_bitPlayTime < _scrollMoveTimes[i]) return std::nullopt;
    if (++_curScrollDataIndex >= static_cast<int>(_scrollMoveTimes.size())) running_ = false;
    return _scrollMoveData[i].x;
}

float TimedMoves::dueAt(const std::vector<BITEventData_Move>& moves, int eventTime, int curTime) {
    float t = static_cast<float>(eventTime), progress = 0;
    for (const BITEventData_Move& move : moves) {
        t += static_cast<float>(move.time);
        if (static_cast<float>(curTime) < t) break;
        progress = move.x;
    }
    return progress;
}

} // namespace pellomar::ZIR
