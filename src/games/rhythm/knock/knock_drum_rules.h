// The rules of the knock-drum game as plain functions: its questions, the points of an attempt and the dialog's text.
#pragma once

#include "game_kit/base/game_result.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace pellomar {
class JsonNode;
}

namespace pellomar::knock {

/// One note on the score's picture, as fractions of the picture's size, from its top left.
struct TargetArea {
    float x = 0, y = 0, width = 0, height = 0;
    int isCorrect = 0;
    bool real = false; // hit in this attempt
};

enum class PlayMode { beatMode = 0, tampoMode = 1 };

struct DataEntity {
    std::string music_img, topic_voice, topic_request;
    int start_beat_index = 0, end_beat_index = 0;
    int pass_rate = 0;
    std::string music_file, qvt;
    PlayMode mode = PlayMode::tampoMode;
    std::vector<TargetArea> target_area;
};

/// One question and how it went.
struct PlaceData {
    DataEntity data;
    bool isRight = false; // passed once; stays passed
    int gameTimes = 0;    // attempts
    int totalTamp = 0;    // targets
    int rightTamp = 0;    // targets hit at the last check
    float percent = 0;    // last result, 0..1
    std::string question_id;
};

/// The questions of the game data, in order. Reading stops at the first question that cannot be read (one without
/// targets among others), which `failed` then tells; the questions read before it stay.
std::vector<PlaceData> readQuestions(const JsonNode& gameData, bool& failed);

/// Where a target's rectangle stands over a picture of `width` × `height`: its centre, from the picture's top left
/// corner, y going up. A target's `x` counts from the picture's left edge and its `y` from its bottom edge, both as
/// shares of the picture.
glm::vec2 hintCentre(const TargetArea& target, float width, float height);

/// The live points: taps hit over the taps made, or over the targets when fewer taps were made.
int livePoints(int hits, int taps, int targets);
/// How many taps an attempt needed: the taps made when they exceed the targets left after ties, else those targets.
int neededTaps(int taps, int targets, int tiedBeats);
/// The share of an attempt; 0 when nothing was needed.
float attemptShare(int hits, int taps, int targets, int tiedBeats);
/// The dialog's text for an attempt.
std::string dialogText(bool passed, float share, int taps, int targets, int tiedBeats, int hits);

/// The host's record of the game: total time, type, game id, mode and per question 0 passed, 1 not.
std::string resultRecord(float totalTime, const std::string& gameId, const std::vector<PlaceData>& questions);

/// The end card of the reported result `info`: won by the questions passed, its stars by those and by the share of
/// the notes knocked (the score over a hundred a question); a run with a knock judged wrong (`wrongKnocks`, in every
/// attempt) has at most two stars, and a won one names them.
GameVerdict endVerdict(const GameResultInfo& info, int wrongKnocks);

} // namespace pellomar::knock
