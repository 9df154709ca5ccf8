// The staff of the drag-bar-line game: the games' notation layer on the same node, drawing one track on a single
// scrolling line, with the leading bar line of chosen measures left out, and the positions the game's spans are made
// from: beats, measure starts and where each measure's last note head ends, all in the staff content's x.
#pragma once

#include "platform/scene/behaviour.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class MusicalNotationGameLayer;
struct MeasureRender;
struct TrackRender;

class DragMNCommonLayer : public Behaviour {
public:
    static void describe(Type<DragMNCommonLayer>& type);

    /// The layer made last.
    static DragMNCommonLayer* current() { return mnLayer.get(); }

    float cursorOffsetWidth = 150;
    float spaceHeight = 30;
    float baseNoteWidth = 50;
    int headNum = 0;
    /// Measures whose leading bar line is not drawn.
    std::vector<int> hiddenMeasureIndexList;

    void initUI();
    void setHiddenMeasureIndexArr(const std::vector<int>& indexArr);
    /// Loads a score file; one that cannot be read is replaced by the packaged demo score. `backAudioPath` is not used.
    bool initData(const std::string& qvtPath, const std::string& backAudioPath = "");

    /// Draws the staff in view again, as the hidden bar lines now are.
    void redraw();

    int measureCount() const;
    /// Where every beat's head stands, and every measure starts, in the content's x.
    std::vector<float> getBeatWidthOffsetArr() const;
    std::vector<float> getMeasureOffsetWidthArr() const;
    std::vector<float> getBeatWidthArr() const;
    /// Per measure, where its first note head stands: a measure starts a little before it, room for its bar line.
    std::vector<float> getFirstBeatOffsetWidthArr() const;
    /// Per measure, where the previous measure's last note head ends (0 for the first).
    std::vector<float> getPreMeasureOffsetWidthArr() const;
    int Numerator() const;
    int Denominator() const;
    int Tempo() const;
    /// The width of the staff content: the score and the room before it.
    float contentWidth() const;
    /// Where placed bar lines lie: the first part's node, which scrolls with the score.
    Node* contentNode() const;
    /// The middle of the staff in the content's y.
    float staffMiddle() const { return 2 * spaceHeight; }

    void setEnableScroll(bool enable);
    /// Back to the score's start, every beat in its plain colour.
    void Reset();

    MusicalNotationGameLayer* layer() const { return layer_.get(); }

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    const TrackRender* track() const;
    void onMeasureNode(const TrackRender& tr, int index, Node* measureObj, const MeasureRender& mr);

    static inline Ref<DragMNCommonLayer> mnLayer;
    Ref<MusicalNotationGameLayer> layer_;
};

} // namespace pellomar
