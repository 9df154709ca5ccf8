// A window's display can go away under the program (its X server stops or is killed). Xlib's own answer is to end
// the process on the spot, from inside whatever call noticed, while every object is still in use and the threads
// still run: the program's statics are torn down under its feet. Instead the loss is noted, and the display ends the
// program in order at its next frame.
#pragma once

struct SDL_Window;

namespace pellomar::display_loss {

/// Watches the display that `window` shows on, where its system can tell of such a loss (X11); elsewhere nothing.
void watch(SDL_Window* window);

/// Whether the display watched has gone.
bool happened();

} // namespace pellomar::display_loss
