/*
 * Controls where the 3D hand picture stands in the chord library, which pose it shows, and how the
 * panels give way to the fingerboard entrance. The mode dropdown picks beside the list, full
 * screen or hidden; SetFinger poses the hand for a chord and hides it when no pose can be set.
 * isShow3d holds the user's wish, isHide the present state and isfullscreen the layout, and the
 * methods depend on these being changed in the right order. Layout offsets are captured in
 * onCreated, and later moves are computed from them. A small guide component hides itself once
 * tapped.
 */
#include "practice/chords/library/chord_library_hand_ctr.h"

#include "core/audio/audio_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/state/application_data.h"
#include "platform/anim/tween.h"
#include "platform/io/settings.h"
#include "platform/render/graphic.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/hand_pose.h"
#include "practice/chords/library/chord_library_scene.h"
#include "practice/fingering/camera_point_set.h"
#include "practice/fingering/left_hand_gesture_mgr.h"
#include "ui/input/click_listener.h"

namespace pellomar {

namespace {
RectTransform* rectOf(const Ref<Node>& n) { return n ? RectTransform::of(*n) : nullptr; }
void setTitleY(const Ref<Node>& title, float y) {
    if (RectTransform* rt = rectOf(title)) rt->setAnchoredPosition({rt->anchoredPosition().x, y});
}
} // namespace

// One shared object, built on first use. Its functions are empty until the fingerboard fills them
// in, and calling an empty std::function throws, so callers test each one first.
FingerboardEntrance& FingerboardEntrance::instance() {
    static FingerboardEntrance seam;
    return seam;
}

void ChordLibraryHandCtr::describe(Type<ChordLibraryHandCtr>& type) {
    type.field("handObj", &ChordLibraryHandCtr::handObj)
        .field("chordScrollView", &ChordLibraryHandCtr::chordScrollView)
        .field("guitarLinePanelTrans", &ChordLibraryHandCtr::guitarLinePanelTrans)
        .field("leftPanelTrans", &ChordLibraryHandCtr::leftPanelTrans)
        .field("show3dDrapdown", &ChordLibraryHandCtr::show3dDrapdown)
        .field("simulateFingerboardButton", &ChordLibraryHandCtr::simulateFingerboardButton)
        .field("chordTitleTrans", &ChordLibraryHandCtr::chordTitleTrans)
        .field("chordPanelTrans", &ChordLibraryHandCtr::chordPanelTrans)
        .field("viewSetDropDown", &ChordLibraryHandCtr::viewSetDropDown)
        .field("rawImage", &ChordLibraryHandCtr::rawImage)
        .method("OnShowClick", &ChordLibraryHandCtr::OnShowClick);
}

void ChordLibraryHandCtr::onCreated() {
    design = 0.53f;
    const float w = static_cast<float>(ScreenResolution::originalWidth), h = static_cast<float>(ScreenResolution::originalHeight);
    curhight = w > 0 ? std::min(w, h) / std::max(w, h) * 800 : 449.78f;
    if (show3dDrapdown) {
        // Stays hidden until SetFinger has a chord to show.
        show3dDrapdown->node().setActive(false);
        show3dDrapdown->onValueChanged.add(bind(this, &ChordLibraryHandCtr::OnShowDrapDownValueChange));
    }
    if (viewSetDropDown)
        viewSetDropDown->onValueChanged.add(bind(this, [this](int entry) {
            // The dropdown entry is used directly as the camera point number, so the entries must
            // keep the order of those points.
            if (picture.views) picture.views->ChangeCameraPoint(entry);
        }));
    isHide = true;
    isShow3d = true;
    isfullscreen = false;
    // Taken before any mode changes the list, since HideHand restores the list from these values.
    if (RectTransform* list = rectOf(chordScrollView)) {
        listOffsetMin = list->offsetMin();
        listOffsetMax = list->offsetMax();
    }
    for (const Ref<Node>& panel : {chordPanelTrans, leftPanelTrans})
        if (RectTransform* rt = rectOf(panel)) roomPanels.emplace_back(panel, rt->offsetMax());
    if (simulateFingerboardButton)
        ClickListener::Get(*simulateFingerboardButton).onClick =
            bind(this, [this](Node& go) { OnSimulateFingerboardButtonClick(&go, true); });
}

void ChordLibraryHandCtr::onFirstFrame() {
    if (rawImage && node().scene()) picture = connectHandPicture(*node().scene(), *rawImage);
    if (picture.hand) picture.hand->SetGuitaType(ApplicationData::Instance().instrumentTypeInt() == 1 ? GuitaType::Ukulele
                                                                                                      : GuitaType::Guita);
    if (picture.views) picture.views->ChangeCameraPoint(static_cast<int>(FingeringViewPoint::Top));
    // Puts the picture in its place beside the list and hides it until a chord is set.
    HideHand(false);
}

void ChordLibraryHandCtr::onFrame() {
    if (rawImage && rawImage->node().activeInHierarchy()) fitHandPicture(picture, *rawImage);
}

void ChordLibraryHandCtr::onDestroyed() {
    if (rawImage) rawImage->setTexture(nullptr);
}

bool ChordLibraryHandCtr::handShown() const { return handObj && handObj->activeSelf(); }

void ChordLibraryHandCtr::placePicture() {
    RectTransform* rt = rawImage ? RectTransform::of(rawImage->node()) : nullptr;
    // Full screen has its own anchors, so the picture is left alone then. Callers that leave full
    // screen must clear isfullscreen before calling this.
    if (!rt || isfullscreen) return;
    // The picture takes the right-hand share of the result area beside the list.
    rt->setAnchors({design, 0}, {1, 1});
    rt->setOffsetMin({10, listOffsetMin.y});
    rt->setOffsetMax(listOffsetMax);
}

// The picture is switched off in any case; the list and title are reset only if the hand was
// showing. isShow3d is not touched, so the next chord can bring the hand back. A rule click also
// hides the mode dropdown until SetFinger shows it again.
void ChordLibraryHandCtr::HideHand(bool fromRuleClick) {
    if (fromRuleClick && show3dDrapdown) show3dDrapdown->node().setActive(false);
    if (rawImage) rawImage->node().setActive(false);
    placePicture();
    if (!handShown()) return;
    if (viewSetDropDown) viewSetDropDown->node().setActive(false);
    isHide = true;
    setTitleY(chordTitleTrans, -17);
    handObj->setActive(false);
    if (RectTransform* list = rectOf(chordScrollView)) {
        list->setAnchorMax({1, 1});
        list->setOffsetMax(listOffsetMax);
    }
}

void ChordLibraryHandCtr::ShowHand() {
    if (rawImage) rawImage->node().setActive(true);
    placePicture();
    if (handShown() || !handObj) return;
    if (viewSetDropDown) viewSetDropDown->node().setActive(true);
    isHide = false;
    handObj->setActive(true);
    if (RectTransform* list = rectOf(chordScrollView)) {
        // The list ends where the picture begins, at the design share of the width (0.53 after
        // onCreated).
        list->setAnchorMax({design, 1});
        list->setOffsetMax({0, listOffsetMax.y});
    }
}

void ChordLibraryHandCtr::ShowHandFullScreen() {
    if (isfullscreen) return;
    const float H = curhight - 40;
    if (RectTransform* rt = rawImage ? RectTransform::of(rawImage->node()) : nullptr) {
        rawImage->node().setActive(true);
        const bool egging = ChordLibraryScene::currentType == ChordLibraryScene::ChordLibraryType::ChordEgging;
        rt->setAnchors({0, 0}, {1, 1});
        // With the anchors stretched over the parent, these offsets push an edge outside it: 325
        // beyond the right edge for ChordEgging, 225 beyond the left edge otherwise.
        rt->setOffsetMin(egging ? glm::vec2{0, 0} : glm::vec2{-225, 0});
        rt->setOffsetMax(egging ? glm::vec2{325, listOffsetMax.y} : glm::vec2{0, listOffsetMax.y});
        (void)H;
    }
    if (viewSetDropDown) viewSetDropDown->node().setActive(true);
    isHide = false;
    if (handObj) handObj->setActive(true);
}

void ChordLibraryHandCtr::OnShowDrapDownValueChange(int entry) {
    FingerboardEntrance& e = FingerboardEntrance::instance();
    // An open entrance is closed first, without a slide, so the panels are back at their stored
    // offsets before the mode is applied.
    if (e.isShow && e.isShow()) OnSimulateFingerboardButtonClick(nullptr, false);
    auto fullScreenClick = [this](bool on) {
        if (picture.views) picture.views->SetFullScreenClick(on);
    };
    switch (entry) {
    case 2:
        isShow3d = false;
        // Cleared before HideHand, so that placePicture moves the picture back beside the list.
        isfullscreen = false;
        HideHand(false);
        fullScreenClick(false);
        break;
    case 1:
        isShow3d = true;
        ShowHandFullScreen();
        // Set after the call, because ShowHandFullScreen returns at once when the flag is already
        // true.
        isfullscreen = true;
        fullScreenClick(true);
        break;
    case 0:
        isShow3d = true;
        isfullscreen = false;
        placePicture();
        ShowHand();
        fullScreenClick(false);
        break;
    default: break;
    }
}

void ChordLibraryHandCtr::OnShowClick() {
    if (isShow3d) {
        isShow3d = false;
        HideHand(false);
    } else {
        isShow3d = true;
        ShowHand();
    }
}

void ChordLibraryHandCtr::SetShow3DDrawDownValue(int) {
    if (show3dDrapdown) show3dDrapdown->setValue(3);
}

void ChordLibraryHandCtr::SetFinger(const ChordNodeInfor& record) {
    if (show3dDrapdown) show3dDrapdown->node().setActive(true);
    const FingeringGrid table = handPoseTable(record.fretArr, record.fingerArr);
    // A missing hand counts as a failed pose. The wish in isShow3d survives, so the next chord
    // with a valid pose shows the hand again.
    if (!picture.hand || !picture.hand->SetHandPosition(table, 0)) {
        if (show3dDrapdown) show3dDrapdown->node().setActive(false);
        if (isShow3d) HideHand(false);
        return;
    }
    if (isHide && isShow3d) ShowHand();
}

// Starts from the current offset, so a slide cut short continues from where it stopped. The factor
// is capped at 1 and the loop ends only after t has passed time, so the last step lands exactly on
// the target: with time 0.4 and frames of 0.15 the factors are 0.375, 0.75 and 1. A time of 0
// jumps there in one step. The rect is held by reference across the waits and must outlive the
// slide.
Routine ChordLibraryHandCtr::ChangeOffSetMax(RectTransform& rect, glm::vec2 target, float time) {
    const glm::vec2 start = rect.offsetMax();
    for (float t = 0; t <= time;) {
        t += Time::delta();
        rect.setOffsetMax(start + (target - start) * std::min(time > 0 ? t / time : 1.0f, 1.0f));
        co_await wait::endOfFrame();
    }
}

void ChordLibraryHandCtr::slide(Node* n, glm::vec2 target, float time) {
    RectTransform* rt = n ? RectTransform::of(*n) : nullptr;
    if (!rt) return;
    startRoutine(ChangeOffSetMax(*rt, target, time), "slide" + n->name());
}

void ChordLibraryHandCtr::OnSimulateFingerboardButtonClick(Node*, bool animate) {
    // Ends slides still running, which would otherwise keep writing offsets against the new
    // target.
    stopRoutines();
    AudioManager::Instance()->PlayOpenSound();
    FingerboardEntrance& e = FingerboardEntrance::instance();
    // Read before Show or Hide runs, so !shown below is the new state.
    const bool shown = e.isShow && e.isShow();
    if (shown) {
        if (e.Hide) e.Hide();
        if (e.setCanAddChordInfor) e.setCanAddChordInfor(false);
    } else {
        // Entry 3 matches no mode. It is set before Show, because a change handled while the
        // entrance is open would close it again.
        if (show3dDrapdown) show3dDrapdown->setValue(3);
        if (e.Show) e.Show();
        if (e.setCanAddChordInfor) e.setCanAddChordInfor(true);
        const bool egging = ChordLibraryScene::currentType == ChordLibraryScene::ChordLibraryType::ChordEgging;
        if (picture.views) picture.views->SetDragArea({egging ? 0.0f : 0.4f, 0.45f});
    }
    makeRoom(!shown, animate);
    if (ChordLibraryScene* library = ChordLibraryScene::current()) library->refreshResults();
}

void ChordLibraryHandCtr::makeRoom(bool open, bool animate) {
    // The entrance strip takes the top of the screen down to this depth.
    constexpr float kEntranceDepth = 160, kSlideTime = 0.4f;
    for (auto& [panel, offsetMax] : roomPanels) {
        RectTransform* rt = rectOf(panel);
        if (!rt) continue;
        tween::complete(rt->node());
        // Computed from the stored offset rather than the current one, so repeated opening and
        // closing cannot drift. A panel stored at y = -20 goes to -180 and back to -20.
        const glm::vec2 target{offsetMax.x, open ? offsetMax.y - kEntranceDepth : offsetMax.y};
        if (animate) slide(panel.get(), target, kSlideTime);
        else rt->setOffsetMax(target);
    }
}

// ---- The guide.

void ChordLibraryGuide::describe(Type<ChordLibraryGuide>& type) {
    type.field("guideBtnObj", &ChordLibraryGuide::guideBtnObj).method("onGuideClick", &ChordLibraryGuide::onGuideClick);
}

void ChordLibraryGuide::onCreated() {
    if (guideBtnObj) ClickListener::Get(*guideBtnObj).onClickAction = bind(this, &ChordLibraryGuide::onGuideClick);
}

void ChordLibraryGuide::onFirstFrame() {
    if (ChordLibraryScene::openType != ChordLibraryScene::ChordLibraryType::ChordLibrary) node().setActive(false);
}

void ChordLibraryGuide::onEnabled() {
    // Runs on each enabling, so a guide tapped once hides itself again whenever its node is
    // switched on.
    if (Settings::shared().getInt(TipsFlag) == 1) node().setActive(false);
}

void ChordLibraryGuide::onGuideClick() {
    node().setActive(false);
    // The key must stay exactly as spelled, or users who have dismissed the guide would see it
    // again.
    Settings::shared().setInt(TipsFlag, 1);
}

} // namespace pellomar
