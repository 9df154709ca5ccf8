// The fruit games' rules as plain functions: which fruit and rhythm sign a beat gets and where they stand, how long a
// fruit can be caught, how the end is scored, and how the material's recording switch reads.
#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace pellomar {

class JsonNode;

namespace fruit {

/// The picture on a fruit node, by note value.
enum class FruitPicture { None, Whole, Peach, Pear, Cherry1, Cherry2, Grape };

/// A beat's fruit and the rhythm sign under it.
struct FruitSign {
    FruitPicture picture = FruitPicture::None;
    /// The sign's duration and group step (`CreatBottomBeatNote`); no sign for `picture` None.
    int signDuration = 0;
    int groupStep = 0;
    float signX = 0;
};

/// The fruit and sign of a beat: `pairSecond` for the second eighth of a group, `grapeStep` (1 to 4) for a sixteenth.
FruitSign fruitSign(int duration, bool pairSecond, int grapeStep);

/// The step counter of sixteenth groups: the step this sixteenth takes (1, 2, 3, or 4 for the fourth and later) and
/// the count kept for the next one (0 after a fourth, so that a fifth starts again at 1).
struct GrapeCount {
    int step = 1;
    int stored = 0;
};
GrapeCount nextGrapeCount(int stored, bool startsGroup);

/// The index into the rhythm-sign sprites for a sign, or -1 to keep the template's sprite. Sixteenths also take a
/// pivot at the left middle.
int beatSignSprite(int duration, int groupStep);

/// Where the stem of a beat's rhythm sign stands on the beat's holder: the sign hangs at `sign.signX` from the middle
/// of its fruit node (a sixteenth's by its left edge, the others' by their middle), and its picture holds its stem
/// where it is drawn. 0 for a sign without a stem.
float signStemX(const FruitSign& sign, bool rest, int duration, float beatWidth, bool emptyIsDog);

/// Where a sign's stem stands from its picture's left edge; 0 for a sign without a stem.
float signStemInPicture(const FruitSign& sign);

/// The beams under a sign that reach on to the next note's stem: one for an eighth, two for a sixteenth.
int beamsOf(int duration);

/// Where a beat's node stands on its holder: a rest's figure (the dog sits lower) or a fruit by duration.
glm::vec2 fruitNodePosition(bool rest, int duration, bool emptyIsDog);
/// A fruit node's width: an eighth's own beat width, every other node the base width.
float fruitNodeWidth(bool rest, int duration, float beatWidth);
inline constexpr float kBaseBeatWidth = 110;

/// Seconds from a beat's arrival at the cursor until its fruit is lost: the time the score takes to move the base
/// width at the beat's speed. 0 for a beat without width or time.
float missDelay(float beatTime, float beatWidth);

/// The end: the score's share of all notes in percent (0 when there are none), and whether it passes.
float scorePercent(int score, int noteCount);
/// 0 passed, 1 not passed; a score of rests only has nothing to pass.
int passState(int score, int noteCount, int passRate);
/// Right taps over notes in percent, rounded half to even; 0 without notes.
int correctRate(int rightCount, int noteCount);

/// The juice after a right tap: risen by `step`, or unchanged once it would pass the top.
float juiceLevel(float level, float step);
/// The basket fruit shown after a right tap in the basket game (counts 1, 3, ... 15 show fruits 0 to 7), else -1.
int basketFruit(int rightCount);

/// The material's "is_have_record": a flag, or the text "true"/"false" in any case, or a number. A 0 (number or text),
/// an empty or missing value means no recording.
bool recordWanted(const JsonNode& value);

} // namespace fruit
} // namespace pellomar
