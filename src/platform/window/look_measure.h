// The screen as the look rules see it: every text, picture, button and toast drawn now, in design units from the
// bottom left, clipped by the masks above them. The look check measures it after each step of a scenario; a toast
// measures it to find where it hides nothing.
#pragma once

#include "platform/program/look_rules.h"

#include <string>
#include <vector>

namespace pellomar {

/// How a target's reach is found: `Probed` asks what a finger at it would touch first (a button under a dialog is
/// out of reach); `Assumed` takes every target as reachable, which costs nothing, and leaves what lies under a
/// dialog's shade to the drawing order.
enum class LookTouches { Probed, Assumed };

/// The screen now; the nodes named in `toastNames` are toasts.
LookScreen measureLook(const std::vector<std::string>& toastNames, LookTouches touches);
/// Looks taken since start; a toast over a still screen takes none.
long lookCount();

} // namespace pellomar
