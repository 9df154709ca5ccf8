// The rules of the music-synthesis games, as plain functions over the material: how a material is read, where the
// stage slots stand, which slot a starting instrument goes to, what the clock shows and what the run reports.
#pragma once

#include "game_kit/base/game_result.h"
#include "platform/data/json.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pellomar::instruments {

/// The seconds a material without "countDown" plays.
inline constexpr float kDefaultSynthesisSeconds = 60;
/// The frame interval of an image-frame figure whose material gives none that can run.
inline constexpr float kDefaultFrameSeconds = 0.1f;

/// A material as the game uses it; refilled by every hand-over.
struct MusicSynthesisJsonData {
    /// Every slot text ("row-column"), in data order.
    std::vector<std::string> StagesPosList;
    /// Instruments that start on a stage, and the slots that take them; consumed while the slots are made.
    std::vector<std::string> defultInstrList;
    std::vector<std::string> defultStagePosList;
    /// Instrument type to the local path of its loop, in "musicArr" order.
    std::vector<std::pair<std::string, std::string>> musicTypeUrlDic;
    /// Instrument type to the addresses of its frames.
    std::vector<std::pair<std::string, std::vector<std::string>>> typeImgDic;
    std::string imageUrl;
    /// The count-down's seconds as the data wrote them; empty when absent.
    std::string countDownTimes;

    const std::vector<std::string>& framesOf(const std::string& type) const;
};

/// The drops of each instrument on a stage, in "musicArr" order.
using DragCounts = std::vector<std::pair<std::string, int>>;

/// What reading a material found, beside the configuration.
struct MaterialRead {
    /// "speed", when the material gave one that can run.
    std::optional<float> speed;
    /// One log line for each thing of the material that was left out.
    std::vector<std::string> skipped;
};

/// The first character upper-cased, the rest as it is ("drum" is "Drum").
std::string TitleToUpper(std::string_view text);

/// The template file of an instrument's own figure in `folder`, or "" for a type that cannot name a file (anything
/// but letters, digits and "_").
std::string figureFile(std::string_view folder, std::string_view type);

/// Reads a material into `into` and `counts`, after clearing their lists. `localPath` turns a loop's address into the
/// lesson folder's file. An empty material (missing or no object) leaves the background, the count-down and the
/// speed as they were. A repeated instrument type, an entry without "type", a "speed" that is not above 0 and a
/// "countDown" that is not a number are left out, each with its line in `skipped`.
MaterialRead readSynthesisMaterial(const JsonNode& material, MusicSynthesisJsonData& into, DragCounts& counts,
                                   const std::function<std::string(const std::string&)>& localPath);

/// The seconds a run plays: the data's count-down, or 60 when it gave none that reads as a number.
float countDownSeconds(const std::string& countDownTimes);

struct StageSlot {
    int row = 0;
    int column = 0;
};
/// A slot text: two whole numbers joined by "-"; nullopt for anything else.
std::optional<StageSlot> parseSlot(std::string_view text);

/// Where a slot stands under the stage, or the log line that refuses it.
struct SlotPlace {
    std::optional<glm::vec2> at;
    std::string refusal;
};
SlotPlace slotPlace(StageSlot slot);

/// For each slot text in order, the instrument it starts with ("" for none): the first remaining default instrument
/// goes to a slot whose text is among the remaining default positions, and both are used up. So starting instruments
/// follow the order of the slots, not the pairing of the two default lists.
std::vector<std::string> startingInstruments(const std::vector<std::string>& slots,
                                             std::vector<std::string> defaultPositions,
                                             std::vector<std::string> defaultInstruments);

/// The drawing order of a figure on a slot, by the slot's row (the last character of its name); nullopt leaves it.
std::optional<int> spriteLayerFor(std::string_view slotName);

/// What the clock shows: the whole seconds left, cut toward zero, followed by "s"; never below "0s".
std::string timeLabel(float secondsLeft);

/// The result record: "total_time" 180, "game_type" 23, "game_id", "mode" and "dragCountArr" in `counts` order.
std::string synthesisResultJson(const std::string& gameId, int mode, const DragCounts& counts);

/// The instruments the child put on a stage at least once, and all drops together.
struct BandSummary {
    int instruments = 0;
    int drops = 0;
};
BandSummary summarise(const DragCounts& counts);
/// What the end card says of a run.
std::string bandWords(const BandSummary& summary);
/// The end card's verdict: a band is the child's own, with nothing in it right or wrong, so a run that put someone
/// on the stage is finished, with its words and no stars; one that put no one there is told so, as a loss.
GameVerdict bandVerdict(const BandSummary& summary);

} // namespace pellomar::instruments
