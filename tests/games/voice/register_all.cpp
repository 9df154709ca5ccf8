#include "content/register_types.h"
#include "core/register_types.h"
#include "engines/register_types.h"
#include "game_kit/register_types.h"
#include "games/register_types.h"
#include "platform/register_types.h"
#include "platform/script/type.h"
#include "ui/register_types.h"

namespace pellomar {

/// The types the games' templates name, registered once.
void registerAllForVoiceTests() {
    Registry& registry = Registry::global();
    if (registry.find("PitchGameCtrl")) return;
    platform::registerTypes(registry);
    core::registerTypes(registry);
    ui::registerTypes(registry);
    engines::registerTypes(registry);
    content::registerTypes(registry);
    game_kit::registerTypes(registry);
    games::registerTypes(registry);
}

} // namespace pellomar
