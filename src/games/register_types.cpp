/*
 * Gathers the registration of the game folders behind two calls: one forwards the registry to the
 * games' own registerTypes functions, the other forwards the engine to the games that add scenes
 * here.
 */
#include "games/register_types.h"

#include "games/balance/register_types.h"
#include "games/barlines/register_types.h"
#include "games/birds/register_types.h"
#include "games/bounce/register_types.h"
#include "games/cards/register_types.h"
#include "games/choice/register_types.h"
#include "games/cursor_fish/register_types.h"
#include "games/dance/register_types.h"
#include "games/fish/register_types.h"
#include "games/fruit/register_types.h"
#include "games/instruments/register_types.h"
#include "games/keys/register_types.h"
#include "games/learnstave/register_types.h"
#include "games/literacy/register_types.h"
#include "games/ninegrid/register_types.h"
#include "games/percussion/register_types.h"
#include "games/photobooth/register_types.h"
#include "games/piano/playalong/register_types.h"
#include "games/piano/register_types.h"
#include "games/pictures/register_types.h"
#include "games/pitch/register_types.h"
#include "games/puzzles/register_types.h"
#include "games/rhythm/register_types.h"
#include "games/show/register_types.h"
#include "games/sight_singing/register_types.h"
#include "games/stage/register_types.h"
#include "games/trains/register_types.h"
#include "games/voice/register_types.h"
#include "games/walkhome/register_types.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"

namespace pellomar::games {

// Passes the registry on and describes nothing itself. A new game folder needs both its include
// above and a call here; with the call left out the code still compiles, but this function
// registers nothing of that game.
void registerTypes(Registry& registry) {
    balance::registerTypes(registry);
    barlines::registerTypes(registry);
    birds::registerTypes(registry);
    bounce::registerTypes(registry);
    cards::registerTypes(registry);
    choice::registerTypes(registry);
    cursor_fish::registerTypes(registry);
    dance::registerTypes(registry);
    fish::registerTypes(registry);
    fruit::registerTypes(registry);
    instruments::registerTypes(registry);
    keys::registerTypes(registry);
    learnstave::registerTypes(registry);
    literacy::registerTypes(registry);
    ninegrid::registerTypes(registry);
    percussion::registerTypes(registry);
    photobooth::registerTypes(registry);
    piano::registerTypes(registry);
    pictures::registerTypes(registry);
    pitch::registerTypes(registry);
    puzzles::registerTypes(registry);
    rhythm::registerTypes(registry);
    show::registerTypes(registry);
    // The namespace is written without the underscore that its folder, sight_singing, has in the
    // include path.
    sightsinging::registerTypes(registry);
    stage::registerTypes(registry);
    trains::registerTypes(registry);
    voice::registerTypes(registry);
    walkhome::registerTypes(registry);
}

// Separate from registerTypes because it needs the engine, not the registry. Just piano,
// cursor_fish and pictures are asked for scenes here; another game that gains an addScenes of its
// own must be added by hand.
void addScenes(Engine& engine) {
    piano::addScenes(engine);
    cursor_fish::addScenes(engine);
    pictures::addScenes(engine);
}

} // namespace pellomar::games
