// A picture that stands just before the words of the text node it hangs under.
#pragma once

#include "platform/scene/behaviour.h"

namespace pellomar {

class Text;

/// Keeps its node (a picture hung under a text node) right before the words as the text's alignment places them
/// (or right after them), so that a short word centred in a wide box has its icon
/// beside it, not at the box's far edge. The picture only ever moves towards the words and stops `gap` short of
/// them, so it never draws over them, whatever the text is set to.
class IconBesideText : public Behaviour {
public:
    static void describe(Type<IconBesideText>& type);

    /// Units kept between the picture and the words.
    float gap = 10;
    /// Whether the picture follows the words (an arrow that points on) rather than leading them.
    bool after = false;

    /// The picture's left edge, relative to the left of a text box `boxWidth` wide whose words take `wordsWidth` and
    /// are aligned by `alignment` (0 left, 0.5 centre, 1 right), for a picture `pictureWidth` wide.
    static float leftEdge(float boxWidth, float wordsWidth, float alignment, float pictureWidth, float gap);
    /// The same for a picture that follows the words.
    static float leftEdgeAfter(float boxWidth, float wordsWidth, float alignment, float gap);

protected:
    void onAfterFrame() override;
};

} // namespace pellomar
