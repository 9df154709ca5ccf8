// The pictures a first start asks for before its home screen is built, read from the shelves' reply.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pellomar {
class JsonNode;
}

namespace pellomar::app {

/// The cards' picture addresses of a shelves reply (`data` holds one list of cards a shelf), the first card of every
/// shelf first, then the second of every shelf, and so on: those that a screen of any width shows come first. Each
/// address once, at most `limit` of them; a reply of another shape gives none.
std::vector<std::string> firstCardPictures(const JsonNode& reply, std::size_t limit);

} // namespace pellomar::app
