/*
 * Shows one chord as a diagram with a posed 3D hand beside it. Both `ShowChord` forms take one
 * path: activate the panel, style it, fill the diagram, then pose the hand. Style and hand picture
 * are set up on first use and kept while the panel is hidden, so later chords change only the data
 * and the pose.
 */
#include "practice/chords/diagrams/chord_alert_panel.h"

#include "core/state/application_data.h"
#include "core/tools/util_tools.h"
#include "notation/chords/chord_node.h"
#include "platform/render/graphic.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "practice/chords/kit/chord_node_item.h"
#include "practice/chords/kit/hand_pose.h"
#include "practice/fingering/camera_point_set.h"
#include "practice/fingering/left_hand_gesture_mgr.h"
#include "utils/engine/template_copy.h"

namespace pellomar {

void ChordAlertPanel::describe(Type<ChordAlertPanel>& type) {
    type.field("chordNodeItem", &ChordAlertPanel::chordNodeItem)
        .field("rawImage", &ChordAlertPanel::rawImage)
        .field("rawImage2", &ChordAlertPanel::rawImage2)
        .field("handObj", &ChordAlertPanel::handObj)
        .field("DrapDownBtnObj", &ChordAlertPanel::DrapDownBtnObj)
        .method("OnClickClose", &ChordAlertPanel::OnClickClose)
        .method("ShowHand", &ChordAlertPanel::ShowHand)
        .method("HideHand", &ChordAlertPanel::HideHand);
}

ChordAlertPanel* ChordAlertPanel::Create(Node& parent) {
    ChordAlertPanel* panel =
        inactiveCopyOf<ChordAlertPanel>(ChordNode::templateFile(kTemplate), "ChordAlertPanel", "和弦弹窗", &parent);
    if (panel) panel->node().setName("ChordAlertPanel");
    return panel;
}

// `ImageObj` is not a described field, so it is taken from whichever image the template filled,
// `rawImage` first. `onFrame` and `connectHand` choose in the same order, and the three must
// agree, or the node switched on and off would not be the one that carries the picture.
void ChordAlertPanel::onCreated() {
    if (rawImage) ImageObj.reset(&rawImage->node());
    else if (rawImage2) ImageObj.reset(&rawImage2->node());
}

void ChordAlertPanel::applyStyle() {
    // The diagram's own parts are found when it is created, which may come after this panel: the style waits for the
    // first chord shown.
    if (styled_) return;
    // Set before the diagram is looked for, so the style is tried once even when `chordNodeItem`
    // is empty.
    styled_ = true;
    // `style` is a reference: the edits below go into the object `GenerateStyleData` returned, not
    // into a local copy.
    ChordNodeStyleData& style = ChordNodeStyleData::GenerateStyleData(ChordNodeStyleData::Style::Normal);
    style.CHORD_SIZE = {300, 400};
    style.SHOW_CHORD_NAME = true;
    style.SHOW_FINGER_NUM = true;
    style.SHOW_TONE_NAME = false;
    style.SHOW_CHORD_NAME_ONLY = false;
    style.BORDER_MARGIN_LEFT = 30;
    style.BORDER_MARGIN_RIGHT = 30;
    style.BORDER_MARGIN_TOP = 80;
    style.BORDER_MARGIN_BOTTOM = 20;
    style.FINGER_DOT_WIDTH = 25;
    style.OOXX_WIDTH = 20;
    if (chordNodeItem) {
        chordNodeItem->FINGER_NUM_COLOR = {0, 0, 0, 1};
        chordNodeItem->setStyleData(style);
    }
}

// Fits the picture again in each frame the image is visible, so it follows changes of the image's
// size. Before `connectHand` has succeeded `picture` is empty and nothing happens.
void ChordAlertPanel::onFrame() {
    RawImage* image = rawImage ? rawImage.get() : rawImage2.get();
    if (picture && image && image->node().activeInHierarchy()) fitHandPicture(picture, *image);
}

// Does its work once. Without a scene or an image it leaves `picture` empty, so the next chord
// tries again.
void ChordAlertPanel::connectHand() {
    if (picture || !node().scene()) return;
    RawImage* image = rawImage ? rawImage.get() : rawImage2.get();
    if (!image) return;
    if (Node* world = node().scene()->find("FingerWorld")) world->setActive(true);
    picture = connectHandPicture(*node().scene(), *image);
    // The ukulele hand needs both tests: `isGuitar()` false and a type of exactly 1. Any other
    // type number falls back to the guitar hand.
    if (picture.hand)
        picture.hand->SetGuitaType(ApplicationData::isGuitar() || ApplicationData::Instance().instrumentTypeInt() != 1
                                       ? GuitaType::Guita
                                       : GuitaType::Ukulele);
    if (picture.views) picture.views->ChangeCameraPoint(static_cast<int>(FingeringViewPoint::Top));
}

// Activation comes first because `Create` makes an inactive copy, and the style and the chord data
// need a diagram that already exists.
void ChordAlertPanel::ShowChord(const ChordNodeInfor& infor) {
    node().setActive(true);
    applyStyle();
    if (chordNodeItem) chordNodeItem->setChordData(infor);
    SetFinger(infor);
}

// Copies name, base fret, frets and fingers, widening the signed bytes to ints; the other fields
// of `ChordNodeInfor` keep their defaults.
void ChordAlertPanel::ShowChord(const ChordRender& render) {
    ChordNodeInfor infor;
    infor.name = render.markName;
    infor.baseFret = render.baseFret;
    infor.fretArr = UtilTools::sbyteArrToIntArr(render.fretArr.vector());
    infor.fingerArr = UtilTools::sbyteArrToIntArr(render.fingerArr.vector());
    ShowChord(infor);
}

// `posed` is false when there is no hand or when it cannot take the grid. The drop-down button and
// the hand then go away together, so the last chord's pose is not left beside a new diagram.
void ChordAlertPanel::SetFinger(const ChordNodeInfor& infor) {
    connectHand();
    const FingeringGrid grid = handPoseTable(infor.fretArr, infor.fingerArr);
    const bool posed = picture.hand && picture.hand->SetHandPosition(grid, 0);
    if (DrapDownBtnObj) DrapDownBtnObj->setActive(posed);
    if (posed) ShowHand();
    else HideHand();
}

// Reads the hand's own flag, not its parents', so the answer stays the same while the whole panel
// is hidden.
bool ChordAlertPanel::handShown() const { return handObj && handObj->activeSelf(); }

void ChordAlertPanel::ShowHand() {
    if (handShown()) return;
    if (ImageObj) ImageObj->setActive(true);
    if (handObj) handObj->setActive(true);
}

void ChordAlertPanel::HideHand() {
    if (!handShown()) return;
    if (ImageObj) ImageObj->setActive(false);
    if (handObj) handObj->setActive(false);
}

void ChordAlertPanel::OnClickClose() {
    node().setActive(false);
    if (node().scene())
        if (Node* world = node().scene()->find("FingerWorld")) world->setActive(false);
}

} // namespace pellomar
