// What the score bands share in building their scene: the named UI children they lay out in, placed by anchor,
// pivot, size and position.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace pellomar {

class Node;

/// The child of that name, made as a UI rectangle when there is none.
Node& uiChild(Node& parent, const std::string& name);
/// Anchors (both corners at `anchor`), pivot, size and position, a UI rectangle added when the node has none.
void placeRect(Node& node, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec3 position);

} // namespace pellomar
