// The star and the flash the rhythm bird games show for a tap on time.
#pragma once

namespace pellomar {

class Image;

/// The star grows to twice its size as it fades, and the flash fades after a moment. With `putBack`, the faded star
/// shrinks to nothing and turns opaque again, for a game whose star is next shown by its scale alone.
void flashStar(Image* star, Image* flash, bool putBack);

} // namespace pellomar
