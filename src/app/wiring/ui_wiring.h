// Fills the hooks by which the widgets reach the layers above them: the album and share upload of panel captures,
// and where sprite atlases are loaded from.
#pragma once

namespace pellomar::app {
void wireUi();
}
