// The walk-home quiz as plain data and plain functions: the game data a material gives, the lettering of audio
// cards, the cards' cell size, how far the road has scrolled after a question, where the stones lie on the road,
// the status of a finished game and the result record. The two looks of the game (types 55 and 66) are one
// implementation and the table of their differences, `WalkHomeLook`.
#pragma once

#include "game_kit/rules/tried_run.h"

#include <glm/vec2.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {
class JsonNode;
}

namespace pellomar::WalkHome {

/// One answer card.
struct Option {
    std::string id;
    /// 1 an audio card, 0 a picture card, -1 a text card, any other an empty card.
    int type = 0;
    /// The card's audio or picture address, or its text.
    std::string option;
};

/// One question: heard only, never shown.
struct ListSelect {
    /// The right card's position in `options`, from 0.
    int answer = 0;
    /// The question's audio; empty: none.
    std::string question;
    std::string id;
    std::vector<Option> options;
};

struct LoloGoHomeJson {
    std::vector<ListSelect> selectList;
};

enum class CardKind { Audio, Picture, Text, Empty };
CardKind kindOf(int type);

/// The game data of a hand-over: the record at `game_data`[0].`material_data`[0]. None, with the reason in `error`,
/// when there is no such record or a field there has the wrong form (a number is taken for a text).
std::optional<LoloGoHomeJson> GetCreationCard(const JsonNode& data, std::string& error);

/// The letter of an audio card at position `n` counted from 1: "A" for 1; 27 to 36 give the characters after "Z";
/// any other number gives "数字不在转换范围内".
std::string NunberToChar(int n);

/// The cell size of the cards of a question, decided by its last card.
glm::vec2 cellSize(const std::vector<Option>& options);

/// The road's horizontal position (0 its left end, 1 its right end) after `answered` of `questions` questions.
float roadPosition(int answered, int questions);

/// More questions than this preview the whole road first and lengthen it.
inline constexpr int kShortRoad = 8;

/// The road for `questions` stones: its width, no less than the template's, and the x of stone `i` (1 to
/// `questions`), between Lolo's start and the home.
struct RoadLayout {
    float width = 0;
    std::vector<float> stones;
};
RoadLayout roadLayout(int questions, float templateWidth, float loloStart, float homeMargin);

/// 0 when every question's latest answer is right, else 1.
int gameStatus(const std::map<unsigned, bool>& latestRight);

/// What the end card says of a finished walk, from the wrong cards touched on the way.
std::string endWords(int wrongTouches);

/// How a walk ends: the record's status (1 also when Lolo got home only by wrong cards before right ones, as a child
/// who guesses does, or with no more right at the first try than a guesser gets one run in two hundred) and the card,
/// with the points earned.
struct WalkEnd {
    int status = 0;
    GameVerdict verdict;
};
WalkEnd walkEnd(int status, const TriedRun& tries, int score, float guessShare = 0);

/// The differences between the two looks of the game.
struct WalkHomeLook {
    /// The home reached, Lolo stays with his cheering picture (else he goes inside).
    bool loloStaysHome = false;
    /// The end sound plays when Lolo is home.
    bool endSound = true;
    /// The result record carries the gems earned.
    bool countsGems = false;
    /// How far left of the flower template a flower may start, in whole units (0 to this, less one).
    int flowerSpread = 100;
    /// The report goes as numbers (the newer look) rather than as a record.
    bool reportsNumbers = false;
    /// Lolo shows his first walking frame at every reset.
    bool resetsLoloPicture = false;
};
inline constexpr WalkHomeLook kLoloGoHome{};
inline constexpr WalkHomeLook kLoloGoHomeNew{.loloStaysHome = true, .endSound = false, .countsGems = true,
                                             .flowerSpread = 150, .reportsNumbers = true, .resetsLoloPicture = true};

/// The result record: `status`, `score` and, where the look counts them, `gemCount`.
std::string resultJson(int status, int score, std::optional<int> gemCount);

} // namespace pellomar::WalkHome
