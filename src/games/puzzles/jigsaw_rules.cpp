/*
 * Turns the jigsaw's JSON into parallel lists, picks a layout, judges drops and builds the record
 * and the final verdict. No state is kept between calls. Drops are judged by node names alone: a
 * piece's name and the name of the node under it must follow the "_" convention, and tintFor asks
 * judgeDrop so that the tint shown while carrying agrees with the result of letting go.
 */
#include "games/puzzles/jigsaw_rules.h"

#include "platform/data/json.h"

#include <algorithm>
#include <cmath>

namespace pellomar::jigsaw {

namespace {
/// A marker's width, and the room the group's name takes besides them.
constexpr float kMarkerWidth = 40, kNameRoom = 130, kAreaHeight = 75;

// Adds one text per list entry, so position j in the result is piece j.
std::vector<std::string> texts(const JsonNode& list, const char* key) {
    std::vector<std::string> out;
    for (std::size_t j = 0; j < list.size(); ++j) out.push_back(list[j][key].asString());
    return out;
}
} // namespace

// `out` is reset first, so nothing of an earlier read survives. After a failure it may hold the
// mode and game id, but its lists are empty.
bool ParseData(const JsonNode& node, bool inMiniGame, Read& out, std::string& error) {
    out = {};
    const JsonNode* levels = &node;
    if (inMiniGame) {
        out.mode = 1;
    } else {
        out.mode = 0;
        out.gameId = node["game_id"].asString();
        levels = &node["game_data"];
    }
    const JsonNode& material = (*levels)[0]["material_data"][0];
    if (!material.isObject()) {
        error = "no material in game_data[0].material_data[0]";
        return false;
    }
    const JsonNode& instruments = material["instrumentArr"];
    if (!instruments.isArray() || instruments.size() == 0) {
        error = "no instrument in instrumentArr";
        return false;
    }
    PuzzleGameData& data = out.data;
    data.groupName = material["groupName"].asString();
    for (std::size_t i = 0; i < instruments.size(); ++i) {
        const JsonNode& each = instruments[i];
        // Each list gets exactly one entry per instrument here, which lets callers use one index i
        // across all of them.
        data.instrumentName.push_back(each["name"].asString());
        data.direction.push_back(each["direction"].asInt());
        data.wholeImgUrl.push_back(each["wholeImg"].asString());
        data.completeAudioUrl.push_back(each["completeMusic"].asString());
        const JsonNode& spices = each["spices"];
        data.realUrl.push_back(texts(spices, "realImg"));
        data.spicesAudioUrl.push_back(texts(spices, "audio"));
        data.outLineurl.push_back(texts(spices, "outlineImg"));
    }
    return true;
}

// The two names are tested before the direction and so override it. PuzzleGameCtrl::InitGame picks
// the template by the last character of the result, so each name must end in a digit from 1 to 5.
std::string layoutFor(const std::string& name, int direction) {
    if (name == "二胡") return "PuzzleGameType4";
    if (name == "马头琴") return "PuzzleGameType5";
    if (direction == 1) return "PuzzleGameType1";
    if (direction == 0) return "PuzzleGameType2";
    return "PuzzleGameType3";
}

// Three instruments give 40 * 3 + 130 = 250 wide and 75 high.
glm::vec2 progressAreaSize(int count) { return {kMarkerWidth * static_cast<float>(count) + kNameRoom, kAreaHeight}; }

// The exact match comes first because the right outline's name holds a "_" too. For piece "2",
// "_2" is Correct, "_1" is Wrong, and "2" or an empty name is Elsewhere.
DropKind judgeDrop(const std::string& underName, const std::string& pieceName) {
    if (underName == "_" + pieceName) return DropKind::Correct;
    if (underName.find('_') != std::string::npos) return DropKind::Wrong;
    return DropKind::Elsewhere;
}

OutlineTint tintFor(const std::string& underName, const std::string& pieceName) {
    switch (judgeDrop(underName, pieceName)) {
    case DropKind::Correct: return OutlineTint::Green;
    case DropKind::Wrong: return OutlineTint::Red;
    case DropKind::Elsewhere: break;
    }
    return OutlineTint::Off;
}

int wholeSeconds(float seconds) {
    // Casting NaN, infinity or a value beyond the range of int is undefined, so non-finite times
    // end here as 0.
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return static_cast<int>(seconds);
}

// The time written comes from `seconds`; counts.totalTime is not read.
std::string GetResultData(const PuzzleGameResuleDataClass& counts, float seconds, const std::string& gameId,
                          int mode) {
    JsonNode out = JsonNode::object();
    out.set("total_time", wholeSeconds(seconds));
    out.set("game_type", 19);
    out.set("game_id", gameId);
    out.set("mode", mode);
    out.set("clickImageCount", counts.clickImageCount);
    out.set("dragErrorCount", counts.dragErrorCount);
    out.set("dragImageCount", counts.dragImageCount);
    return out.dump();
}

// A run that could well be luck gets status 2 and a score of 0 of 1, whatever was put together;
// otherwise triedVerdict works out the card from the run.
TriedEnd jigsawEnd(const TriedRun& run, std::string wonWords, std::string lostWords) {
    TriedEnd end;
    if (!knewAnswers(run, kJigsawGuessShare, kRarelyByLuck)) {
        end.status = 2;
        end.verdict = GameVerdict::of(false, 0, 1, std::nullopt, std::move(lostWords));
        return end;
    }
    end.verdict = triedVerdict(run, std::nullopt, std::move(wonWords), kJigsawGuessShare, kRarelyByLuck);
    return end;
}

} // namespace pellomar::jigsaw
