// One line of the vertical stave: a pooled row holding the line's string lines and its three drawn layers
// (measures and beats, chord diagrams, lyrics). A line wider than the screen scrolls sideways inside the row, while
// up-and-down drags still move the list; the row decides per drag which of the two moves.
#pragma once

#include "engines/score/render_tree.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

namespace pellomar {

template <class T>
class Type;
class ScrollRect;
class CCStaveSpriteSet;

class CCStaveCell final : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    static void describe(Type<CCStaveCell>& type);
    static constexpr const char* kPool = "staveVerticalCell";
    /// Seconds after its last move that the row's own scroll gives drags back to the list.
    static constexpr float kOwnScrollRest = 0.135f;

    LineRender lineRender;
    RenderInfor renderInfor;
    Ref<Node> stringContentNode, contentNode, chordNode, lyricsNode;
    Ref<Node> spriteNode;
    CCStaveSpriteSet* spriteSet = nullptr;
    glm::vec2 contentSize{0, 0};
    Ref<Node> scrollViewObj, scrollContent;
    Ref<ScrollRect> parentScrollRect, thisScrollRect;

    void dealStringContentNode(int stringNum, float spaceHeight);
    /// A row wider than the view scrolls inside itself; the string lines follow a new width.
    void setScrollMode(bool scrolls);
    /// Back to the pool: the drawn layers are emptied, the string lines kept.
    void recycelCell();
    void OnThisScrollValueChanged(glm::vec2 value);
    void disableThisScrollRect();
    /// Whether the row scrolls inside itself now.
    bool ownScroll() const;

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;

protected:
    void onFirstFrame() override;

private:
    void moveLayersUnder(Node& parent);
    PointerEvent tempData;
    bool begun_ = false;
};

} // namespace pellomar
