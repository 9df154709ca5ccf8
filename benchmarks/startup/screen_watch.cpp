/*
 * Polls the X root window's image on a background thread and records when it last differed from
 * the one before. The constructor opens the connection and starts the thread, which alone uses the
 * connection while it runs; waitStill and stop read its findings through atomics. The destructor
 * joins the thread before it closes the display.
 */
#include "screen_watch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstring>
#include <vector>

ScreenWatch::ScreenWatch(std::chrono::milliseconds period) : period_(period) {
    lastChange_ = std::chrono::steady_clock::now();
    // A display that is busy letting a client go may refuse a connection for a moment.
    Display* d = nullptr;
    // Up to 40 tries 50 ms apart, about two seconds; after that `watching_` stays false and no
    // thread starts.
    for (int i = 0; i < 40 && !(d = XOpenDisplay(nullptr)); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!d) return;
    display_ = d;
    watching_ = true;
    thread_ = std::thread([this] { run(); });
}

ScreenWatch::~ScreenWatch() {
    stop();
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

bool ScreenWatch::waitStill(std::chrono::milliseconds quiet, Clock::time_point cap) const {
    while (Clock::now() < cap) {
        // A screen that has not changed since the first look never counts as still, however long
        // it rests.
        if (changed_ && Clock::now() - lastChange_.load() >= quiet) return true;
        std::this_thread::sleep_for(period_);
    }
    return false;
}

ScreenWatch::Clock::time_point ScreenWatch::stop() {
    stopping_ = true;
    // Not joinable when no thread started or after an earlier stop, so the destructor may call
    // this again.
    if (thread_.joinable()) thread_.join();
    return lastChange_;
}

void ScreenWatch::run() {
    Display* d = static_cast<Display*>(display_);
    const Window root = DefaultRootWindow(d);
    XWindowAttributes a{};
    XGetWindowAttributes(d, root, &a);
    std::vector<char> last;
    bool first = true;
    while (!stopping_) {
        const auto seen = std::chrono::steady_clock::now();
        if (XImage* image = XGetImage(d, root, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap)) {
            const std::size_t bytes = std::size_t(image->bytes_per_line) * std::size_t(image->height);
            if (last.size() != bytes || std::memcmp(last.data(), image->data, bytes) != 0) {
                last.assign(image->data, image->data + bytes);
                // The first look is the screen as the program found it, not a change of its making.
                if (!first) {
                    // The time is stored before the flag: the other way round, waitStill could see
                    // the flag with the old time and return too early.
                    lastChange_ = seen;
                    changed_ = true;
                }
                first = false;
            }
            XDestroyImage(image);
        }
        std::this_thread::sleep_until(seen + period_);
    }
}
