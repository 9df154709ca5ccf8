/*
 * Runs the chord practice screen: a strip of chord blocks is built from the chosen chords, one
 * chord at a time is current, and its finger dots are judged and scored. The first frame sets up
 * pools, skin, handlers and the chord queue in that order, then StartInit begins a round. In
 * FIXATION mode the frame loop moves the strip from curTime, which the metronome step advances,
 * and moves on when a block has passed. In the other modes MoveNextChord slides the strip from
 * chord to chord. currentChordObj and currentCheckIndex index chordObjList and tie the strip, the
 * board and the timing together, and a timed round ends by filling the shared store that the
 * result panel is shown from.
 */
#include "practice/chords/fingerboard/simulate_fingerboard_scene.h"

#include "content/archives/main_assets_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/audio/audio_manager.h"
#include "core/tools/util_tools.h"
#include "core/state/application_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/device/profile.h"
#include "platform/input/input.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/fingerboard/simulate_result_panel.h"
#include "practice/tuner/tuner_assets.h"
#include "ui/input/click_listener.h"
#include "ui/input/listeners.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// Wraps a raw sprite in a shared_ptr with no control block (aliasing an empty pointer), so
// dropping the last copy does not delete the sprite. The sprite must therefore be kept alive
// elsewhere for as long as an image shows it.
std::shared_ptr<Sprite> shared(Sprite* sprite) { return std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), sprite); }
// Accepts null and passes it on, so callers can test the node and its rect in one step.
RectTransform* rectOf(Node* n) { return n ? n->get<RectTransform>() : nullptr; }

/// Chord colours by index: idle, completed, missed, (unused), current.
constexpr int kChordIdle = 0, kChordRight = 1, kChordMissed = 2, kChordCurrent = 4;
constexpr float kBlockHeight = 70;
/// A slide after a completed chord starts after this delay, and a wrap back to the first chord runs at this speed.
constexpr float kSlideDelay = 1, kWrapSpeed = 5000, kDefaultSlideSpeed = 2000;
// The shield widths also set where the strip begins and how wide its view is, so Init derives the
// rest of the toolbar layout from them.
constexpr float kShieldTimed = 200, kShieldFree = 80, kSetButtonX = 104;
constexpr float kSetShownY = -35, kSetHiddenY = -320, kSpeedShownY = -40, kSpeedHiddenY = 40, kPanelSlide = 0.5f;
constexpr float kLightWide = 350, kLightRest = 186;

// What differs between the two instruments. The string count does double duty: applySkin takes 6
// as the sign for guitar when it picks the colour and picture arrays.
struct Skin {
    const char* background;
    const char* arrow;
    const char* speedPanel;
    const char* play;
    const char* settings;
    const char* stop;
    Color speedInk;
    Color stripColor;
    int strings;
};
const Skin kGuitarSkin{"gt_bg", "gt_arrow", "tiaosu_bg", "gt_bofang", "gt_sehzhi", "gt_stop",
                       palette::white, UtilTools::hexToColor("28242EFF"), 6};
const Skin kUkuleleSkin{"uk_bg", "uk_icon_arrow", "tiaosu_bg1", "uk_toolbar_button_play", "uk_toolbar_button_setting",
                        "uk_stop", UtilTools::hexToColor("B59BEEFF"), UtilTools::hexToColor("F3F7FFFF"), 4};
// Reads the instrument on each call, so nothing is cached here; every instrument other than guitar
// gets the ukulele skin.
const Skin& skin() {
    return ApplicationData::Instance().instrumentType() == InstrumentType::guitar ? kGuitarSkin : kUkuleleSkin;
}

// A sprite that failed to load leaves the picture already on the image in place.
void setPicture(Image* image, Sprite* sprite) {
    if (image && sprite) image->setSprite(shared(sprite));
}
} // namespace

// ---- ChordObj ----

void ChordObj::Show(RectTransform& parent, const std::vector<Color>& chordColors, PoolMgr& pools) {
    // A block already on screen is left alone, which also keeps its isCheck and checkType; the
    // code below would reset both.
    if (isShow) return;
    // The view comes from the pool on demand, so only blocks near the visible part of the strip
    // hold one. If none is available isShow stays false and a later window update can try again.
    Node* view = obj ? obj.get() : pools.GetObj(SimulateFingerboardScene::CHORDOBJ);
    if (!view) return;
    obj = view;
    view->setName("block" + std::to_string(index));
    view->setParent(&parent.node(), false);
    view->setActive(true);
    view->transform().setLocalScale({1, 1, 1});
    if (auto* r = view->get<RectTransform>()) {
        r->setAnchoredPosition({posX, 0});
        r->setSizeDelta({sizeDeltaX, kBlockHeight});
    }
    if (Text* label = view->find<Text>("name")) label->setText(infor.name);
    // Timing state starts afresh with the view, but correct and score are kept: they belong to the
    // round and StartInit clears them.
    isCheck = false;
    checkType = 0;
    if (Graphic* image = blockImage(); image && !chordColors.empty()) image->setColor(chordColors[kChordIdle]);
    isShow = true;
}

// Gives the view back to the pool. The idle colour is restored first, so the next chord to use the
// view does not inherit a highlight, and obj is dropped last because the steps before it still
// need the node.
void ChordObj::Hide(const std::vector<Color>& chordColors, PoolMgr& pools) {
    if (!isShow || !obj) return;
    if (Graphic* image = blockImage(); image && !chordColors.empty()) image->setColor(chordColors[kChordIdle]);
    obj->setActive(false);
    obj->setName("spare");
    pools.PushObj(SimulateFingerboardScene::CHORDOBJ, *obj);
    obj = nullptr;
    isShow = false;
}

// A chord is complete when no dot has the value 0; a chord without a dot list passes as well. The
// score is fixed at that moment from checkType, the timing AutoMove last recorded, so a failed
// check leaves the earlier score untouched.
bool ChordObj::CheckCorrect() {
    if (chordPointDic)
        for (const FingerDot& dot : *chordPointDic)
            if (dot.value == 0) {
                correct = false;
                return false;
            }
    score = fingerboard::scoreFor(checkType);
    correct = true;
    return true;
}

Graphic* ChordObj::blockImage() const { return obj ? obj->get<Graphic>() : nullptr; }

// Returns a pointer to the list's own element, so changes made through it stay with the chord. It
// must not be kept across a change of the dot list. Null means the chord has no dot on that
// string.
FingerDot* ChordObj::dotOn(int string) {
    if (!chordPointDic) return nullptr;
    for (FingerDot& dot : *chordPointDic)
        if (dot.string == string) return &dot;
    return nullptr;
}

// Finds the dot by the identity of its view, which lets an event handler that receives a node get
// back to the dot's data.
FingerDot* ChordObj::dotOf(const Node& view) {
    if (!chordPointDic) return nullptr;
    for (FingerDot& dot : *chordPointDic)
        if (dot.view.get() == &view) return &dot;
    return nullptr;
}

// ---- the scene ----

void SimulateFingerboardScene::describe(Type<SimulateFingerboardScene>& type) {
    using S = SimulateFingerboardScene;
    type.field("pbContentTrans", &S::pbContentTrans)
        .field("pbScrollRect", &S::pbScrollRect)
        .field("pbBgImg", &S::pbBgImg)
        .field("playBtn", &S::playBtn)
        .field("setBtn", &S::setBtn)
        .field("shieldTrans", &S::shieldTrans)
        .field("stBgImg", &S::stBgImg)
        .field("againImg", &S::againImg)
        .field("quitImg", &S::quitImg)
        .field("speedcontrolPanelObj", &S::speedcontrolPanelObj)
        .field("speedBgImg", &S::speedBgImg)
        .field("speedSlider", &S::speedSlider)
        .field("spHandleImg", &S::spHandleImg)
        .field("spTiaosuLb", &S::spTiaosuLb)
        .field("spTiaosuLLb", &S::spTiaosuLLb)
        .field("spTiaosuRLb", &S::spTiaosuRLb)
        .field("cutTimeLb", &S::cutTimeLb)
        .field("cutTimeBox", &S::cutTimeBox)
        .field("checkImg", &S::checkImg)
        .field("checkResultLb", &S::checkResultLb)
        .field("gameBgImg", &S::gameBgImg)
        .field("gameArrowImg", &S::gameArrowImg)
        .field("uk_rightBg", &S::uk_rightBg)
        .field("resultPanel", &S::resultPanel)
        .field("chordTemplate", &S::chordTemplate)
        .field("dotTemplate", &S::dotTemplate)
        .field("rippleTemplate", &S::rippleTemplate)
        .field("backBtn", &S::backBtn)
        .field("bandTrans", &S::bandTrans)
        .field("neckTrans", &S::neckTrans)
        .field("pointParent", &S::pointParent)
        .field("scalePTrans", &S::scalePTrans)
        .field("fretTemplate", &S::fretTemplate)
        .field("topMargin", &S::topMargin)
        .field("bottomMargin", &S::bottomMargin)
        .field("gt_stringArr", &S::gt_stringArr)
        .field("uk_stringArr", &S::uk_stringArr)
        .field("gt_PointColor", &S::gt_PointColor)
        .field("uk_PointColor", &S::uk_PointColor)
        .field("gt_SFChordColors", &S::gt_SFChordColors)
        .field("uk_SFChordColors", &S::uk_SFChordColors)
        .field("checkLightColors", &S::checkLightColors)
        .field("checkResultColors", &S::checkResultColors)
        .field("drum1", &S::drum1)
        .field("drum2", &S::drum2)
        .field("drum3", &S::drum3)
        .field("guitarFretDis", &S::guitarFretDis)
        .field("ukuleleFretDis", &S::ukuleleFretDis)
        .field("durationtime", &S::durationtime)
        .method("SetBtnClick", &S::SetBtnClick)
        .method("StartInit", &S::StartInit)
        .method("OnPlayBtnClick", &S::OnPlayBtnClick)
        .method("OnQuitClick", &S::OnQuitClick);
}

// Without a store the mode is Null, which matches neither FIXATION nor FREEDOM: the layout is then
// the narrow one and the A key does nothing.
SimulateFingerboardType SimulateFingerboardScene::mode() const {
    SimulateFingerboardData* store = SimulateFingerboardData::Instance();
    return store ? store->currentType : SimulateFingerboardType::Null;
}

void SimulateFingerboardScene::onCreated() {
    // The neck lies across the screen: an upright edition turns for it and back afterwards.
    if (ScreenResolution::isPortrait()) {
        // Remembered so that onDestroyed turns the screen back only if this scene turned it.
        turnedToLandscape = true;
        ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, true);
    }
}

// The order matters. Init creates the pools and picks the colours that blocks need, InitChordQueue
// builds the list that StartInit walks through, and StopGame uses the skin's play picture.
void SimulateFingerboardScene::onFirstFrame() {
    toolbox = MidiToolboxLease::acquire();
    Init();
    InitEvent();
    StopGame();
    HideSetPanel();
    HideSetSpeedPanel(true);
    InitChordQueue();
    StartInit();
    touchCount = 0;
    ukRque.reset();
    // The whole setting is saved before it is changed, because onDestroyed restores it. Only the
    // two landscape flags are cleared in the copy; the others keep their values.
    SCrots = Screen::autoRotation();
    AutoRotation rotation = SCrots;
    rotation.landscapeLeft = rotation.landscapeRight = false;
    Screen::setAutoRotation(rotation);
}

void SimulateFingerboardScene::onDestroyed() {
    Screen::setAutoRotation(SCrots);
    if (turnedToLandscape) ScreenResolution::setOrientation(ScreenOrientation::Portrait, true);
    // Clears the static reference only if it still points here, so a newer scene that has already
    // put itself there is not lost.
    if (current.get() == this) current = nullptr;
}

void SimulateFingerboardScene::Init() {
    current = this;
    chordObjList.clear();
    playAuInfor = {};
    // Each pool exists only if its template is assigned. The new manager replaces any earlier one,
    // so chordObjList is emptied before it.
    poolMgr = std::make_unique<PoolMgr>();
    if (dotTemplate) poolMgr->CreatePool(FINGERBOARD, *dotTemplate);
    if (chordTemplate) poolMgr->CreatePool(CHORDOBJ, *chordTemplate);
    if (rippleTemplate) poolMgr->CreatePool(CIRCLEFADE, *rippleTemplate);
    stringNum = skin().strings;
    // The strings are the children "string1" (the top one) to "string6".
    stringImgArr.clear();
    // Six entries are stored even when a child is not found, so that entry k stays string k + 1;
    // users of the array have to test for null.
    for (int k = 1; k <= 6; ++k) stringImgArr.emplace_back(node().find("string" + std::to_string(k)));
    if (pbScrollRect) {
        pbScrollRect->horizontal = false;
        pbScrollRect->vertical = false;
        pbScrollRect->movementType = MovementType::Unrestricted;
    }
    // The slider is set without notifying, so currentMul is set by hand on the next line. Both
    // must agree with the handler in InitEvent, where 0.5 also gives 1.
    if (speedSlider) speedSlider->setValueWithoutNotify(0.5f);
    currentMul = 1;
    layoutStrings();
    // Needs stringNum and stringImgArr, which are filled above.
    applySkin();
    const bool timed = mode() == SimulateFingerboardType::FIXATION;
    if (playBtn) playBtn->node().setActive(timed);
    const float shieldWidth = timed ? kShieldTimed : kShieldFree;
    if (RectTransform* shield = rectOf(shieldTrans ? &shieldTrans->node() : nullptr))
        shield->setSizeDelta({shieldWidth, shield->sizeDelta().y});
    // The strip starts where the toolbar ends, and is read at its left edge.
    if (RectTransform* view = rectOf(pbScrollRect ? &pbScrollRect->node() : nullptr)) {
        view->setAnchoredPosition({shieldWidth, view->anchoredPosition().y});
        // The view gives up exactly the toolbar's width. On a screen 1920 wide, timed mode leaves
        // 1720 for the strip and free mode 1840.
        view->setSizeDelta({realResolution.x - shieldWidth, view->sizeDelta().y});
    }
    if (RectTransform* light = rectOf(checkImg ? &checkImg->node() : nullptr))
        light->setAnchoredPosition({shieldWidth, light->anchoredPosition().y});
    // The settings button sits beside play on the wide toolbar, alone in the middle of the narrow one.
    if (RectTransform* set = rectOf(setBtn ? &setBtn->node() : nullptr))
        set->setAnchoredPosition({timed ? kSetButtonX : (kShieldFree - set->sizeDelta().x) / 2, set->anchoredPosition().y});
}

void SimulateFingerboardScene::applySkin() {
    const Skin& s = skin();
    setPicture(gameBgImg.get(), GetResourcesSprite(s.background));
    if (gameArrowImg)
        if (Image* arrow = gameArrowImg->node().find<Image>("arrow")) setPicture(arrow, GetResourcesSprite(s.arrow));
    setPicture(speedBgImg.get(), GetResourcesSprite(s.speedPanel));
    setPicture(setBtn.get(), GetResourcesSprite(s.settings));
    setPicture(playBtn.get(), GetResourcesSprite(s.play));
    if (spHandleImg) spHandleImg->setColor(s.speedInk);
    if (spTiaosuLb) spTiaosuLb->setColor(s.speedInk);
    if (pbBgImg) pbBgImg->setColor(s.stripColor);
    if (shieldTrans) shieldTrans->setColor(s.stripColor);
    const bool guitar = s.strings == 6;
    // Strings beyond the instrument's count are switched off, so a ukulele keeps string1 to
    // string4 and hides string5 and string6.
    for (std::size_t i = 0; i < stringImgArr.size(); ++i)
        if (stringImgArr[i]) stringImgArr[i]->setActive(i < static_cast<std::size_t>(s.strings));
    stringSpArr = guitar ? gt_stringArr : uk_stringArr;
    currentPointColorArr = guitar ? gt_PointColor : uk_PointColor;
    cur_SFChordColors = guitar ? gt_SFChordColors : uk_SFChordColors;
    // Comes last, once stringSpArr holds the pictures of the current instrument.
    for (int k = 0; k < stringNum; ++k) setStringPicture(k, 0);
}

Sprite* SimulateFingerboardScene::GetResourcesSprite(const std::string& name) {
    return MainAssetsManager::Load<Sprite>(practiceAsset("UI/SimulateFB/" + name), AssetKind::Sprite);
}

void SimulateFingerboardScene::InitEvent() {
    if (setBtn)
        ClickListener::Get(setBtn->node()).onClickAction = bind(this, [this] {
            AudioManager::Instance()->PlayOpenSound();
            SetBtnClick();
        });
    if (speedSlider)
        speedSlider->onValueChanged.add(bind(this, [this](float value) { currentMul = value + 1.5f - 1; }));
    if (quitImg) ClickListener::Get(quitImg->node()).onClickAction = bind(this, &SimulateFingerboardScene::OnQuitClick);
    if (againImg)
        ClickListener::Get(againImg->node()).onClickAction = bind(this, [this] {
            AudioManager::Instance()->PlayOpenSound();
            StartInit();
        });
    if (backBtn)
        ClickListener::Get(*backBtn).onClickAction = bind(this, [this] {
            AudioManager::Instance()->PlayOpenSound();
            OnQuitClick();
        });
    if (gameArrowImg) {
        auto& strum = EventTriggerListener::Get(gameArrowImg->node());
        strum.onBeginDrag = bind(this, [this](Node&, PointerEvent&) { OnPizzBegin(); });
        strum.onDrag = bind(this, &SimulateFingerboardScene::OnPizzDrag);
    }
    if (pbScrollRect) pbScrollRect->onValueChanged.add(bind(this, &SimulateFingerboardScene::OnScrollRectValueChange));
    if (playBtn)
        ClickListener::Get(playBtn->node()).onClickAction = bind(this, [this] {
            AudioManager::Instance()->PlayOpenSound();
            OnPlayBtnClick();
        });
}

void SimulateFingerboardScene::OnQuitClick() { ZqSceneManager::Instance()->BackScene(); }

void SimulateFingerboardScene::OnAgainClick() { StartInit(); }

// Builds the strip from the chosen chords, repeated as often as queueRepeats says for the mode.
// With three chords and two repeats, count is 6 and entries 3 to 5 name the same chords as 0 to 2,
// each with a result of its own.
void SimulateFingerboardScene::InitChordQueue() {
    SimulateFingerboardData* store = SimulateFingerboardData::Instance();
    const std::vector<ChordNodeInfor> chosen = store ? store->selectChordNodeList : std::vector<ChordNodeInfor>{};
    const SimulateFingerboardType how = mode();
    inforList.clear();
    for (int r = 0; r < fingerboard::queueRepeats(static_cast<int>(chosen.size()), how); ++r)
        inforList.insert(inforList.end(), chosen.begin(), chosen.end());
    count = static_cast<int>(inforList.size());
    const fingerboard::StripLayout strip = fingerboard::stripLayout(count, how);
    spacing = strip.spacing;
    chordWight = fingerboard::kChordWidth;
    chordObjList.clear();
    for (int i = 0; i < count; ++i) {
        ChordObj chord;
        // The index must equal the position in chordObjList, because currentChordObj is taken from
        // it and then used as a subscript.
        chord.index = i;
        chord.posX = strip.posX[static_cast<std::size_t>(i)];
        chord.infor = inforList[static_cast<std::size_t>(i)];
        chord.sizeDeltaX = chordWight;
        chordObjList.push_back(std::move(chord));
    }
    stripWidth = strip.width;
    if (pbContentTrans) pbContentTrans->setSizeDelta({stripWidth, pbContentTrans->sizeDelta().y});
    // The window and the shown flags describe the old queue, so both are reset before the first
    // update brings the visible blocks in.
    window = {};
    blockShown.assign(static_cast<std::size_t>(count), false);
    OnScrollRectValueChange({});
}

// Out-of-range indices are ignored, so callers may pass whatever the window update yields.
void SimulateFingerboardScene::showBlock(int index, bool show) {
    if (index < 0 || index >= count || !pbContentTrans || !poolMgr) return;
    ChordObj& chord = chordObjList[static_cast<std::size_t>(index)];
    if (show) {
        chord.Show(*pbContentTrans, cur_SFChordColors, *poolMgr);
        // A block that comes back into view shows how its chord went.
        if (index == currentChordObj) setBlockColor(chord, kChordCurrent);
        else if (chord.correct) setBlockColor(chord, kChordRight);
    } else {
        chord.Hide(cur_SFChordColors, *poolMgr);
    }
}

// Ignores its argument and reads the content's position instead, which is why code that has just
// moved or reset the strip can call it with an empty vector.
void SimulateFingerboardScene::OnScrollRectValueChange(glm::vec2) {
    if (!pbContentTrans) return;
    std::vector<float> posX;
    posX.reserve(chordObjList.size());
    for (const ChordObj& c : chordObjList) posX.push_back(c.posX);
    // The blocks' own flags are the truth: a block hidden by a restart is shown again.
    for (std::size_t i = 0; i < chordObjList.size() && i < blockShown.size(); ++i) blockShown[i] = chordObjList[i].isShow;
    // The content's x falls as the strip advances: after 300 units of travel it is 300 less than
    // at the start.
    const float a = pbContentTrans->anchoredPosition().x;
    for (const fingerboard::BlockChange& change :
         fingerboard::updateWindow(window, blockShown, posX, chordWight, a, realResolution.x))
        showBlock(change.index, change.show);
}

// Starts a round over, from the first frame, the again button or the result panel. Playing and any
// countdown are stopped first, so neither can move the strip while blocks and results are being
// reset.
void SimulateFingerboardScene::StartInit() {
    isCanPizz = false;
    StopGame();
    if (startCorou.valid()) {
        stopRoutine(startCorou);
        startCorou = {};
        if (cutTimeBox) cutTimeBox->setActive(false);
    }
    if (resultPanel && resultPanel->node().activeSelf()) resultPanel->Hide();
    // All blocks go back to the pool and the window is emptied, so the update below shows the
    // visible ones again with fresh timing state and no colour left from the last round.
    for (int i = 0; i < count; ++i) showBlock(i, false);
    window = {};
    blockShown.assign(static_cast<std::size_t>(count), false);
    for (ChordObj& c : chordObjList) {
        c.score = 0;
        c.correct = false;
    }
    OnScrollRectValueChange({});
    if (mode() == SimulateFingerboardType::FIXATION) {
        // 1 is the zero point of the timed strip, since AutoMove subtracts 1. The record of beats
        // must be cleared with it, or beats already played would not match the new time.
        curTime = 1;
        beats = {};
    }
    // Timed mode jumps straight to the first chord; otherwise the strip slides back to it from
    // wherever it stands.
    if (count > 0) MoveNextChord(0, mode() == SimulateFingerboardType::FIXATION, -1);
}

// Makes another chord current and returns whether the index ran past the list and wrapped to the
// first chord. An index of -1 asks for the one after currentCheckIndex: with 4 chords and
// currentCheckIndex 3 it becomes 4, which wraps to 0. With moveLeft the change is immediate,
// otherwise it happens when the slide ends.
bool SimulateFingerboardScene::MoveNextChord(int index, bool moveLeft, float moveSpeed) {
    if (count <= 0 || !pbContentTrans) return false;
    if (index == -1) index = currentCheckIndex + 1;
    bool wrapped = false;
    if (index >= count || index < 0) {
        index = 0;
        wrapped = true;
    }
    // Ends a slide still under way. currentChordObj is read only after this, because a slide's
    // completion handler changes it.
    tween::complete(*pbContentTrans);
    ChordObj* current = currentChordObj >= 0 ? &chordObjList[static_cast<std::size_t>(currentChordObj)] : nullptr;
    if (moveLeft) {
        if (current) HideFingerBoard(*current);
        SetCurrentChordObj(chordObjList[static_cast<std::size_t>(index)]);
        currentCheckIndex = index;
        // The jump puts the strip at its start whatever the index, which suits index 0, the one
        // StartInit passes.
        pbContentTrans->setAnchoredPosition({0, pbContentTrans->anchoredPosition().y});
        OnScrollRectValueChange({});
        return wrapped;
    }
    // Marks the old chord as leaving; the mark stays until the slide's completion handler clears
    // it.
    if (current) current->isMove = true;
    if (wrapped) currentCheckIndex = 0;
    const ChordObj& target = chordObjList[static_cast<std::size_t>(index)];
    // The target position is -posX, so the sum is the way still to go. With posX 900 and the
    // content at -600 that is 300, which takes 0.15 seconds at 2000 units per second, after the
    // delay.
    const float distance = std::abs(target.posX + pbContentTrans->anchoredPosition().x);
    const float speed = wrapped ? kWrapSpeed : (moveSpeed < 0 ? kDefaultSlideSpeed : moveSpeed);
    const int from = currentChordObj;
    tween::anchorPosAxis(*pbContentTrans, 0, -target.posX, distance / speed)
        .delay(kSlideDelay)
        .onComplete(bind(this, [this, from, index] {
            if (from >= 0 && from < count) {
                ChordObj& old = chordObjList[static_cast<std::size_t>(from)];
                old.isMove = false;
                HideFingerBoard(old);
            }
            SetCurrentChordObj(chordObjList[static_cast<std::size_t>(index)]);
            currentCheckIndex = index;
        }));
    return wrapped;
}

// The block may be out of view and have no image to colour yet. That is why currentChordObj is
// stored here and showBlock paints the current chord again when its block appears.
void SimulateFingerboardScene::SetCurrentChordObj(ChordObj& chord) {
    setBlockColor(chord, kChordCurrent);
    currentChordObj = chord.index;
    ShowFingerBoard(chord);
}

void SimulateFingerboardScene::setBlockColor(ChordObj& chord, int colourIndex) {
    if (Graphic* image = chord.blockImage()) image->setColor(chordColor(colourIndex));
}

// A colour list shorter than expected gives white instead of a read past its end.
Color SimulateFingerboardScene::chordColor(int index) const {
    if (index < 0 || index >= static_cast<int>(cur_SFChordColors.size())) return palette::white;
    return cur_SFChordColors[static_cast<std::size_t>(index)];
}

void SimulateFingerboardScene::onFrame() {
    // The desk's key: the next chord at once, completed or not.
    if (device().keyboard && Input::keyDown("a") && mode() == SimulateFingerboardType::FREEDOM)
        MoveNextChord(-1, false, -1);
    if (!isPlaying) return;
    AutoMove();
    // isPlaying is tested again because AutoMove may just have ended the round, and no beat should
    // sound after that.
    if (isPlaying && mode() == SimulateFingerboardType::FIXATION) PlayMetronome();
}

// Places the strip for the present time, hands over to the next chord, judges the current chord's
// timing and detects the end. The position is computed from curTime rather than added up, so it
// cannot drift away from the metronome.
void SimulateFingerboardScene::AutoMove() {
    if (!pbContentTrans) return;
    // One unit of curTime is one chord plus its gap. With a width of 200 and spacing of 100,
    // curTime 2.5 gives X = 1.5 * 300 = 450.
    const float X = (curTime - 1) * (spacing + chordWight);
    pbContentTrans->setAnchoredPosition({-X, pbContentTrans->anchoredPosition().y});
    if (currentChordObj >= 0) {
        ChordObj& current = chordObjList[static_cast<std::size_t>(currentChordObj)];
        // The block has fully passed the reading edge. The index test makes this happen once per
        // chord: after the last one currentCheckIndex equals count while currentChordObj stays on
        // the last block, so the condition no longer holds.
        if (current.posX + current.sizeDeltaX < X && current.index == currentCheckIndex) {
            HideFingerBoard(current);
            ++currentCheckIndex;
            if (currentCheckIndex < count) SetCurrentChordObj(chordObjList[static_cast<std::size_t>(currentCheckIndex)]);
        }
    }
    // Looked up again because the step above may have made another chord current.
    if (currentChordObj >= 0) {
        ChordObj& c = chordObjList[static_cast<std::size_t>(currentChordObj)];
        if (c.isCheck) {
            // The step is kept in checkType on each frame, so CheckCorrect scores the chord by the
            // timing in force when its last dot is completed.
            switch (fingerboard::timingAt(c.posX, c.sizeDeltaX, X)) {
            case fingerboard::TimingStep::Late: c.checkType = 2; break;
            case fingerboard::TimingStep::Early: c.checkType = 0; break;
            case fingerboard::TimingStep::Perfect: c.checkType = 1; break;
            case fingerboard::TimingStep::Closed:
                // Clearing isCheck makes closing a one-time step. From here on the dots lose their
                // handlers, whether or not the chord was completed, and an incomplete chord gets
                // its missed colours.
                c.isCheck = false;
                if (c.chordPointDic)
                    for (FingerDot& dot : *c.chordPointDic) {
                        if (!dot.view) continue;
                        if (!c.correct) {
                            setDotColor(*dot.view, 3);
                            ChangeCheckLColor(2);
                        }
                        removeDotHandlers(*dot.view);
                    }
                if (!c.correct) setBlockColor(c, kChordMissed);
                break;
            case fingerboard::TimingStep::Unchanged: break;
            }
        }
    }
    // The strip's whole width has passed the left edge. The game is stopped before the results are
    // shown, so this branch is not entered again on the next frame.
    if (stripWidth <= -pbContentTrans->anchoredPosition().x && isPlaying) {
        StopGame();
        ShowResultPanel();
    }
}

void SimulateFingerboardScene::PlayMetronome() {
    // At factor 1 curTime grows by 0.25 a second, so a chord lasts 4 seconds; at 1.5 it lasts
    // about 2.7. Strip and beats share this value and so change speed together.
    curTime += Time::delta() * currentMul * 0.25f;
    // A long frame can make several beats due. They share one audio source, so each sound cuts off
    // the one before it.
    for (int beat : fingerboard::beatsDue(curTime, beats)) {
        const int clip = fingerboard::beatClip(beat);
        AudioClip* sound = clip == 3 ? drum3.get() : clip == 2 ? drum2.get() : drum1.get();
        if (audioSource && sound) {
            audioSource->stop();
            audioSource->setClip(sound);
            audioSource->play();
        }
        if (beat == 1 || beat == 3) CheckImgSizeDelta();
    }
}

void SimulateFingerboardScene::CheckImgSizeDelta() {
    RectTransform* light = rectOf(checkImg ? &checkImg->node() : nullptr);
    if (!light) return;
    // Finishes the previous pulse before a new one starts, so two tweens do not pull at the width
    // together. The height is read and passed through unchanged.
    tween::complete(*light);
    const float h = light->sizeDelta().y;
    Sequence pulse;
    pulse.append(tween::size(*light, {kLightWide, h}, 0.1f)).append(tween::size(*light, {kLightRest, h}, 0.5f));
}

void SimulateFingerboardScene::PlayGame() {
    setPicture(playBtn.get(), GetResourcesSprite(skin().stop));
    isPlaying = true;
}

// Leaves curTime and the results alone, so playing can go on from the same place; a restart needs
// StartInit.
void SimulateFingerboardScene::StopGame() {
    setPicture(playBtn.get(), GetResourcesSprite(skin().play));
    isPlaying = false;
}

// One button with three meanings: during the countdown it cancels it, at rest it starts one, and
// while playing it pauses. Going on after a pause runs the countdown again.
void SimulateFingerboardScene::OnPlayBtnClick() {
    if (startCorou.valid() && startCorou.running()) {
        setPicture(playBtn.get(), GetResourcesSprite(skin().play));
        stopRoutine(startCorou);
        if (cutTimeBox) cutTimeBox->setActive(false);
        startCorou = {};
    } else if (!isPlaying) {
        startCorou = startRoutine(BeginGameCutTime());
        // The stop picture appears as soon as the countdown starts, since a second click now
        // cancels it.
        setPicture(playBtn.get(), GetResourcesSprite(skin().stop));
    } else {
        StopGame();
        if (cutTimeBox) cutTimeBox->setActive(false);
    }
}

Routine SimulateFingerboardScene::BeginGameCutTime() {
    if (cutTimeBox) cutTimeBox->setActive(true);
    for (const char* n : {"3", "2", "1"}) {
        if (cutTimeLb) cutTimeLb->setText(n);
        co_await wait::seconds(1);
    }
    if (cutTimeBox) cutTimeBox->setActive(false);
    // The handle is cleared before the game starts, so the next click on play is taken as a pause
    // and not as a cancelled countdown.
    startCorou = {};
    PlayGame();
    // Called only with the panel open, so SetBtnClick takes its closing branch. Its opening branch
    // would stop the game that has just begun.
    if (isShowSet) SetBtnClick();
}

// Opening the settings pauses the game, but closing them does not resume it; the player presses
// play for that.
void SimulateFingerboardScene::SetBtnClick() {
    const bool timed = mode() == SimulateFingerboardType::FIXATION;
    if (isShowSet) {
        HideSetPanel();
        if (timed) HideSetSpeedPanel(false);
        return;
    }
    StopGame();
    ShowSetPanel();
    if (timed) ShowSetSpeedPanel();
}

void SimulateFingerboardScene::ShowSetPanel() {
    if (RectTransform* panel = rectOf(stBgImg ? &stBgImg->node() : nullptr)) {
        tween::complete(*panel);
        tween::anchorPosAxis(*panel, 1, kSetShownY, kPanelSlide);
    }
    // Set even when the panel is missing, so the button keeps toggling.
    isShowSet = true;
}

void SimulateFingerboardScene::HideSetPanel() {
    if (RectTransform* panel = rectOf(stBgImg ? &stBgImg->node() : nullptr)) {
        tween::complete(*panel);
        tween::anchorPosAxis(*panel, 1, kSetHiddenY, kPanelSlide);
    }
    isShowSet = false;
}

void SimulateFingerboardScene::ShowSetSpeedPanel() {
    RectTransform* panel = rectOf(speedcontrolPanelObj.get());
    if (panel) {
        // A hide still sliding ends in a handler that switches the panel off, so it is finished
        // before the panel is switched on.
        tween::complete(*panel);
        speedcontrolPanelObj->setActive(true);
        tween::anchorPosAxis(*panel, 1, kSpeedShownY, kPanelSlide);
    }
    isShowSpeed = true;
}

// The immediate form sets up the hidden state at scene start without a visible slide. The other
// form keeps the panel active until the slide ends, because switching it off earlier would cut the
// movement short.
void SimulateFingerboardScene::HideSetSpeedPanel(bool immediately) {
    RectTransform* panel = rectOf(speedcontrolPanelObj.get());
    if (panel) {
        if (immediately) {
            panel->setAnchoredPosition({0, kSpeedHiddenY});
            speedcontrolPanelObj->setActive(false);
        } else {
            tween::complete(*panel);
            tween::anchorPosAxis(*panel, 1, kSpeedHiddenY, kPanelSlide).onComplete(bind(this, [this] {
                if (speedcontrolPanelObj) speedcontrolPanelObj->setActive(false);
            }));
        }
    }
    isShowSpeed = false;
}

void SimulateFingerboardScene::ShowResultPanel() {
    // The store is filled and the again handler set before the panel is shown, so it opens on this
    // round's data.
    ResultInit();
    if (SimulateFingerboardData* store = SimulateFingerboardData::Instance())
        store->onAgainClick = bind(this, &SimulateFingerboardScene::StartInit);
    if (resultPanel) {
        resultPanel->node().setActive(true);
        resultPanel->Show();
    }
}

// Names and marks are collected in step, so entry i of both lists is the same chord. A chord that
// was not completed adds 0 to the sum, as StartInit cleared its score.
void SimulateFingerboardScene::ResultInit() {
    SimulateFingerboardData* store = SimulateFingerboardData::Instance();
    if (!store) return;
    std::vector<std::string> names;
    std::vector<bool> right;
    float sum = 0;
    for (const ChordObj& c : chordObjList) {
        names.push_back(c.infor.name);
        right.push_back(c.correct);
        sum += static_cast<float>(c.score);
    }
    // Emptied first, so rows from an earlier round do not pile up.
    store->resultDicList.clear();
    for (const fingerboard::ResultRow& row : fingerboard::resultRows(names, right))
        store->resultDicList.emplace_back(row.key, row.value);
    // The level depends on the share for the number of queue entries, repeats included, while
    // resultScores keeps the plain sum.
    store->resultLevel = fingerboard::gradeLevel(fingerboard::scoreShare(sum, count));
    store->resultScores = sum;
    logInfo("SimulateFingerboard result: score {} of {} entries, level {}", sum, count, store->resultLevel);
}

} // namespace pellomar
