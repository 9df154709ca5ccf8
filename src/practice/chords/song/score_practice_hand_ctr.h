// The 3D left hand of the song path's chord games: shown or hidden by the game panel, posed for the chord to play
// (with the song's capo), and turned by a list of camera views.
#pragma once

#include "notation/chords/chord_records.h"
#include "platform/scene/behaviour.h"

namespace pellomar {

template <class T>
class Type;
class Dropdown;
class LeftHandGestureMgr;
class CameraPointSet;

class ScorePracticeHandCtr final : public Behaviour {
public:
    static void describe(Type<ScorePracticeHandCtr>& type);

    void HideHand();
    void ShowHand();
    void ShowCapo(int capo);
    /// Poses the hand for the chord, frets raised by the song's capo; hides it when the pose cannot be shown.
    void SetFinger(const ChordInfor& infor);
    bool handShown() const;

    Ref<Node> handObj;
    Ref<LeftHandGestureMgr> leftHandGestureMgr;
    Ref<Dropdown> viewSetDropDown;
    Ref<CameraPointSet> cameraPointSet;

protected:
    void onFirstFrame() override;

private:
    void onViewChosen(int index);
};

} // namespace pellomar
