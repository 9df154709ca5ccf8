/*
 * Works out where a measure's jump marks stand and which number and repeat count it shows, as
 * plain values with no drawing. Marks pile up in two columns, each with its own running height:
 * the right one is shared by code 1 signs and the end texts, so the signs have to be placed first.
 */
#include "notation/rules/measure_marks.h"

#include "notation/glyphs/glyph_choice.h"
#include "notation/rules/notation_rules.h"
#include "platform/render/texture.h"

#include <algorithm>

namespace pellomar::notationrules {

std::vector<JumpMark> jumpMarks(const MeasureRender& m, const Array<BeatRender>& beats, const MNSpriteSet& set,
                                float sp, float gs, float textStep) {
    std::vector<JumpMark> marks;
    const int lastBeat = m.beatOffsetLength + m.length - 1;
    // Without a valid last beat the right column falls back to the measure's right edge.
    const float half =
        lastBeat >= 0 && lastBeat < beats.count() ? beats[static_cast<size_t>(lastBeat)].beatWidth / 2 : 0;
    const float right = m.measureWidth - half;
    float rightY = 6 * sp, leftY = 7 * sp;
    const int starts = std::min<int>(m.jumpStartLength, m.jumpStartArr.count());
    for (int i = 0; i < starts; ++i) {
        const int code = m.jumpStartArr[static_cast<size_t>(i)];
        JumpMark mark;
        mark.sprite = glyphchoice::jumpFor(set, code);
        // A sign with no sprite counts as zero high but still takes its gap of 5 and a place in
        // the result.
        const float height = mark.sprite ? mark.sprite->rect().height * gs : 0;
        if (code == 1) {
            mark.x = right, mark.y = rightY, mark.pivotX = 1, mark.scale = 1.2f * gs;
            rightY += height + 5;
        } else {
            mark.x = 10, mark.y = leftY, mark.scale = gs;
            leftY += height + 5;
        }
        marks.push_back(std::move(mark));
    }
    const int ends = std::min<int>(m.jumpEndLength, m.jumpEndArr.count());
    for (int i = 0; i < ends; ++i) {
        JumpMark mark;
        mark.text = jumpString(m.jumpEndArr[static_cast<size_t>(i)]);
        mark.x = right, mark.y = rightY, mark.pivotX = 1;
        rightY += textStep;
        marks.push_back(std::move(mark));
    }
    return marks;
}

int measureNumber(const Array<MeasureRender>* measures, const MeasureRender& measure, int headNum) {
    const int index = measure.measureRenderIndex;
    if (measure.isWeak || index < headNum) return 0;
    int weak = 0;
    if (measures)
        for (int i = headNum; i < index && i < measures->count(); ++i) weak += (*measures)[static_cast<size_t>(i)].isWeak;
    // With headNum 2, index 5 and one weak measure among 2 to 4, this gives 5 - 2 + 1 - 1 = 3.
    return index - headNum + 1 - weak;
}

std::string repeatCountText(int endRepeatNum) {
    return endRepeatNum >= 3 ? std::to_string(endRepeatNum) + "x" : std::string();
}

} // namespace pellomar::notationrules
