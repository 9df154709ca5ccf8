// The instrument jigsaw as plain data and plain functions: the material read from its data, the layout an
// instrument is played on, the progress area, how a drop is judged and how an outline under a carried piece is
// tinted, and the record.
#pragma once

#include "game_kit/rules/tried_run.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace pellomar {

class JsonNode;

/// The material, every list in instrument order; the inner lists in piece order.
struct PuzzleGameData {
    std::string groupName;
    std::vector<std::string> instrumentName;
    std::vector<int> direction;
    std::vector<std::string> wholeImgUrl;
    std::vector<std::string> completeAudioUrl;
    std::vector<std::vector<std::string>> realUrl, spicesAudioUrl, outLineurl;
};

/// What the child did in a run.
struct PuzzleGameResuleDataClass {
    int totalTime = 0;
    int clickImageCount = 0;
    int dragImageCount = 0;
    int dragErrorCount = 0;
    int rePlayCount = 0;
};

namespace jigsaw {

/// The material and where it came from: a lesson hands the whole node (its "game_id" and "game_data"), a game
/// played alone only the "game_data" list.
struct Read {
    PuzzleGameData data;
    int mode = 0;
    std::string gameId;
};

/// Reads the first material of the data. False, with the reason, when there is none or it names no instrument.
bool ParseData(const JsonNode& node, bool inMiniGame, Read& out, std::string& error);

/// The layout template an instrument is played on: the erhu and the morin khuur have their own; otherwise
/// direction 1 is an upright instrument, 0 one lying down, and any other a grid.
std::string layoutFor(const std::string& name, int direction);

/// The size of the progress area for `count` instruments: a marker each and room for the group's name.
glm::vec2 progressAreaSize(int count);

enum class DropKind { Correct, Wrong, Elsewhere };
/// A drop on the outline "_" + the piece's name is right; on another outline (a name with "_") wrong; anywhere
/// else the piece goes back.
DropKind judgeDrop(const std::string& underName, const std::string& pieceName);

enum class OutlineTint { Off, Green, Red };
/// The tint of a carried piece's outline over a node: green over its own outline, red over another, none elsewhere.
OutlineTint tintFor(const std::string& underName, const std::string& pieceName);

/// How a finished jigsaw ends: passed only when the pieces went on their outlines at their first drop more often
/// than dropping them on outlines at random does but rarely (`kJigsawGuessShare`, `kRarelyByLuck`), stars from that
/// share, the words given.
/// A piece dropped at random on one of its instrument's three outlines lands on its own one time in three, then in
/// two, and the last always: pieces tried on outline after outline put every jigsaw together, one run in two with
/// half the pieces right at their first drop.
inline constexpr float kJigsawGuessShare = 0.5f;
TriedEnd jigsawEnd(const TriedRun& run, std::string wonWords, std::string lostWords);

/// Whole seconds played, truncated; never below 0.
int wholeSeconds(float seconds);

/// The record: "total_time", "game_type" 19, "game_id", "mode", then the tap, error and drag counts.
std::string GetResultData(const PuzzleGameResuleDataClass& counts, float seconds, const std::string& gameId,
                          int mode);

} // namespace jigsaw
} // namespace pellomar
