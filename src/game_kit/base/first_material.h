// The games that read their stored game-data text themselves take only its first material.
#pragma once

#include <string>

namespace pellomar {

class JsonNode;

/// `game_group`.`game_data`[0].`material_data`[0] of a game-data text in the lesson form; null, with the reason,
/// when the text has no such object. The node lives in `root`.
const JsonNode* firstMaterial(const JsonNode& root, std::string& error);

} // namespace pellomar
