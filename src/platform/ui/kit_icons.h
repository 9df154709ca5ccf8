// The kit's drawn icons by name, for code that changes the picture on a kit part (a play button that turns into a
// pause button).
#pragma once

#include <memory>
#include <string_view>

namespace pellomar {

class Node;
class Sprite;

/// The sprite of one of the kit's drawn icons ("again" is "kit/art/icon_again"), or of a drawn picture by its path
/// ("kit/art/mascot_cheer"); null when there is no such drawing.
std::shared_ptr<Sprite> kitIcon(std::string_view name);

/// Shows that icon on the node's image. False, and nothing changes, when the node has no image or the icon no
/// drawing.
bool showKitIcon(Node* node, std::string_view name);

} // namespace pellomar
