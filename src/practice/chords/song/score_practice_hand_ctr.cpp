/*
 * Switches a hand node and its view dropdown on and off together, and turns a chord's frets and
 * fingers into a grid for the gesture manager. A view picked in the dropdown goes straight to the
 * camera point set. Neither SetFinger nor ShowCapo brings back a hidden hand; that takes a call to
 * ShowHand.
 */
#include "practice/chords/song/score_practice_hand_ctr.h"

#include "platform/script/type.h"
#include "platform/ui/controls/dropdown.h"
#include "practice/chords/kit/hand_pose.h"
#include "practice/chords/song/score_practice_data.h"
#include "practice/fingering/camera_point_set.h"
#include "practice/fingering/left_hand_gesture_mgr.h"

namespace pellomar {

void ScorePracticeHandCtr::describe(Type<ScorePracticeHandCtr>& type) {
    type.field("handObj", &ScorePracticeHandCtr::handObj)
        .field("leftHandGestureMgr", &ScorePracticeHandCtr::leftHandGestureMgr)
        .field("viewSetDropDown", &ScorePracticeHandCtr::viewSetDropDown)
        .field("cameraPointSet", &ScorePracticeHandCtr::cameraPointSet)
        .method("HideHand", &ScorePracticeHandCtr::HideHand)
        .method("ShowHand", &ScorePracticeHandCtr::ShowHand);
}

void ScorePracticeHandCtr::onFirstFrame() {
    if (viewSetDropDown) viewSetDropDown->onValueChanged.add(bind(this, &ScorePracticeHandCtr::onViewChosen));
    HideHand();
}

void ScorePracticeHandCtr::onViewChosen(int index) {
    // The option's position in the dropdown is used unchanged as the camera point number, so both
    // lists must keep the same order.
    if (cameraPointSet) cameraPointSet->ChangeCameraPoint(index);
}

bool ScorePracticeHandCtr::handShown() const { return handObj && handObj->activeSelf(); }

void ScorePracticeHandCtr::HideHand() {
    // A hand that is already hidden returns before the dropdown is touched, so the dropdown keeps
    // the state it had.
    if (!handObj || !handObj->activeSelf()) return;
    if (viewSetDropDown) viewSetDropDown->node().setActive(false);
    handObj->setActive(false);
}

void ScorePracticeHandCtr::ShowHand() {
    if (!handObj || handObj->activeSelf()) return;
    if (viewSetDropDown) viewSetDropDown->node().setActive(true);
    handObj->setActive(true);
}

void ScorePracticeHandCtr::ShowCapo(int capo) {
    if (leftHandGestureMgr) leftHandGestureMgr->ShowCapo(capo);
}

void ScorePracticeHandCtr::SetFinger(const ChordInfor& infor) {
    const auto& song = ScorePracticeData::Instance().practiceData;
    // With no song loaded the capo counts as 0.
    const FingeringGrid table = handPoseTable(widen(infor.fretArr), widen(infor.fingerArr), song ? song->capo : 0);
    if (!leftHandGestureMgr || !leftHandGestureMgr->SetHandPosition(table, 0)) HideHand();
}

} // namespace pellomar
