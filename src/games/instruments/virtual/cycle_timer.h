// A one-shot or endlessly repeating timer that its owner advances once a frame by scaled frame time: started,
// paused, resumed and cleared, asked whether it runs, how many cycles it completed (the cycle whose end has just come
// included) and how far into the current cycle it is.
#pragma once

namespace pellomar::KBTMusical {

class CycleTimer {
public:
    /// Starts afresh; a running timer is cleared first.
    void start(float interval, bool repeat) {
        interval_ = interval > 0 ? interval : 0;
        repeat_ = repeat;
        active_ = true;
        paused_ = false;
        elapsed_ = 0;
        cycles_ = 0;
    }
    void pause() {
        if (active_) paused_ = true;
    }
    void resume() { paused_ = false; }
    void clear() {
        active_ = paused_ = false;
        elapsed_ = 0;
        cycles_ = 0;
    }
    bool isActive() const { return active_; }
    bool isPaused() const { return active_ && paused_; }
    int completedCycles() const { return cycles_; }
    float elapsed() const { return elapsed_; }

    /// Moves the clock on; returns how many cycles ended (a one-shot timer ends and stops after its first).
    int advance(float seconds) {
        if (!active_ || paused_ || !(seconds > 0)) return 0;
        elapsed_ += seconds;
        int ended = 0;
        while (active_ && elapsed_ >= interval_) {
            ++ended;
            ++cycles_;
            if (!repeat_ || interval_ <= 0) {
                active_ = false;
                elapsed_ = 0;
                break;
            }
            elapsed_ -= interval_;
        }
        return ended;
    }

private:
    float interval_ = 0;
    float elapsed_ = 0;
    int cycles_ = 0;
    bool repeat_ = false;
    bool active_ = false;
    bool paused_ = false;
};

} // namespace pellomar::KBTMusical
