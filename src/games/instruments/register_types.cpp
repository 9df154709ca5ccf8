/*
 * Makes the instrument games available to the rest of the program through one call, registerTypes.
 * The Registry it is given receives each script type under a text name, with a base type where one
 * is named. GameCatalogue ties a game number to the panel script that opens for it, and the global
 * TemplateLibrary receives the kits of the synthesis, folk and virtual instruments.
 */
#include "games/instruments/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/instruments/bell_spirits/play_bell_spirit.h"
#include "games/instruments/folk/analog_instrument.h"
#include "games/instruments/mascot_bells/mascot_parts.h"
#include "games/instruments/mascot_bells/my_key_board_manager.h"
#include "games/instruments/mascot_bells/play_bell_spirit_lolo.h"
#include "games/instruments/synthesis/music_synthesis.h"
#include "games/instruments/virtual/virtual_musical.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::instruments {

void registerTypes(Registry& registry) {
    registry.add<MyKeyBoardManager>("MyKeyBoardManager");
    registry.add<AnimationController>("AnimationController");
    registry.add<SpriteGetter>("SpriteGetter");
    registry.add<PlayBellSpiritLolo, LittleGameBase>("PlayBellSpiritLolo");
    GameCatalogue::add(114, "games/instruments/mascot_bells/play_bell_spirit_lolo.lua");
    registry.add<PlayDoReMiClip>("PlayDoReMiClip");
    registry.add<PackLoader>("PackLoader");
    registry.add<PlayBellSpirit, LittleGameBase>("PlayBellSpirit");
    GameCatalogue::add(111, "games/instruments/bell_spirits/play_bell_spirit.lua");
    TemplateLibrary::global().addKit("games/instruments/synthesis/kit.lua");
    TemplateLibrary::global().addKit("games/instruments/folk/kit.lua");
    TemplateLibrary::global().addKit("games/instruments/virtual/kit.lua");
    registry.add<MusicSynthesisAnimDrag>("MusicSynthesisAnimDrag");
    registry.add<MusicSynthesisStageBtn>("MusicSynthesisStageBtn");
    // The second template argument names the base script, and each base is registered before the
    // type that extends it.
    registry.add<MusicSynthesisAnimDrag_PressClock, MusicSynthesisAnimDrag>("MusicSynthesisAnimDrag_PressClock");
    registry.add<MusicSynthesisStageBtn_PressClock, MusicSynthesisStageBtn>("MusicSynthesisStageBtn_PressClock");
    registry.add<MusicSynthesisController, LittleGameBase>("MusicSynthesisController");
    registry.add<MusicSynthesisController_PressClock, MusicSynthesisController>("MusicSynthesisController_PressClock");
    // Numbers 23 and 100 open the same panel. MusicSynthesisController::Create asks for 23, so the
    // number here and the one there must stay equal.
    GameCatalogue::add(23, "games/instruments/synthesis/music_synthesis_panel.lua");
    GameCatalogue::add(100, "games/instruments/synthesis/music_synthesis_panel.lua");
    // MusicSynthesisController_PressClock::Create instantiates this entry by the same number, 72.
    GameCatalogue::add(72, "games/instruments/synthesis/press_clock/music_synthesis_press_clock_panel.lua");
    registry.add<AnalogInstrumentCtrl>("AnalogInstrumentCtrl");
    registry.add<AnalogInstrument, LittleGameBase>("AnalogInstrument");
    GameCatalogue::add(69, "games/instruments/folk/panel_analog_instrument.lua");
    KBTMusical::registerVirtualTypes(registry);
    // The path comes from a constant of the game class, not from a literal as in the other
    // entries.
    GameCatalogue::add(24, KBTMusical::VirtualMusicalGame::kTemplate);
}

} // namespace pellomar::instruments
