/*
 * Presents the outcome of a fingerboard run and routes its buttons. Show takes the grade and the
 * row count from SimulateFingerboardData, gives the count to the warp list, whose rows are filled
 * by OnInit, and starts AddScore, which keeps copying the score into its label. onEnabled binds
 * the taps at each enabling but starts the looping decoration once, and onFrame turns the light
 * line. The store may be absent, so each use checks it.
 */
#include "practice/chords/fingerboard/simulate_result_panel.h"

#include "content/archives/main_assets_manager.h"
#include "core/audio/audio_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/fingerboard/fingerboard_rules.h"
#include "practice/chords/fingerboard/simulate_fingerboard_data.h"
#include "practice/tuner/tuner_assets.h"
#include "ui/input/click_listener.h"
#include "ui/lists/warp_content.h"
#include "utils/text/percent.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
/// More rows than this fold away behind the arrows.
constexpr int kRowsUnfolded = 5;
constexpr float kLightTurn = 10; // degrees a second
constexpr float kScoreRefresh = 0.01f;

// A missing node is skipped, so a layout may leave a button out. Assigning replaces the earlier
// action, so binding again at the next enabling does not make one tap act twice.
void onTap(Node* node, Callback<void()> action) {
    if (node) ClickListener::Get(*node).onClickAction = std::move(action);
}
void open() { AudioManager::Instance()->PlayOpenSound(); }
} // namespace

void SimulateResultPanel::describe(Type<SimulateResultPanel>& type) {
    using P = SimulateResultPanel;
    type.field("warp", &P::warp)
        .field("color", &P::color)
        .field("againBtn", &P::againBtn)
        .field("quitBtn", &P::quitBtn)
        .field("closeBtn", &P::closeBtn)
        .field("upObj", &P::upObj)
        .field("downObj", &P::downObj)
        .field("bottomObj", &P::bottomObj)
        .field("levelImg", &P::levelImg)
        .field("addImag", &P::addImag)
        .field("scoreLb", &P::scoreLb)
        .field("textLineTrans", &P::textLineTrans)
        .field("bgStarImg", &P::bgStarImg)
        .field("bgLight", &P::bgLight)
        .field("lightLineTrans", &P::lightLineTrans)
        .method("Show", &P::Show)
        .method("Hide", &P::Hide);
}

// The value passes through float, which holds whole numbers exactly up to 16,777,216.
std::string SimulateResultPanel::AddSpace(int value) { return fingerboard::addSpace(static_cast<float>(value)); }

void SimulateResultPanel::onEnabled() {
    // Both tweens loop without end, so the flag keeps a second enabling from stacking another pair
    // on the same images.
    if (!decorated) {
        decorated = true;
        if (bgStarImg) tween::fade(*bgStarImg, 0.5f, 1).ease(Ease::InSine).loops(-1, LoopType::Yoyo);
        if (bgLight) tween::scale(bgLight->node(), 0.4f, 1).ease(Ease::InSine).loops(-1, LoopType::Yoyo);
    }
    bindControls();
}

void SimulateResultPanel::bindControls() {
    onTap(againBtn.get(), bind(this, [this] {
        open();
        Hide();
        if (SimulateFingerboardData* store = SimulateFingerboardData::Instance())
            if (store->onAgainClick) store->onAgainClick();
    }));
    // Quitting leaves the scene instead of hiding the panel. The action captures nothing of the
    // panel and looks the store up only after BackScene.
    onTap(quitBtn.get(), bind(this, [] {
        open();
        ZqSceneManager::Instance()->BackScene();
        if (SimulateFingerboardData* store = SimulateFingerboardData::Instance())
            if (store->onQuitClick) store->onQuitClick();
    }));
    onTap(closeBtn.get(), bind(this, [this] {
        open();
        Hide();
    }));
    // The two arrows take turns: downObj shows while bottomObj is open, upObj while it is folded
    // away. Show puts them back to the open state.
    onTap(downObj.get(), bind(this, [this] {
        open();
        if (bottomObj) bottomObj->setActive(false);
        if (upObj) upObj->setActive(true);
        if (downObj) downObj->setActive(false);
    }));
    onTap(upObj.get(), bind(this, [this] {
        open();
        if (bottomObj) bottomObj->setActive(true);
        if (upObj) upObj->setActive(false);
        if (downObj) downObj->setActive(true);
    }));
}

void SimulateResultPanel::onFrame() {
    if (lightLineTrans) {
        glm::vec3 angles = lightLineTrans->transform().localEulerAngles();
        // Scaled by the frame time, so a full turn takes 36 seconds at any frame rate.
        angles.z += kLightTurn * Time::delta();
        lightLineTrans->transform().setLocalEulerAngles(angles);
    }
}

void SimulateResultPanel::Show() {
    node().setActive(true);
    SimulateFingerboardData* store = SimulateFingerboardData::Instance();
    const int rows = store ? static_cast<int>(store->resultDicList.size()) : 0;
    // The clamp keeps the index inside the nine entries of GameResultLevelStr. Without a store the
    // level is 8, the last grade, and the list is empty.
    const int level = store ? std::clamp(store->resultLevel, 0, 8) : 8;
    // The row handler is in place before Init below receives the row count.
    if (warp) warp->onInitializeItem = bind(this, &SimulateResultPanel::OnInit);
    if (bottomObj) bottomObj->setActive(true);
    if (upObj) upObj->setActive(false);
    if (downObj) downObj->setActive(rows > kRowsUnfolded);
    if (warp) warp->Init(rows);
    if (levelImg) {
        // The pointer handed on is built over an empty owner, so the image never deletes the
        // sprite; whatever Load returned must outlive its use. Level 2 loads "Result/B", and when
        // nothing loads the former picture stays.
        if (auto* sprite = MainAssetsManager::Load<Sprite>(practiceAsset("Result/" + GameResultLevelStr[level]),
                                                           AssetKind::Sprite))
            levelImg->setSprite(std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), sprite));
        levelImg->node().transform().setLocalScale({0.3f, 0.3f, 0.3f});
        Ref<Node> holder = levelImg->node().parent();
        // The picture grows from 0.3 to full size in half a second, then its parent shakes. The
        // holder is checked again because it may be gone by then.
        tween::scale(levelImg->node(), 1, 0.5f).onComplete(bind(this, [holder] {
            if (holder) tween::shake(*holder, 0.5f, 10, 10);
        }));
    }
    // AddScore never ends by itself, so without this a second Show would leave two loops writing
    // the label.
    stopRoutines();
    startRoutine(AddScore());
    if (textLineTrans) {
        // A widening still under way is finished first, so two tweens do not compete for the same
        // size.
        tween::complete(*textLineTrans);
        tween::size(*textLineTrans, {200, textLineTrans->sizeDelta().y}, 1);
    }
    if (addImag) addImag->node().setActive(fingerboard::gradeHasPlus(level));
}

void SimulateResultPanel::Hide() { node().setActive(false); }

// The store is looked up on every pass, so a score that changes while the panel is open reaches
// the label at the next refresh. The fraction is cut off.
Routine SimulateResultPanel::AddScore() {
    while (true) {
        SimulateFingerboardData* store = SimulateFingerboardData::Instance();
        if (scoreLb && store) scoreLb->setText(AddSpace(static_cast<int>(store->resultScores)));
        co_await wait::seconds(kScoreRefresh);
    }
}

void SimulateResultPanel::OnInit(Node& row, int index) {
    SimulateFingerboardData* store = SimulateFingerboardData::Instance();
    // An index outside the current results leaves the row as it was.
    if (!store || index < 0 || index >= static_cast<int>(store->resultDicList.size())) return;
    const ResultST& entry = store->resultDicList[static_cast<std::size_t>(index)];
    // A share that is not finite counts as 0, since clamping alone would let NaN through to the
    // bar and the text.
    const float share = std::isfinite(entry.value) ? std::clamp(entry.value, 0.0f, 1.0f) : 0;
    if (Text* name = row.find<Text>("name")) name->setText(entry.key + "和弦:");
    if (Text* percent = row.find<Text>("percent"))
        percent->setText(std::to_string(flooredPercent(share)) + "%");
    if (Image* bar = row.find<Image>("img")) {
        bar->setFillAmount(share);
        // Both limits are exclusive: 0.95 takes colour 0, exactly 0.9 takes colour 1, and exactly
        // 0.6 takes colour 2. If the list is too short, the bar keeps its colour.
        const std::size_t pick = share > 0.9f ? 0 : share > 0.6f ? 1 : 2;
        if (pick < color.size()) bar->setColor(color[pick]);
    }
}

} // namespace pellomar
