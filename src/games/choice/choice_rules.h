// The rules of the multiple-choice game as plain functions: what an option is, when a pass ends the game, the
// result record, the shuffled display order and the sizes of the option cells.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/rules/tried_run.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {
class Random;
}

namespace pellomar::ChoiceRules {

enum class OptionKind { Text, Picture, Sound };
/// The item kinds of the view: 1 text, 2 small picture, 3 large picture, 4 sound.
enum ItemType { TextItem = 1, SmallPicture = 2, LargePicture = 3, SoundItem = 4 };

/// Ends in ".mp3" or ".wav" once trimmed (case matters).
bool isSound(std::string_view value);
/// An option beginning with "http" is media: a sound by its ending, else a picture; anything else is text.
OptionKind kindOf(std::string_view option);

/// More than 60 % of `questions` right, with `wrong` wrong in the last pass; never for no questions.
bool passed(int questions, int wrong);
/// How a game that reached its pass ends: status 0, or 2 when it got there only through its review passes (fewer
/// right in the first pass than a child who guesses reaches but one run in two hundred, `kRarelyByLuck`, or more
/// wrong answers than questions); and its card.
struct PassEnd {
    int status = 0;
    GameVerdict verdict;
};
PassEnd passEnd(const TriedRun& tries, float guessShare = 0);

/// The result: whole seconds played, the type, the share right (0 for no questions) twice, and 1 or 0 a question.
LittleGameBase::ResultDataClass result(float totalTime, int gameType, const std::vector<bool>& right, int wrong);

/// 0..num-1 shuffled, every option in any place alike.
std::vector<int> displayOrder(int num, Random& random);

struct OptionBox {
    float m = 0; // the width measure (`maxItemW`)
    float h = 0; // the height measure
    bool bigSquare = false;
};
/// The measure of a question's options: pictures by their largest size, texts by their longest width.
OptionBox optionBox(OptionKind kind, const std::vector<glm::vec2>& pictureSizes, float longestText);
/// Which item template shows the options.
ItemType itemType(OptionKind kind, bool bigSquare, bool sideLayout, bool hasTitleAudio, bool hasTitleImage);
glm::vec2 cellSize(ItemType type, float maxItemW);
/// The next button's count-down text: "下一题（3s)".
std::string nextButtonText(int seconds);

/// A box on the question's page by its centre and size, in the page's units from the middle of its top edge: the
/// page itself runs from y 0 down to -H.
struct PageBox {
    glm::vec2 centre{0};
    glm::vec2 size{0};
};
/// The room the options take in a grid of `columns` columns: whole rows of `cell`, `spacing` between them.
glm::vec2 gridExtent(int count, int columns, glm::vec2 cell, glm::vec2 spacing);
/// Where the options and the title picture go on a page of `page` (W x H); `pictureAbove` when the picture's box
/// lies above the options (the top layout), not beside them.
struct PagePlaces {
    PageBox options;
    PageBox picture;
    bool pictureAbove = false;
};
/// The places of the layout, moved only as far as they must be for the options to show whole on the page, clear of
/// `next` (the next button, shown beside the options once one is chosen; none when `nextShows` is false) and below
/// a title picture above them, whose box gives up its lower part. Options taller than the page stay where they are.
PagePlaces keepOnPage(PagePlaces places, glm::vec2 page, const PageBox& next, bool nextShows);

} // namespace pellomar::ChoiceRules
