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

std::chrono::steady_clock::time_point ScreenWatch::stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    return lastChange_;
}

void ScreenWatch::run() {
    Display* d = static_cast<Display*>(display_);
    const Window root = DefaultRootWindow(d);
    XWindowAttributes a{};
    XGetWindowAttributes(d, root, &a);
    std::vector<char> last;
    while (!stopping_) {
        const auto seen = std::chrono::steady_clock::now();
        if (XImage* image = XGetImage(d, root, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap)) {
            const std::size_t bytes = std::size_t(image->bytes_per_line) * std::size_t(image->height);
            if (last.size() != bytes || std::memcmp(last.data(), image->data, bytes) != 0) {
                last.assign(image->data, image->data + bytes);
                lastChange_ = seen;
            }
            XDestroyImage(image);
        }
        std::this_thread::sleep_until(seen + period_);
    }
}
