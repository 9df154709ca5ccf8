// A small tablature view of one question or one answer of a multiple-choice score: its measures squeezed into the
// fragment's own width, with their chord diagrams, drawn by the tablature node family from the manager's records.
#pragma once

#include "notation/tablature/tab_drawers.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

namespace pellomar {

template <class T>
class Type;
class StaveMultipleChoiceManager;
class CCStaveSpriteSet;
struct TopicInfor;
struct AnserInfor;

class CCStaveFragment final : public Behaviour {
public:
    static void describe(Type<CCStaveFragment>& type);

    Ref<Node> stringContentNode, contentNode, chordNode, lyricsNode;
    /// The size of the chord diagrams against the tablature's own; a screen that gives its diagrams more room than a
    /// squeezed stave sets it larger.
    float chordScale = 0.6f;

    /// Empties the fragment and lays its string lines out for the manager's score.
    void init(StaveMultipleChoiceManager& manager);
    void showStave(const TopicInfor& topic);
    void showStave(const AnserInfor& anser);
    glm::vec2 size() const { return contentSize; }

private:
    TabDrawContext context() const;
    void show(int firstBeat, int firstMeasure, int measures, int beats);
    void drawChords(int firstBeat, int firstMeasure, int measures);
    void drawBeats(int firstBeat, int beats, int measures);
    void drawMeasures(int firstMeasure, int beats, int measures);

    StaveMultipleChoiceManager* smcManager = nullptr;
    CCStaveSpriteSet* spriteSet = nullptr;
    glm::vec2 contentSize{0, 0};
};

} // namespace pellomar
