// The pop-up of a chord tapped on a score: the chord's diagram and, beside it, the 3D left hand fretting it. It is
// hidden and shown again for the next chord, not made anew.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/chords/chord_records.h"
#include "platform/scene/behaviour.h"
#include "practice/chords/kit/hand_picture.h"

namespace pellomar {

template <class T>
class Type;
class RawImage;
class ChordNodeItem;

class ChordAlertPanel final : public Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Chords/ChordAlertPanel";
    static void describe(Type<ChordAlertPanel>& type);
    /// A hidden panel under `parent`; null when its template cannot be made.
    static ChordAlertPanel* Create(Node& parent);

    void ShowChord(const ChordNodeInfor& infor);
    void ShowChord(const ChordRender& infor);
    void SetFinger(const ChordNodeInfor& infor);
    void ShowHand();
    void HideHand();
    void OnClickClose();
    bool handShown() const;

    Ref<ChordNodeItem> chordNodeItem;
    Ref<RawImage> rawImage, rawImage2;
    Ref<Node> ImageObj, handObj, DrapDownBtnObj;

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void connectHand();
    void applyStyle();
    bool styled_ = false;
    HandPicture picture;
};

} // namespace pellomar
