// The text shown on a node, through whatever text component it carries (found by its described field "text"), so
// that code below the text system can write labels.
#pragma once

#include "platform/scene/node.h"

#include <optional>
#include <string>

namespace pellomar {

/// Sets the text of the first component of the node, or of its first descendant, that has a "text" field; false
/// when there is none.
bool setNodeText(Node& node, const std::string& text);
std::optional<std::string> nodeText(const Node& node);
/// Adds the text component (by its described name "Text") to a node, centred, in the kit's ink colour, and shows
/// the text; without a text system the node only keeps the text in its name's stead.
bool addLabel(Node& node, const std::string& text, float fontSize = 28);

} // namespace pellomar
