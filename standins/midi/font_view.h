// A view of a sound font that one synthesizer read, for others to play: its presets are the font's own, and deleting
// the view leaves the font alone, so that one reading of a font serves several synthesizers.
#pragma once

typedef struct _fluid_sfont_t fluid_sfont_t;

namespace pellomar::midi {

/// A new view of `font` (null when the library makes none). A synthesizer it is added to deletes it with itself; the
/// font must outlive every synthesizer that holds a view of it.
fluid_sfont_t* newFontView(fluid_sfont_t* font);

} // namespace pellomar::midi
