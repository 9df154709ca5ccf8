// The photo-booth games: a framed photo of the child with a QR code and an invitation printed into it.
#pragma once

namespace pellomar {
class Registry;
namespace photobooth {
void registerTypes(Registry& registry);
} // namespace photobooth
} // namespace pellomar
