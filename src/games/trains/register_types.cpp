/*
 * Makes the train games known to the program: registerTypes gives the script types their names in
 * the registry and ties numeric game types to Lua templates in the catalogue. The names and
 * numbers are lookup keys: InstrumentClassify is opened as type 20, for example.
 */
#include "games/trains/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/trains/instrument_classify.h"
#include "games/trains/rhythm_instrument_game.h"
#include "games/trains/rhythm_instrument_identify_game.h"
#include "games/trains/zq_game_instrument.h"
#include "platform/script/type.h"

namespace pellomar::trains {

void registerTypes(Registry& registry) {
    registry.add<ZqGameInstrument>("ZqGameInstrument");
    registry.add<ZqGameCompartment>("ZqGameCompartment");
    registry.add<InstrumentClassify, LittleGameBase>("InstrumentClassify");
    GameCatalogue::add(20, "games/trains/instrument_classify.lua");
    registry.add<GRhythm_RhythmInstrumentGame, LittleGameBase>("GRhythm_RhythmInstrumentGame");
    GameCatalogue::add(62, "games/trains/rhythm_instrument_game.lua");
    // Types 62 and 97 open the same template, so a change to it reaches both.
    GameCatalogue::add(97, "games/trains/rhythm_instrument_game.lua");
    registry.add<GRhythm_RhythmInstrumentIdentifyGame, GRhythm_RhythmInstrumentGame>(
        "GRhythm_RhythmInstrumentIdentifyGame");
    GameCatalogue::add(64, "games/trains/rhythm_instrument_identify_game.lua");
    GameCatalogue::add(101, "games/trains/rhythm_instrument_identify_game.lua");
}

} // namespace pellomar::trains
