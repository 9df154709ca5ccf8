// Drawing constants shared by every layer that draws staff notation. Layers set them before drawing; nothing resets
// them.
#pragma once

namespace pellomar {

struct QVTSize;

struct MusicNotationConfig {
    /// Lead-in measures; the measure numbers shown are the index minus this plus 1.
    static inline int headMeasureNum = 0;
    static inline float spaceHeight = 16;
    static inline float baseNoteWidth = 48;
    static inline float globalScale = 0.53f;
    static inline float cursorOffsetWidth = 0;
    static inline bool cursorActive = true;
    /// When false, bar lines of hidden measures are drawn transparent.
    static inline bool measureSplitActive = true;

    /// Turns a sprite's pixel rectangle into its drawn size.
    static void reScaleRectSize(QVTSize& rect);
};

} // namespace pellomar
