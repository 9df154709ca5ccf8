// The kit's card look for images built in code: a rounded rectangle that stretches without bending its corners,
// tinted by the image's colour, with a soft shadow below.
#pragma once

namespace pellomar {

class Image;

void makeKitCard(Image& image);

} // namespace pellomar
