/*
 * Runs the screen around the falling-note piano game: it finds the keys in the scene, zooms and
 * scrolls the keyboard, turns buttons, toggles and host calls into commands for gameMgr, and
 * reports the result. With newer_ set, the score comes through InitData, and BranchPlay leads
 * through the opening music and a count-down into play. Otherwise onFirstFrame loads the score
 * from StavePracticeData and the play button starts it. isPlay, isFirst and isGameOver are shared
 * by these paths and decide what a press, a pause or a resume does. A finished run comes back
 * through OnGameOver.
 */
#include "bridge/api/api_request.h"
#include "bridge/share/play_data.h"
#include "content/records/result_data.h"
#include "content/records/stave_practice_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/piano/piano_keys.h"
#include "game_kit/results/result_posts.h"
#include "game_kit/results/result_tips.h"
#include "games/piano/waterfall/keyboard_waterfall.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "platform/base/log.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// The distance between neighbouring white keys before zooming. InitKeyboard multiplies it by the
// zoom and the start index to place the scroll content.
constexpr float kKeyStep = 40.5f;
constexpr int kCountDownSeconds = 3;
constexpr float kSwitchSeconds = 0.2f, kTopPanelSeconds = 0.5f, kLightTurnSeconds = 8;
constexpr float kTopShown = 0, kTopHidden = 80;
// The measured key count is clamped to 15..20 for the first view, while the add button can go on
// to 35. A score that needs more than 22 keys has its side scroll turned off at load.
constexpr int kFewestKeys = 15, kMostShownKeys = 20, kMostKeys = 35, kAutoScrollKeys = 22;
// With both hands on, the side scroll comes back only when the shown keys fall fewer than three
// short of the measured need: 25 needed and 23 shown turns it on, 22 shown does not.
constexpr int kScrollRoom = 3;
constexpr float kKeyNumberDelay = 0.5f;
const glm::vec2 kSwitchScreenKeys{70.5f, 30}, kSwitchPiano{207.5f, 30};
// Indexed by the number of the KeyGroup value, so the order must follow that enum. FindKeyGroup
// matches these as endings of key names, and none is the ending of another, so a key belongs to
// one group at most.
const std::array<const char*, 9> kGroupNames = {"大字2组", "大字1组", "大字组",  "小字组", "小字1组",
                                                "小字2组", "小字3组", "小字4组", "小字5组"};

// Takes null so that callers can pass the result of a lookup straight in; a node that was not
// found is skipped.
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}

// The dots over a do's name that say how many octaves it lies above the first shown do.
void markOctave(Node& label, int dots) {
    // With 0 dots the whole mark is hidden, with 1 only dot1 shows, and from 2 upwards both show,
    // so three octaves look the same as two.
    Node* mark = label.find("topText");
    if (!mark) return;
    mark->setActive(dots > 0);
    show(mark->find("dot1"), dots >= 1);
    show(mark->find("dot2"), dots >= 2);
}
} // namespace

// Registers the fields and methods under the names given here. Members such as gos, songNames and
// scrollbar are left out because onCreated fills them from the scene.
void KeyboardWaterfallController::describe(Type<KeyboardWaterfallController>& type) {
    using T = KeyboardWaterfallController;
    type.field("CurtainRisesAndFallsPanel", &T::CurtainRisesAndFallsPanel)
        .field("CurtainRisesPanel", &T::CurtainRisesPanel)
        .field("CurtainFallsPanel", &T::CurtainFallsPanel)
        .field("lightObj", &T::lightObj)
        .field("maskObj", &T::maskObj)
        .field("hintObj", &T::hintObj)
        .field("leftHandObj", &T::leftHandObj)
        .field("rightHandObj", &T::rightHandObj)
        .field("pianoCom", &T::pianoCom)
        .field("selectPianoToggle", &T::selectPianoToggle)
        .field("leftHandToggle", &T::leftHandToggle)
        .field("rightHandToggle", &T::rightHandToggle)
        .field("bothHandsToggle", &T::bothHandsToggle)
        .field("selectPianoBgRect", &T::selectPianoBgRect)
        .field("topPanelRt", &T::topPanelRt)
        .field("selectPianoText", &T::selectPianoText)
        .field("titleText", &T::titleText)
        .field("keyNumText", &T::keyNumText)
        .field("keyboardImg", &T::keyboardImg)
        .field("pianoImg", &T::pianoImg)
        .field("notSelectkeyboardSprite", &T::notSelectkeyboardSprite)
        .field("selectkeyboardSprite", &T::selectkeyboardSprite)
        .field("notSelectPianoSprite", &T::notSelectPianoSprite)
        .field("selectPianoSprite", &T::selectPianoSprite)
        .field("backButton", &T::backButton)
        .field("back2Button", &T::back2Button)
        .field("restartButton", &T::restartButton)
        .field("pauseButton", &T::pauseButton)
        .field("startButton", &T::startButton)
        .field("handButton", &T::handButton)
        .field("addButton", &T::addButton)
        .field("subButton", &T::subButton)
        .field("inputChoice", &T::inputChoice)
        .field("scrollbarTrans", &T::scrollbarTrans)
        .field("startKeyIndex", &T::startKeyIndex)
        .field("currKeyNum", &T::currKeyNum)
        .method("ShowSlider", &T::ShowSlider)
        .method("AddKeyMask", &T::AddKeyMask)
        .method("AddSongName", &T::AddSongName)
        .method("onDropdown", &T::onDropdown);
}

// ---- Creation.

void KeyboardWaterfallController::onCreated() {
    LittleGameBase::onCreated();
    // The manager sits beside the controller; it knows the flow.
    gameMgr = node().get<KeyboardWaterfallGameMgr>();
    // The flow reaches the keys through this back reference. Without it the flow's keyOf returns
    // null, and createBeat then skips the notes for want of a key to place them over.
    if (KeyboardWaterfallGameMgr* m = gameMgr.get()) {
        m->_pianoController = Ref<KeyboardWaterfallController>(this);
        if (KeyboardWaterfallFlow* flow = m->_waterfallFlowMoved.get())
            flow->_pianoController = Ref<KeyboardWaterfallController>(this);
    }
    // The home position is kept because ShowSlider hides the bar by moving it far away and needs a
    // place to bring it back to.
    if (Node* bar = scrollbarTrans.get()) {
        scrollbarPos = bar->transform().localPosition();
        scrollbar = bar->get<Scrollbar>();
    }
    collectKeys();
    wireButtons();
    // In mode 0 the flow announces notes ahead of time through its collision callback. Mode 1
    // sends them to the sound recognizer instead; SelectPianoToggleChanged and onDropdown can
    // switch it later.
    if (KeyboardWaterfallGameMgr* m = gameMgr.get())
        if (KeyboardWaterfallFlow* flow = m->_waterfallFlowMoved.get()) flow->recognizeMode = 0;
    // Only this style has a count-down. Elsewhere _countDownPanel stays empty, and the checks for
    // it let onPauseButton go straight to OnPlayButtonClick.
    if (newer_) {
        CountDownPanel::Parameter p;
        p._allTime = kCountDownSeconds;
        p.countDownType = 1;
        p._endCallBack = bind(this, &KeyboardWaterfallController::countDownEnded);
        _countDownPanel = CountDownPanel::Create(node(), std::move(p));
        // Its numbers show when it plays, not over the rising curtain.
        if (CountDownPanel* c = _countDownPanel.get()) c->node().setActive(false);
    }
}

// Fills gos by walking everything below pianoCom and reading a key index from each node's name. A
// node counts only if it also has a Button; if two carry the same index, the one visited last
// stays.
void KeyboardWaterfallController::collectKeys() {
    // The list gets its full length at once, with empty references for keys that are not found, so
    // an index is a stable key number whatever the scene holds.
    gos.assign(pianokeys::kKeyCount, Ref<Node>());
    songNames.clear();
    Node* keys = pianoCom.get();
    if (!keys) return;
    std::function<void(Node&)> visit = [&](Node& n) {
        const int index = pianokeys::keyIndexOfName(n.name());
        if (index >= 0 && index < static_cast<int>(pianokeys::kKeyCount) && n.get<Button>()) gos[static_cast<std::size_t>(index)] = &n;
        for (std::size_t i = 0; i < n.childCount(); ++i) visit(n.child(i));
    };
    visit(*keys);
    // The first child of a white key is taken as its name label. White keys without children add
    // nothing, so a position in songNames need not equal the white key's position.
    for (int index : pianokeys::whiteKeyIndexArr())
        if (Node* k = key(index); k && k->childCount() > 0) songNames.emplace_back(&k->child(0));
}

// Index 0 is the key of pianokeys::kLowestPitch. The result is null for an index outside the
// keyboard and for a key the scene lacks, so callers have to test it.
Node* KeyboardWaterfallController::key(int index) const {
    if (index < 0 || index >= static_cast<int>(gos.size())) return nullptr;
    return gos[static_cast<std::size_t>(index)].get();
}

void KeyboardWaterfallController::wireButtons() {
    auto on = [](const Ref<Button>& b, Callback<void()> action) {
        if (Button* button = b.get()) button->onClick.add(std::move(action));
    };
    if (Toggle* t = selectPianoToggle.get()) t->onValueChanged.add(bind(this, &KeyboardWaterfallController::SelectPianoToggleChanged));
    on(backButton, bind(this, &KeyboardWaterfallController::onBackButton));
    // The second back button also slides the top panel away before it leaves like the first one.
    on(back2Button, bind(this, [this] {
           topPanelAnimation(false, false);
           onBackButton();
       }));
    on(pauseButton, bind(this, &KeyboardWaterfallController::onPauseButton));
    on(restartButton, bind(this, &KeyboardWaterfallController::RestartGame));
    on(startButton, bind(this, &KeyboardWaterfallController::onStartButton));
    on(handButton, bind(this, &KeyboardWaterfallController::onHandButton));
    on(addButton, bind(this, &KeyboardWaterfallController::onAddButton));
    on(subButton, bind(this, &KeyboardWaterfallController::onSubButton));
    if (Dropdown* d = inputChoice.get()) d->onValueChanged.add(bind(this, &KeyboardWaterfallController::onDropdown));
    for (const Ref<Toggle>* t : {&leftHandToggle, &rightHandToggle, &bothHandsToggle})
        if (Toggle* toggle = t->get()) {
            // The handler keeps its own reference to the toggle, because HandToggleChanged picks
            // the hand by comparing which toggle it was given.
            Ref<Toggle> which = *t;
            toggle->onValueChanged.add(bind(this, [this, which](bool) { HandToggleChanged(which.get()); }));
        }
}

void KeyboardWaterfallController::onFirstFrame() {
    KeyboardWaterfallGameMgr* m = gameMgr.get();
    // Read here for both styles. initialHandMode later tells onHandButton whether the score offers
    // a choice of hands at all.
    if (m) handMode = initialHandMode = m->GetHandMode();
    // In this style the score arrives with the host's data in InitData, so nothing is loaded here.
    if (newer_) return;
    // The practice waits for the child to press play: its button shows play, not a pause over a field that stands
    // still.
    switchPauseButton(isPlay);
    // The keys show zoomed from the start, before the score says how many it needs.
    SetKeyNumber(currKeyNum, -1);
    // The scene's score is the practice shelf's record.
    const StavePracticeData& data = StavePracticeData::Instance();
    if (Text* t = titleText.get()) t->setText(data.scoreName);
    if (m) {
        m->createGame(data.qvt_url, data.mp3_url2);
        m->SetGameOverCallback(bind(this, &KeyboardWaterfallController::OnGameOver));
        // Read a second time because loading a score sets the mode in the flow: both hands for two
        // piano tracks, right hand otherwise.
        handMode = initialHandMode = m->GetHandMode();
    }
    // The controller goes in as a parameter, not a capture, because parameters are copied into the
    // coroutine's frame while the lambda itself is gone after this statement. After the wait the
    // reference is tested, since the controller may have been destroyed meanwhile.
    startRoutine([](Ref<KeyboardWaterfallController> self) -> Routine {
        co_await wait::seconds(kKeyNumberDelay);
        if (self) self->calKeyNumer();
    }(Ref<KeyboardWaterfallController>(this)));
}

// ---- Game data.

void KeyboardWaterfallController::InitData(const JsonNode& node) {
    // Clearing isGameOver and setting isFirst makes the next BranchPlay begin with the opening
    // again, even after an earlier run.
    isGameOver = false;
    isFirst = true;
    const JsonNode& material = node["game_data"][0]["material_data"][0];
    // A pianoOrKey of 1 selects the on-screen keys; other values select the real piano.
    SelectPianoToggleChanged(material["pianoOrKey"].asInt() == 1);
    HandToggleChanged(bothHandsToggle.get());
    const JsonNode& start = material["keyboardStartIndex"];
    const JsonNode& count = material["keyboardShowCount"];
    // The two values count only as a pair. If either is absent or empty, the range already held in
    // startKeyIndex and currKeyNum stays.
    if (start.exists() && count.exists() && !start.asString().empty() && !count.asString().empty()) {
        startKeyIndex = std::clamp(start.asInt(), 0, pianokeys::kWhiteKeyCount - 1);
        // The count is limited to the white keys left from the start index on. As the start is at
        // most kWhiteKeyCount - 1, that limit is at least 1 and the clamp's range cannot turn
        // inside out.
        currKeyNum = std::clamp(count.asInt(), 1, pianokeys::kWhiteKeyCount - startKeyIndex);
    }
    InitKeyboard(startKeyIndex, currKeyNum);
    // An empty name stays empty instead of going through lessonPath, because BranchPlay and
    // OnGameOver test these paths with empty() to decide whether there is music to wait for.
    bgAudioUrl = material["bgMusic"].asString().empty() ? "" : lessonPath(material["bgMusic"].asString());
    startAudioUrl = material["startmusic"].asString().empty() ? "" : lessonPath(material["startmusic"].asString());
    endAudioUrl = material["endmusic"].asString().empty() ? "" : lessonPath(material["endmusic"].asString());
    const std::string score = material["qvt"].asString().empty() ? "" : lessonPath(material["qvt"].asString());
    if (KeyboardWaterfallGameMgr* m = gameMgr.get()) {
        m->createGame(score, bgAudioUrl);
        m->SetGameOverCallback(bind(this, &KeyboardWaterfallController::OnGameOver));
        handMode = initialHandMode = m->GetHandMode();
    }
}

// ---- Keys.

void KeyboardWaterfallController::SetKeyGroupColor(int keyGroup, Color colour) {
    // The value for all groups is dealt with before the name table is consulted. Other numbers
    // outside the table's nine entries are ignored.
    if (keyGroup == static_cast<int>(KeyGroup::所有组)) {
        for (const Ref<Node>& k : gos)
            if (k)
                if (Graphic* g = k->get<Graphic>()) g->setColor(colour);
        return;
    }
    if (keyGroup < 0 || keyGroup >= static_cast<int>(kGroupNames.size())) return;
    ChangeKeyGroupColor(FindKeyGroup(kGroupNames[static_cast<std::size_t>(keyGroup)]), colour);
}

// White is the resting colour of a key; the flow uses the same colour to put out single keys.
void KeyboardWaterfallController::ClearKeyGroupColor(KeyGroup group) {
    SetKeyGroupColor(static_cast<int>(group), Color{1, 1, 1, 1});
}

std::vector<Node*> KeyboardWaterfallController::FindKeyGroup(const std::string& endName) const {
    std::vector<Node*> found;
    for (const Ref<Node>& k : gos)
        if (k && k->name().ends_with(endName)) found.push_back(k.get());
    return found;
}

void KeyboardWaterfallController::ChangeKeyGroupColor(const std::vector<Node*>& keys, Color colour) {
    for (Node* k : keys)
        if (Graphic* g = k ? k->get<Graphic>() : nullptr) g->setColor(colour);
}

// Takes absolute pitches, from which kLowestPitch is subtracted to get the key index. Pitches off
// the keyboard find no key and are passed over.
void KeyboardWaterfallController::SetKeysColor(const std::vector<int>& pitches, Color colour) {
    for (int p : pitches)
        if (Node* k = key(p - pianokeys::kLowestPitch))
            if (Graphic* g = k->get<Graphic>()) g->setColor(colour);
}

// The result is an index into gos, counted from 0. Add pianokeys::kLowestPitch to get the kind of
// number SetKeysColor takes. A node that is not a key gives -1.
int KeyboardWaterfallController::FindPitchByKey(const Node& keyNode) const {
    for (std::size_t i = 0; i < gos.size(); ++i)
        if (gos[i].get() == &keyNode) return static_cast<int>(i);
    return -1;
}

// Gives a key's place among the white keys, and for a black key the place of the white key below
// it. If the white indexes begin 0, 2, 3, then index 1 stops at the 2 in place 1 and returns 0. An
// index below the first or above the last white key gives -1.
int KeyboardWaterfallController::getPostionForWhiteKey(int index) {
    const auto& whites = pianokeys::whiteKeyIndexArr();
    for (std::size_t i = 0; i < whites.size(); ++i) {
        if (whites[i] == index) return static_cast<int>(i);
        if (whites[i] > index) return static_cast<int>(i) - 1;
    }
    return -1;
}

int KeyboardWaterfallController::CalWhiteIndex(int pitch) const {
    return getPostionForWhiteKey(pitch - pianokeys::kLowestPitch);
}

// Stretches the keyboard so that num white keys fill the root canvas, and returns the stretch. A
// canvas 1640 wide, 20 keys and a key 41 wide give 1640 / 20 / 41 = 2. startIndex -1 means zoom
// only; another value also renames the shown keys from there.
float KeyboardWaterfallController::SetKeyNumber(int num, int startIndex) {
    Node* keys = pianoCom.get();
    Node* zoom = keys ? keys->parent() : nullptr;
    Canvas* nearest = canvasOf(node());
    Canvas* canvas = nearest ? &nearest->rootCanvas() : nullptr;
    Node* white = key(2);
    RectTransform* whiteRect = white ? RectTransform::of(*white) : nullptr;
    RectTransform* canvasRect = canvas ? RectTransform::of(canvas->node()) : nullptr;
    // With a piece of the scene absent or a count of 0 or less, nothing is changed and 1 is
    // returned, a neutral factor for callers that multiply by it.
    if (!canvas || !canvasRect || !zoom || !whiteRect || num <= 0) {
        ::pellomar::logError("Please place the piano components under the canvas");
        return 1;
    }
    const float scale = canvasRect->size().x / static_cast<float>(num) / whiteRect->size().x;
    const glm::vec3 own = keys->transform().localScale();
    // Only the width is stretched; height and depth keep the scale of the keys' own node. The zoom
    // goes on the parent so that this own scale stays readable for the next call.
    zoom->transform().setLocalScale({scale * own.x, own.y, own.z});
    fitContentToKeys();
    if (scale <= 1) return scale;
    // The labels sit inside the stretched keys, so they get the reciprocal to keep their letters
    // in shape: 0.5 at a stretch of 2.
    for (const Ref<Node>& label : songNames)
        if (label) label->transform().setLocalScale({1 / scale, 1, 1});
    if (startIndex == -1) return scale;
    const auto& whites = pianokeys::whiteKeyIndexArr();
    // Names are chosen by the position among the shown keys, so the first shown key gets the first
    // name wherever it lies. The loop ends at the last white key if the range would run past it.
    for (int i = 0; i < currKeyNum && startIndex + i < static_cast<int>(pianokeys::kWhiteKeyCount); ++i) {
        Node* k = key(whites[static_cast<std::size_t>(startIndex + i)]);
        if (!k || k->childCount() == 0) continue;
        Node& label = k->child(0);
        if (Text* t = label.get<Text>()) t->setText(waterfall::shownKeyName(i));
        markOctave(label, waterfall::octaveDots(i));
    }
    return scale;
}

void KeyboardWaterfallController::InitKeyboard(int startIndex, int showKeyCount) {
    // Must be set before SetKeyNumber runs, because its naming loop counts up to currKeyNum and
    // not to the number passed in.
    currKeyNum = showKeyCount;
    // Moves the content left by the keys in front of the first shown one. With a stretch of 2 and
    // a start index of 7 this gives 2 * -40.5 * 7 = -567.
    const float x = SetKeyNumber(showKeyCount, startIndex) * -kKeyStep * static_cast<float>(startIndex);
    logInfo("{}", "posX=" + std::to_string(x));
    // The keys' parent zooms inside the content that scrolls, whose left edge is the lowest key's: the first shown
    // key is the scroll position.
    Node* keys = pianoCom.get();
    Node* zoom = keys ? keys->parent() : nullptr;
    if (Node* content = zoom ? zoom->parent() : nullptr)
        if (RectTransform* r = RectTransform::of(*content)) r->setAnchoredPosition({x, r->anchoredPosition().y});
}

// A node's scale does not change the size of its rect, so the scroll content is given the
// stretched width here: a rect 2000 wide at a scale of 1.5 needs 3000. Without it the scroll range
// would not match the keys.
void KeyboardWaterfallController::fitContentToKeys() {
    Node* keys = pianoCom.get();
    Node* zoom = keys ? keys->parent() : nullptr;
    Node* content = zoom ? zoom->parent() : nullptr;
    RectTransform* zoomRect = zoom ? RectTransform::of(*zoom) : nullptr;
    RectTransform* contentRect = content ? RectTransform::of(*content) : nullptr;
    if (!zoomRect || !contentRect) return;
    const float width = zoomRect->size().x * zoom->transform().localScale().x;
    contentRect->setSizeDelta({width, contentRect->sizeDelta().y});
}

// Applies a change of currKeyNum made by the add and subtract buttons. The zoom comes first, since
// the scale it returns is what the falling blocks are corrected by.
void KeyboardWaterfallController::keyProcess() {
    const float scale = SetKeyNumber(currKeyNum, -1);
    if (Text* t = keyNumText.get()) t->setText("键数" + std::to_string(currKeyNum));
    if (KeyboardWaterfallGameMgr* m = gameMgr.get()) {
        m->UpdataContentScale();
        m->ResetBlockScale(scale);
    }
    enableMoveAnim();
}

// Chooses the first view. One style takes the range set by InitData; the other measures the score
// and adds one key. A measure of 24 gives 25, which turns the side scroll off and shows 20 keys; a
// measure of 9 gives 10 and shows 15.
void KeyboardWaterfallController::calKeyNumer() {
    if (newer_) return InitKeyboard(startKeyIndex, currKeyNum);
    KeyboardWaterfallGameMgr* m = gameMgr.get();
    // The score's widest stretch is measured in keys of their own size, whatever the zoom shown meanwhile.
    if (Node* keys = pianoCom.get())
        if (Node* zoom = keys->parent()) zoom->transform().setLocalScale(keys->transform().localScale());
    calKeyNum = (m ? m->CalKeyNum() : 0) + 1;
    if (calKeyNum > kAutoScrollKeys && m) m->EnableMoveAnim(false);
    logInfo("{}", "键数 = " + std::to_string(calKeyNum));
    currKeyNum = std::clamp(calKeyNum, kFewestKeys, kMostShownKeys);
    if (Text* t = keyNumText.get()) t->setText("键数" + std::to_string(currKeyNum));
    SetKeyNumber(currKeyNum, -1);
}

// The bar's node stays active and is only moved out of sight, so hiding it does not switch it off.
void KeyboardWaterfallController::ShowSlider(bool showIt) {
    constexpr glm::vec3 kAway{10000, 10000, 0};
    if (Node* bar = scrollbarTrans.get()) bar->transform().setLocalPosition(showIt ? scrollbarPos : kAway);
}

void KeyboardWaterfallController::AddKeyMask(bool showIt) {
    if (Node* keys = pianoCom.get()) show(keys->find("KeyMask"), showIt);
}

void KeyboardWaterfallController::AddSongName(bool showIt) {
    for (const Ref<Node>& label : songNames) show(label.get(), showIt);
}

// ---- Input and hand.

void KeyboardWaterfallController::SelectPianoToggleChanged(bool isOn) {
    // On means the on-screen keyboard, off a real piano. The recognition mode, the sliding switch,
    // its label, both pictures and the mask over the keys change together here.
    if (KeyboardWaterfallGameMgr* m = gameMgr.get())
        m->switchRecognizeMode(isOn ? static_cast<int>(KeyoardType::virtualKeyboard)
                                    : static_cast<int>(KeyoardType::realKeyboard));
    if (RectTransform* r = selectPianoBgRect.get()) tween::anchorPos(*r, isOn ? kSwitchScreenKeys : kSwitchPiano, kSwitchSeconds);
    if (Text* t = selectPianoText.get()) t->setText(isOn ? "无钢琴" : "有钢琴");
    if (Image* i = pianoImg.get()) i->setSprite(isOn ? notSelectPianoSprite : selectPianoSprite);
    if (Image* i = keyboardImg.get()) i->setSprite(isOn ? selectkeyboardSprite : notSelectkeyboardSprite);
    show(maskObj.get(), !isOn);
    // InitData also calls this method directly, so the toggle itself has to be brought in line.
    // Doing it without notifying keeps the toggle's handler from calling back into this method.
    if (Toggle* t = selectPianoToggle.get()) t->setIsOnWithoutNotify(isOn);
}

void KeyboardWaterfallController::HandToggleChanged(Toggle* toggle) {
    // The hand modes are 0 for both, 1 for right and 2 for left, the same numbers the flow uses to
    // hide blocks. A null toggle counts as both hands.
    handMode = toggle && toggle == rightHandToggle.get() ? 1 : toggle && toggle == leftHandToggle.get() ? 2 : 0;
    if (KeyboardWaterfallGameMgr* m = gameMgr.get()) m->SwitchHand(handMode);
    enableMoveAnim();
}

// This can only turn the side scroll on, never off. Playing one hand always allows it; with both
// hands it depends on how many keys are shown against calKeyNum.
void KeyboardWaterfallController::enableMoveAnim() {
    if (KeyboardWaterfallGameMgr* m = gameMgr.get())
        if (handMode != 0 || calKeyNum - currKeyNum < kScrollRoom) m->EnableMoveAnim(true);
}

// Steps through both hands, right, left and back to both. A score that started in mode 1 has no
// second hand to switch to, so the press does nothing.
void KeyboardWaterfallController::onHandButton() {
    if (initialHandMode == 1) return;
    handMode = (handMode + 1) % 3;
    if (KeyboardWaterfallGameMgr* m = gameMgr.get()) m->SwitchHand(handMode);
    enableMoveAnim();
    show(leftHandObj.get(), handMode == 0 || handMode == 2);
    show(rightHandObj.get(), handMode == 0 || handMode == 1);
}

void KeyboardWaterfallController::onAddButton() {
    // The last press that counts is made at 34 keys, so the count ends at kMostKeys, 35.
    if (currKeyNum > kMostKeys - 1) return;
    ++currKeyNum;
    keyProcess();
    if (Scrollbar* bar = scrollbar.get(); bar && bar->value() == 1) bar->setValue(0.99f);
}

void KeyboardWaterfallController::onSubButton() {
    if (currKeyNum <= kFewestKeys) return;
    --currKeyNum;
    keyProcess();
}

// The position in the list is passed on as the recognition mode, so the order of the dropdown's
// options has to follow the mode numbers.
void KeyboardWaterfallController::onDropdown(int index) {
    logInfo("{}", "========================" + std::to_string(index));
    if (KeyboardWaterfallGameMgr* m = gameMgr.get()) m->switchRecognizeMode(index);
}

// ---- Buttons and panels.

void KeyboardWaterfallController::onBackButton() {
    logInfo("{}", "退出");
    // The game is stopped while its scene is still the current one; only then is the scene left.
    if (KeyboardWaterfallGameMgr* m = gameMgr.get()) m->StopGame();
    ZqSceneManager::Instance()->BackScene();
}

void KeyboardWaterfallController::RestartGame() {
    isGameOver = false;
    if (KeyboardWaterfallGameMgr* m = gameMgr.get()) m->ReStartGame();
    isPlay = true;
    topPanelAnimation(false, false);
    switchPauseButton(true);
}

// Resumes outright instead of toggling, so pressing it while the game already runs does not pause
// it.
void KeyboardWaterfallController::onStartButton() {
    isPlay = true;
    if (KeyboardWaterfallGameMgr* m = gameMgr.get()) m->PauseGame(false);
    topPanelAnimation(false, false);
    switchPauseButton(true);
}

// Toggles between play and pause. The newer style ignores it until the opening is over, so that
// play cannot begin under the curtain.
void KeyboardWaterfallController::OnPlayButtonClick() {
    if (newer_ && isFirst) return;
    isPlay = !isPlay;
    KeyboardWaterfallGameMgr* m = gameMgr.get();
    // StartGame is called for a pause as well, and it sets the flow running. PauseGame therefore
    // has to come after it, to leave the flow in the state isPlay asks for.
    if (m) m->StartGame();
    switchPauseButton(isPlay);
    if (m) m->PauseGame(!isPlay);
    topPanelAnimation(!isPlay, !isPlay);
}

void KeyboardWaterfallController::onPauseButton() {
    CountDownPanel* countDown = _countDownPanel.get();
    if (!countDown || !countDown->isRuning()) return OnPlayButtonClick();
    // A press while the numbers count stops the count and does what the switch shows. Over the first count it shows
    // pause, the count leading into play: the child asked to wait, and the flow is made ready, paused, so that the
    // pause menu's way on resumes it. After a pause it shows play: the child asked to go on now.
    countDown->Reset();
    Node* pause = pauseButton ? pauseButton->node().find("Pause") : nullptr;
    // isPlay is set to what the button shows because OnPlayButtonClick inverts it: a visible pause
    // sign gives true and ends paused, a visible play sign gives false and ends playing.
    isPlay = pause && pause->activeSelf();
    OnPlayButtonClick();
}

void KeyboardWaterfallController::countDownEnded() {
    // OnPlayButtonClick is a toggle, so calling it while the game already plays would pause it.
    if (!isPlay) OnPlayButtonClick();
}

void KeyboardWaterfallController::topPanelAnimation(bool isShow, bool isShowHint) {
    // Hidden above the screen (80 units up, or the panel's own height when it is taller), and then put away.
    if (RectTransform* r = topPanelRt.get()) {
        Node& panel = r->node();
        // A slide still under way (a pause pressed just after play) must not put the panel away once it is back.
        tween::kill(*r);
        // The panel has to be active before it slides in, while on the way out it stays active
        // until the slide has finished.
        if (isShow) panel.setActive(true);
        // The way up is the larger of 80 and the panel's height plus 10: a panel 60 high goes to
        // 80, one 100 high to 110.
        Tween slide = tween::anchorPosAxis(*r, 1, isShow ? kTopShown : std::max(kTopHidden, r->size().y + 10),
                                           kTopPanelSeconds);
        if (!isShow) {
            Ref<Node> away(&panel);
            slide.onComplete(bind(this, [away] {
                if (away) away->setActive(false);
            }));
        }
    }
    // Hiding the panel takes the hint along. Showing it without a hint leaves the hint as it was.
    if (!isShow) show(hintObj.get(), false);
    else if (isShowHint) show(hintObj.get(), true);
}

// The Pause sign stands for a running game. onPauseButton reads this sign back during a
// count-down, so it is state as well as decoration.
void KeyboardWaterfallController::switchPauseButton(bool playing) {
    Node* button = pauseButton ? &pauseButton->node() : nullptr;
    if (!button) return;
    show(button->find("Pause"), playing);
    show(button->find("Play"), !playing);
}

// Mode 0 shows the rising curtain and mode 1 the falling one. The light's turn repeats without end
// once begun, so it is started only if it is not already turning.
void KeyboardWaterfallController::ShowCurtainPanel(int mode) {
    Node* curtain = CurtainRisesAndFallsPanel.get();
    if (!curtain) return;
    curtain->setActive(true);
    show(CurtainRisesPanel.get(), mode == 0);
    show(CurtainFallsPanel.get(), mode == 1);
    if (mode == 1 && lightObj && !lightTweener.isPlaying())
        lightTweener = tween::rotate(*lightObj, {0, 0, 360}, kLightTurnSeconds, true).ease(Ease::Linear).loops(-1);
}

void KeyboardWaterfallController::HideCurtainPanel() { show(CurtainRisesAndFallsPanel.get(), false); }

// The callback runs before this returns when there is no playable file, and otherwise is handed to
// the audio manager. Callers must have everything the callback needs in place before the call.
void KeyboardWaterfallController::playMusicThen(const std::string& path, Callback<void()> then) {
    // Music that cannot be played would keep the curtain up: the game goes on without it.
    if (path.empty() || !fileExists(path)) {
        logInfo("{}", "幕布音乐放不了: " + path);
        then();
        return;
    }
    AudioManager::Instance()->PlayMp3(path, {}, std::move(then), 1);
}

// ---- Host branch interface.

void KeyboardWaterfallController::BranchPlay() {
    // The game carries its own play/pause button; the host's beside it would be a second one doing the same.
    // The host hands its button over only after the game data, so it is put away here.
    SetBaseGameCtrlObj(true);
    // A finished run has its stored result raised again instead of being played on, for instance
    // after BranchPause stopped the closing music.
    if (isGameOver) {
        HideCurtainPanel();
        raiseResult();
        return;
    }
    // isFirst is cleared only once the opening is through. If the host pauses during the opening
    // music, the next BranchPlay therefore starts the opening over.
    if (isFirst) {
        if (startAudioUrl.empty()) {
            HideCurtainPanel();
            if (CountDownPanel* c = _countDownPanel.get()) c->Play(0);
            // The flag has to be down before the count ends, or OnPlayButtonClick would ignore the
            // call from countDownEnded.
            isFirst = false;
            return;
        }
        ShowCurtainPanel(0);
        playMusicThen(startAudioUrl, bind(this, [this] {
                          HideCurtainPanel();
                          if (CountDownPanel* c = _countDownPanel.get()) c->Play(0);
                          isFirst = false;
                      }));
        return;
    }
    // After a pause the count runs afresh from the beginning, and its end resumes the game through
    // countDownEnded.
    if (CountDownPanel* c = _countDownPanel.get()) {
        c->Reset();
        c->Play(0);
    }
}

void KeyboardWaterfallController::BranchPause() {
    if (isGameOver) {
        AudioManager::Instance()->StopMp3();
        return;
    }
    if (isFirst) {
        AudioManager::Instance()->StopMp3();
        HideCurtainPanel();
    }
    // A count left running would call countDownEnded and start the game during the pause.
    if (CountDownPanel* c = _countDownPanel.get()) c->Stop();
    // A pause is a pause: a host's second pause keeps the game paused.
    if (isPlay) OnPlayButtonClick();
}

void KeyboardWaterfallController::BranchBack() {
    // Stops the game only; unlike onBackButton it does not change the scene.
    if (KeyboardWaterfallGameMgr* m = gameMgr.get()) m->StopGame();
}

// ---- The result.

void KeyboardWaterfallController::OnGameOver(const GameScore& gameScore) {
    // The flow has already reset itself when this is called, so everything reported has to come
    // from the score passed in.
    isGameOver = true;
    isPlay = false;
    switchPauseButton(false);
    topPanelAnimation(true, false);
    // A score without per-status counts judged nothing: it is reported as such, with nothing made up.
    const GradedTake take = gradeScore(gameScore);
    // The older style fills its own result panel and ends here; the rest builds the result for the
    // host.
    if (older()) return postResult(take);
    resultInfo = GameResultInfo();
    resultInfo.status = waterfall::passes(take.right) ? 0 : 1;
    resultInfo.ResulType = 0;
    resultInfo.isPostToServer = resultInfo.isShowDefaultPanel = resultInfo.isCanShowResultPanel = true;
    resultInfo.mode = 0;
    resultInfo.integral = integral;
    resultInfo.showIntegralTime = showIntegralTime;
    // The waterfall runs on no clock: a take under the pass share, posted as status 1, was not played right enough,
    // and the card says so, with its stars from the share of notes played right. It shows no points.
    const bool won = resultInfo.status == 0;
    // The share of right notes becomes whole hundredths: 0.876 gives 88 out of 100.
    const int hundredths = static_cast<int>(std::lround(std::clamp(take.right, 0.f, 1.f) * 100));
    takeVerdict = GameVerdict::of(won, hundredths, 100, std::nullopt, won ? "" : "有的音没有弹到，再试一次吧");
    // resultInfo and takeVerdict are complete at this point, so the result can go out now or after
    // the closing music.
    if (endAudioUrl.empty()) return raiseResult();
    ShowCurtainPanel(1);
    playMusicThen(endAudioUrl, bind(this, [this] {
                      HideCurtainPanel();
                      raiseResult();
                  }));
}

void KeyboardWaterfallController::raiseResult() {
    beginRun();
    GameResult result(ResultChannel::Normal);
    // The stored info and verdict are copied, not moved, because BranchPlay may raise the same
    // result again.
    result.info = resultInfo;
    result.verdict = takeVerdict;
    report(std::move(result));
}

void KeyboardWaterfallController::postResult(const GradedTake& take) {
    ResultData& r = ResultData::Instance();
    r.rankInt = -1;
    r.resultTypeInt = 1;
    r.leve = take.levelIndex;
    r.levelStr = take.levelText;
    r.scoreInt = take.score;
    // isPlay was set to false when the game ended, so this toggle starts play, and the flow,
    // having been reset, loads its notes from the beginning.
    r.playAgainButtonCallback = bind(this, [this] {
        AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
        PanelManager::Instance().PopPanel();
        OnPlayButtonClick();
    });
    r.onClosePanelCallback = ResultData::chain(std::move(r.onClosePanelCallback), bind(this, [] {
                                                   AudioManager::Instance()->PlaySoundEffect(SoundEffect::Close);
                                               }));
    // ResultData is one shared object, so callbacks this screen does not offer are emptied in case
    // another screen left its own there.
    r.sendTeacherButtonCallback = {};
    r.playNextButtonCallback = {};
    r.earlyRateFloat = take.earlyRate;
    r.laterRateFloat = take.lateRate;
    r.perfectRateFloat = take.perfectRate;
    r.errorRateFloat = 1 - take.right;
    const StavePracticeData& data = StavePracticeData::Instance();
    // Without a login or a score id there is nothing to attach a result to, so the panel opens at
    // once and nothing is sent.
    if (!UserHelper::Instance().isLogin() || data.scoreId.empty()) return showResultPanel();
    PlayData::Instance().id = data.jsonNode["_id"].asString();
    KeyboardWaterfallGameMgr* m = gameMgr.get();
    const ApiParams form = playResultFields(data.jsonNode, take, durationSeconds(m ? m->GetTotalTime() : 0),
                                            PlayResultForm::Notation, ApplicationData::Instance().instrumentTypeInt());
    // The panel is opened from the reply, whether the post succeeded or failed, so that the
    // reply's data is in place when it appears.
    sendScorePost(*APIRequest::Create(), APIRequest::kHttpMethodPOST, kPlayResultPath, form, node(),
                  bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                      showPlayResultReply(readPlayResultReply(ok, text));
                      showResultPanel();
                  }));
    postPlayStats(PlayData::Instance(), PlayPlace{.inBranch = false, .gameMode = 1, .musicOn = std::nullopt},
                  take.score, take.levelText);
}

void KeyboardWaterfallController::showResultPanel() {
    Tipsmanager::Instance().HideTips();
    PanelManager::Instance().ShowPanel("ResultRankPanel", node().parent());
}

} // namespace pellomar
