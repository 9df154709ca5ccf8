/*
 * Wraps a sound font in a second font object whose callbacks look up the real font in the object's
 * data pointer and pass the request on to it.
 */
#include "font_view.h"

#include <fluidsynth.h>

namespace pellomar::midi {
namespace {

fluid_sfont_t* seen(fluid_sfont_t* view) { return static_cast<fluid_sfont_t*>(fluid_sfont_get_data(view)); }
const char* viewName(fluid_sfont_t* view) { return fluid_sfont_get_name(seen(view)); }
fluid_preset_t* viewPreset(fluid_sfont_t* view, int bank, int preset) {
    return fluid_sfont_get_preset(seen(view), bank, preset);
}
void viewIterationStart(fluid_sfont_t* view) { fluid_sfont_iteration_start(seen(view)); }
fluid_preset_t* viewIterationNext(fluid_sfont_t* view) { return fluid_sfont_iteration_next(seen(view)); }
// Frees the wrapper only, never the font behind it; 0 tells the library that the deletion went
// through.
int viewFree(fluid_sfont_t* view) {
    delete_fluid_sfont(view);
    return 0;
}

} // namespace

fluid_sfont_t* newFontView(fluid_sfont_t* font) {
    fluid_sfont_t* view = new_fluid_sfont(viewName, viewPreset, viewIterationStart, viewIterationNext, viewFree);
    if (view) fluid_sfont_set_data(view, font);
    return view;
}

} // namespace pellomar::midi
