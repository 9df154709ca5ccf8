// The screen's score layout as the score renderers take it.
#pragma once

#include "core/scenes/screen_resolution.h"
#include "engines/score/render_tree.h"

namespace pellomar {

/// Sets the view and note sizes of `info` to the preset's; the rest of it stays.
inline void applyViewPreset(RenderInfor& info, const ScoreViewPreset& preset) {
    info.viewWidth = preset.viewWidth;
    info.viewHeight = preset.viewHeight;
    info.baseNoteWidth = preset.baseNoteWidth;
    info.spaceHeight = preset.spaceHeight;
}

/// A layout of the screen's default view and nothing else.
inline RenderInfor defaultRenderInfo() {
    RenderInfor info;
    applyViewPreset(info, ScreenResolution::DefaultRenderInfor());
    return info;
}

} // namespace pellomar
