#include "platform/window/display_loss.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <atomic>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace pellomar::display_loss {

namespace {
std::atomic<bool> lost{false};

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib's own handlers end the process. Once both of these return, Xlib makes every later call on the connection a
// no-op instead.
int onConnectionError(::Display*) {
    lost = true;
    return 0;
}
void onConnectionLost(::Display*, void*) { lost = true; }
#endif
} // namespace

void watch(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
        XSetIOErrorHandler(onConnectionError);
        XSetIOErrorExitHandler(info.info.x11.display, onConnectionLost, nullptr);
    }
#else
    (void)window;
#endif
}

bool happened() { return lost; }

} // namespace pellomar::display_loss
