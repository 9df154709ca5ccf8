/*
 * Tells the script registry and the game catalogue about the rhythm games. Most classes are
 * registered under their own name with the base they extend, and a catalogue entry then ties a
 * game number to the Lua template of that game. Helper widgets, scenes and intermediate bases get
 * a registry entry but no number. Where a base is registered here too, it comes before the classes
 * built on it.
 */
#include "games/rhythm/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "game_kit/rhythm/judged_lane_game.h"
#include "games/rhythm/animal/experience_rhythm_game.h"
#include "games/rhythm/bells/press_clock_game.h"
#include "games/rhythm/bells/rhythm_press_clock_main.h"
#include "games/rhythm/bells/rhythm_press_clock_new2.h"
#include "games/rhythm/creation/creation_widgets.h"
#include "games/rhythm/creation/rhythm_creation.h"
#include "games/rhythm/knock/knock_drum_game.h"
#include "games/rhythm/quaver_jump.h"
#include "games/rhythm/rainbow_sugar.h"
#include "games/rhythm/scrolling/rhythm_game.h"
#include "games/rhythm/slot/loop_play_picture.h"
#include "games/rhythm/slot/slot_machine_game.h"
#include "games/rhythm/taiko/taiko_expert.h"
#include "games/rhythm/tita/tita_game_main.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::games::rhythm {

// A new game needs both halves: the class in the registry and a number with its template in the
// catalogue. The registered string repeats the C++ class name, so renaming a class means changing
// it here as well.
void registerTypes(Registry& registry) {
    // The slot and bells folders each bring a kit of their own, added to the global template
    // library ahead of the types and the catalogue entries that follow.
    TemplateLibrary::global().addKit("games/rhythm/slot/kit.lua");
    TemplateLibrary::global().addKit("games/rhythm/bells/kit.lua");
    registry.add<QuaverJumpMain, LittleGameBase>("QuaverJumpMain");
    GameCatalogue::add(45, "games/rhythm/quaver_jump.lua");
    registry.add<EatRainbowSugarMain, LittleGameBase>("EatRainbowSugarMain");
    GameCatalogue::add(59, "games/rhythm/rainbow_sugar.lua");
    registry.add<AnimalAnimat>("AnimalAnimat");
    registry.add<ArcSlider>("ArcSlider");
    // One template and one number, 56, stand for all three creation classes; the two variants
    // extend RhythmCreation and have no entry of their own.
    registry.add<RhythmCreation, LittleGameBase>("RhythmCreation");
    registry.add<RhythmCreation_Counterpoint, RhythmCreation>("RhythmCreation_Counterpoint");
    registry.add<RhythmCreation_Mono, RhythmCreation>("RhythmCreation_Mono");
    GameCatalogue::add(56, "games/rhythm/creation/rhythm_creation.lua");
    registry.add<LoopPlayPicture>("LoopPlayPicture");
    registry.add<SlotMachineGame, LittleGameBase>("SlotMachineGame");
    registry.add<SlotMachineGameLayer, SlotMachineGame>("SlotMachineGameLayer");
    registry.add<AfricanDrumSlotMachineGameLayer, SlotMachineGame>("AfricanDrumSlotMachineGameLayer");
    GameCatalogue::add(60, "games/rhythm/slot/slot_machine.lua");
    GameCatalogue::add(61, "games/rhythm/slot/african_drum_slot_machine.lua");
    registry.add<KnockDrumGame, LittleGameBase>("KnockDrumGame");
    GameCatalogue::add(17, "games/rhythm/knock/knock_drum.lua");
    registry.add<ExperienceRhythmGameLayer, LittleGameBase>("ExperienceRhythmGameLayer");
    GameCatalogue::add(85, "games/rhythm/animal/experience_rhythm.lua");
    // From here on, games that define kGameType are entered through that constant, so the number
    // is kept in the class instead of being repeated as a literal.
    registry.add<TaikoExpert, JudgedLaneGame>("TaikoExpert");
    GameCatalogue::add(TaikoExpert::kGameType, "games/rhythm/taiko/taiko_expert.lua");
    registry.add<RhythmGame, LittleGameBase>("RhythmGame");
    GameCatalogue::add(RhythmGame::kGameType, "games/rhythm/scrolling/rhythm_game.lua");
    registry.add<TiTaGameMain, LittleGameBase>("TiTaGameMain");
    GameCatalogue::add(TiTaGameMain::kGameType, "games/rhythm/tita/tita_game.lua");
    registry.add<RhythmScene>("RhythmScene");
    registry.add<PressClockGame, LittleGameBase>("PressClockGame");
    registry.add<RhythmPressClockNew2, PressClockGame>("RhythmPressClockNew2");
    registry.add<RhythmPressClockMain, PressClockGame>("RhythmPressClockMain");
    GameCatalogue::add(RhythmPressClockNew2::kGameType, "games/rhythm/bells/press_clock_new2.lua");
    // The second number of the same class: both of its constants lead to one template, so a change
    // to press_clock_new2.lua reaches both entries.
    GameCatalogue::add(RhythmPressClockNew2::kBlowGameType, "games/rhythm/bells/press_clock_new2.lua");
    GameCatalogue::add(RhythmPressClockMain::kGameType, "games/rhythm/bells/press_clock_main.lua");
}

} // namespace pellomar::games::rhythm
