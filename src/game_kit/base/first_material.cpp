/*
 * Follows one fixed path and tests only the node at its end; `error` is written only on failure.
 */
#include "game_kit/base/first_material.h"

#include "platform/data/json.h"

namespace pellomar {

const JsonNode* firstMaterial(const JsonNode& root, std::string& error) {
    const JsonNode& material = root["game_group"]["game_data"][0]["material_data"][0];
    if (material.isObject()) return &material;
    error = "no game_group.game_data[0].material_data[0]";
    return nullptr;
}

} // namespace pellomar
