// The learn-stave games' rules, as plain functions over plain data: reading the window exercise, the window a sprite
// belongs to, the ten-minute clock and the report, and the lamp game's modes and panel table.
#pragma once

#include "game_kit/rules/tried_run.h"

#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class JsonNode;

/// One exercise of the window game: the windows in use, and one sprite after another with its picture, its note and
/// the window it belongs to.
struct StaveWindowExercise {
    std::vector<int> roomList;
    std::vector<int> spriteNumList;
    std::vector<std::string> spriteAudioList;
    std::vector<std::string> spriteNameList;
    std::vector<std::string> spriteUrlArr;
    bool isUseUrlSprite = false;
    std::size_t spriteCount() const { return spriteNumList.size(); }
};

/// The exercise of a game-data document: the root's own `game_data` (direct form) or its `game_group`'s (material
/// form). None when the document has neither. Sprites whose note or window is missing are kept with empty text, so
/// that the lists stay parallel.
std::optional<StaveWindowExercise> readStaveWindowExercise(const JsonNode& root);

/// Whether a clicked window takes the current sprite: its name is the window number the sprite belongs to.
bool windowTakesSprite(const std::string& windowName, const std::string& spriteName);

/// Where a picture index of the data points: the index into a list of `count` pictures, or none outside it.
std::optional<std::size_t> pictureIndex(int index, std::size_t count);

/// Seconds after which a learn-stave game gives up, and the text it reports then.
inline constexpr float kStaveTimeLimit = 600;
inline constexpr const char* kStaveTimeOutText = "10*60";

/// One frame of the play clock: the time after the frame, and whether the limit was passed before it.
struct StaveClockStep {
    float timer = 0;
    bool timedOut = false;
};
/// The clock stands once past the limit: the frame that finds it there times out instead of counting on.
StaveClockStep stepStaveClock(float timer, float frameSeconds, float limit = kStaveTimeLimit);
/// How the window game ends: the status it reports (0 every sprite home, 1 out of time, 2 every sprite home only by
/// knocking on windows at random) and its card. A lost card lights no star: the words say how far the child came.
struct StaveWindowEnd {
    int status = 0;
    GameVerdict verdict;
};
/// From the status the play gave (0 or 1), the sprites home and the tries at the windows.
StaveWindowEnd staveWindowEnd(int status, int home, const TriedRun& tries);

/// How the lamp game ends, from the status the play gave (0 or 1), the lamps lit and the tries (an item a lamp): status
/// 2 when every lamp was lit only by trying it on place after place, or when no more lamps went to their own place at
/// once than dropping each on any of the staff's places gets but rarely (`kRarelyByLuck`).
struct LampEnd {
    int status = 0;
    GameVerdict verdict;
};
LampEnd lampEnd(int status, int lit, const TriedRun& tries);

/// The result a learn-stave game hands back: the time played, as the total and as the time it took, and its type.
std::string staveGameReport(int gameType, float timer);

// ---- The lamp game.

/// A lamp game mode's panel: the children of its targets and home slots.
struct LampPanelLayout {
    int mode = 1;
    int firstRoom = 1, lastRoom = 4;
    int firstLine = 5, lastLine = 9;
    /// A target at child index i has its home slot at child i + homeOffset.
    int homeOffset = 9;
    int lamps = 9;
};

/// The mode of a `dpType`: below 2 (or missing) gives 1.
int lampModeOf(int dpType);
/// The layout of a mode, none for a mode without a panel (above 4).
std::optional<LampPanelLayout> lampPanelLayout(int mode);
/// Whether a node name is a drop target of the lamp game (it holds "_" and "line" or "room").
bool isLampTarget(const std::string& name);
bool isRoomTarget(const std::string& name);
/// Whether a target takes the lamp of an origin name.
bool lampFits(const std::string& targetName, const std::string& originName);

} // namespace pellomar
