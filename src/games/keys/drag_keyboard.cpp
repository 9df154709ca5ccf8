/*
 * Runs the game in two halves that talk through callbacks. The layer reads the rounds, builds the
 * groups of black keys from a pool and lays out the loose ones and the strip. It hands each loose
 * group and each gap to the pointer side, which judges the drops and counts the filled gaps. When
 * a round is complete, the pointer side clears its lists, advances and calls back with the new
 * round number, and the layer then lays out that round or reports the result. Serial numbers on
 * both sides make late sounds and routines of an earlier round harmless. The score, MIDI and key
 * light methods at the end stand apart from this flow.
 */
#include "games/keys/drag_keyboard.h"

#include "game_kit/base/judged_answer.h"
#include "core/audio/audio_manager.h"
#include "core/nodes/object_pool.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/media/material_media.h"
#include "game_kit/piano/keyboard_manager.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <algorithm>

namespace pellomar {

namespace {

constexpr const char* kKeyPool = "key";
constexpr const char* kTopKey = "TopKey";
constexpr const char* kBottomKey = "BottomKey";
constexpr float kHomeGlide = 0.5f;
// Both the glide into a gap and the wait before the oh-yeah use this value, so the sound starts as
// the group arrives.
constexpr float kGapGlide = 0.3f;
/// How long the round change waits for the last oh-yeah to end before it goes on without it (seconds of play): a
/// sound that another one cut off never tells its end.
constexpr float kRoundChangeAtLatest = 2;
// Counting from 60, this makes 24 keys, which is the 24 that `voiceTime` is divided by.
constexpr int kLastLitPitch = 83;
constexpr float kSuccessSeconds = 5;

// The name is the mark of a group that may not be carried: strip groups get it when they are made,
// loose ones when they fill a gap.
bool isBottomKey(const std::string& name) { return name.find(kBottomKey) != std::string::npos; }

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// DragKeyboard

void DragKeyboard::describe(Type<DragKeyboard>& type) {
    type.method("SetNextGame", &DragKeyboard::SetNextGame)
        .method("ResetData", &DragKeyboard::ResetData)
        .method("OnPlayGameCallBack", &DragKeyboard::OnPlayGameCallBack);
}

// The layer reaches this class through these callbacks and checks that they are live before
// calling, so they are bound as soon as the component exists.
void DragKeyboard::onCreated() {
    OnkeyDeleCallBack = bind(this, &DragKeyboard::keyDeleCallBack);
    showBottomKeyAction = bind(this, &DragKeyboard::ShowBottomKeyCallBack);
    resetDataAction = bind(this, &DragKeyboard::ResetData);
    onPlayGameAction = bind(this, &DragKeyboard::OnPlayGameCallBack);
}

void DragKeyboard::onFirstFrame() {
    transformRect.reset(RectTransform::of(node()));
    if (Node* parent = node().parent()) parentRect.reset(RectTransform::of(*parent));
    // The build makes both sounds from their recipes, beside the packaged files.
    ohYeahAudioPath = packagedFile("mp3/Game/PianoGame/ohYeah.mp3");
    uhOhAudioPath = packagedFile("mp3/Game/PianoGame/uhOh.mp3");
}

// Records the home and size under the node's name, so names must be unique within a round. A
// second group of the same name would overwrite the first one's entries.
void DragKeyboard::keyDeleCallBack(Node& obj, glm::vec2 keyPos, int blackKeyNum) {
    touchKeyDic[obj.name()] = keyPos;
    touchBlackKeyNumDic[obj.name()] = blackKeyNum;
    auto* drag = obj.get<DropDrag>();
    if (!drag) drag = &obj.add<DropDrag>();
    // Keys come from a pool and may have been locked in an earlier use, in the strip or in a gap,
    // so the lock is taken off explicitly.
    drag->setLocked(false);
    drag->glideSeconds = kHomeGlide;
    // The group hangs under the finger by its top edge, so that the child sees it.
    if (auto* rect = RectTransform::of(obj)) drag->liftUnits = -rect->sizeDelta().y / 2;
    drag->rules = {.canDrag = bind(this, &DragKeyboard::OnPointerDown),
                   .moved = bind(this, [this](DropDrag& piece, glm::vec2, Node*) { OnDrag(piece); }),
                   .judge = bind(this, [this](DropDrag& piece, Node*, glm::vec2) { return OnPointerUp(piece); })};
}

void DragKeyboard::ShowBottomKeyCallBack(Node&, glm::vec2 keyPos, int blackKeyNum) {
    gaps.push_back({keyPos.x, keyPos.y, blackKeyNum, false});
    // The total follows the list, so a round with three hidden groups ends up needing three right
    // drops.
    progress.gaps = static_cast<int>(gaps.size());
}

// Starting or resuming play also tries the round change. While gaps are open this does nothing. If
// the last one was filled before the pause, the next round comes at once, and a routine still
// waiting for the old round finds its serial out of date.
void DragKeyboard::OnPlayGameCallBack(bool play) {
    isPlay = play;
    if (play) SetNextGame();
}

void DragKeyboard::SetNextGame() {
    if (!progress.complete() || progress.over()) return;
    logInfo("进行下一次操作");
    // All of this must happen before the callback below. The layer lays out the next round inside
    // that call and fills these same lists again, so clearing them afterwards would wipe the new
    // round.
    gaps.clear();
    touchKeyDic.clear();
    touchBlackKeyNumDic.clear();
    ++roundSerial;
    ohYeahEnded = false;
    progress.advance();
    if (OnGameResultCallBack.live()) OnGameResultCallBack(progress.round);
}

// Back to round 0 with the number of rounds kept. The count of wrong drops stays as it is;
// `resetCounts` clears it separately.
void DragKeyboard::ResetData() {
    gaps.clear();
    touchKeyDic.clear();
    touchBlackKeyNumDic.clear();
    isRight = false;
    ++roundSerial;
    ohYeahEnded = false;
    // The serial was already raised above, so even work that is not a routine, such as the end of
    // a sound, no longer matches.
    progress = {0, progress.rounds, 0, 0};
    stopRoutines();
}

// Refuses the carry while the game is paused. The name kept here is what `CheckDragResult` later
// uses to look up the size of the group.
bool DragKeyboard::OnPointerDown(DropDrag& piece) {
    if (!isPlay) return false;
    touchKeyName = piece.node().name();
    return !isBottomKey(touchKeyName);
}

void DragKeyboard::OnDrag(DropDrag& piece) {
    if (auto* rect = RectTransform::of(piece.node())) DragRangeLimit(*rect);
}

// Works in anchored positions, with y growing upwards and the top keyboard's own offset taken out.
// For a parent of 1334 x 750, a group of 200 x 300 and `topY` -50, x stays within 100 to 1234 and
// y within -550 to -100. Does nothing until the first frame has found both rects.
void DragKeyboard::DragRangeLimit(RectTransform& rect) {
    if (!parentRect || !transformRect) return;
    const glm::vec2 size = rect.rect().size();
    const glm::vec2 parent = parentRect->rect().size();
    const float topY = transformRect->anchoredPosition().y;
    glm::vec2 p = rect.anchoredPosition();
    // `std::clamp` needs its lower bound not to exceed the upper one. The inner `max` ensures that
    // when the group is wider than the parent; x is then pinned to half the group's width. The y
    // bounds are guarded in the same way.
    p.x = std::clamp(p.x, size.x / 2, std::max(size.x / 2, parent.x - size.x / 2));
    const float low = size.y / 2 - topY - parent.y;
    p.y = std::clamp(p.y, low, std::max(low, -size.y / 2 - topY));
    rect.setAnchoredPosition(p);
}

// Turns the result of the check into a glide. A right drop settles on the gap's exact position,
// not where the finger let go; its sound comes later, from `afterGlide`. A wrong drop is counted
// and sounds at once.
DropVerdict DragKeyboard::OnPointerUp(DropDrag& piece) {
    auto* rect = RectTransform::of(piece.node());
    isRight = rect && CheckDragResult(*rect);
    if (isRight) {
        isRight = false;
        return DropVerdict::place(node(), lastFilled, {0, 0}, kGapGlide);
    }
    wrongNum += 1;
    // The group number is that of the gap being tried: with two filled, a wrong drop is noted as
    // group 3, and so is the right drop that follows.
    judgedAnswer(false, "group " + std::to_string(progress.filled + 1));
    AudioManager::Instance()->PlayMp3(uhOhAudioPath, {}, {}, 1);
    // A failed check leaves the name unchanged, so the home recorded at layout can still be found.
    // The drag helper's own home serves when there is no entry.
    auto home = touchKeyDic.find(piece.node().name());
    return home == touchKeyDic.end() ? DropVerdict::home() : DropVerdict::place(node(), home->second, {0, 0}, kHomeGlide);
}

// Changes state only on success: the gap is marked, the count goes up and the target is kept for
// `OnPointerUp`. An unknown size, no gap in reach or a gap already filled returns false, and the
// caller counts a wrong drop.
bool DragKeyboard::CheckDragResult(RectTransform& rect) {
    const glm::vec2 p = rect.anchoredPosition();
    auto size = touchBlackKeyNumDic.find(touchKeyName);
    if (size == touchBlackKeyNumDic.end()) return false;
    const int at = nearestGap(gaps, p.x, p.y, size->second);
    if (at < 0 || gaps[static_cast<std::size_t>(at)].filled) return false;
    KeyGap& gap = gaps[static_cast<std::size_t>(at)];
    // The gap is taken at the drop, not at the end of the glide, so a second group dropped during
    // those 0.3 seconds cannot claim it too.
    gap.filled = true;
    progress.filled += 1;
    logInfo("dragKeyNum {}", progress.filled);
    lastFilled = {gap.x, gap.y};
    // A group on its way into a gap is no longer a loose group: a press during its glide cannot take it back.
    Node& piece = rect.node();
    piece.setName(kBottomKey);
    if (auto* drag = piece.get<DropDrag>()) drag->setLocked(true);
    const int serial = roundSerial;
    // Values are passed as parameters because a coroutine copies these into its frame. Captures
    // would belong to the temporary lambda, which is gone by the time the routine resumes.
    startRoutine([](DragKeyboard* self, Ref<Node> piece, int serial) -> Routine {
        co_await wait::seconds(kGapGlide);
        self->afterGlide(piece, serial);
    }(this, Ref<Node>(&piece), serial));
    return true;
}

// Plays the oh-yeah once the group has arrived and, when the round is complete, waits for the
// change. If the last two groups are dropped within one glide, both calls see a complete round and
// both start a waiting routine; the serial check in `roundEnds` lets the first one through and
// drops the other.
void DragKeyboard::afterGlide(Ref<Node>, int serial) {
    if (serial != roundSerial) return;
    const bool last = progress.complete();
    judgedAnswer(true, "group " + std::to_string(progress.filled));
    ohYeahEnded = false;
    AudioManager::Instance()->PlayMp3(ohYeahAudioPath, {}, last ? bind(this, [this, serial] {
        if (serial == roundSerial) ohYeahEnded = true;
    }) : AudioManager::Action{}, 1);
    if (!last) return;
    logInfo(" 播放音频 进行下一次操作");
    startRoutine([](DragKeyboard* self, int serial) -> Routine {
        float played = 0;
        while (!self->ohYeahEnded && played < kRoundChangeAtLatest) {
            co_await wait::frame();
            // Paused frames do not count towards the limit, so a pause cannot use up the wait.
            if (self->isPlay) played += Time::delta();
        }
        // The sound may end during a pause. The next round is held back until play resumes, so
        // nothing is laid out on a paused game.
        co_await wait::until([self] { return self->isPlay; });
        self->roundEnds(serial);
    }(this, serial));
}

void DragKeyboard::roundEnds(int serial) {
    if (serial == roundSerial) SetNextGame();
}

// ---------------------------------------------------------------------------------------------------------------
// DragKeyboardGameLayer

void DragKeyboardGameLayer::describe(Type<DragKeyboardGameLayer>& type) {
    type.field("topKeyPrefab", &DragKeyboardGameLayer::topKeyPrefab)
        .field("keyboardObj", &DragKeyboardGameLayer::keyboardObj)
        .field("audioBtn", &DragKeyboardGameLayer::audioBtn)
        .field("threeKeySprite", &DragKeyboardGameLayer::threeKeySprite)
        .field("twoKeySprite", &DragKeyboardGameLayer::twoKeySprite)
        .method("GameOver", &DragKeyboardGameLayer::GameOver)
        .method("ResetData", &DragKeyboardGameLayer::ResetData);
}

void DragKeyboardGameLayer::onCreated() {
    LittleGameBase::onCreated();
    audio.reset(node().get<AudioSource>());
    if (!audio) audio.reset(&node().add<AudioSource>());
    // The template node is only a pattern for copies. It stays hidden, and `makeKey` switches each
    // copy on.
    if (topKeyPrefab) topKeyPrefab->setActive(false);
}

void DragKeyboardGameLayer::onDestroyed() {
    LittleGameBase::onDestroyed();
    Pools::Instance().DestroyPool(kKeyPool);
}

// Finds the nodes by name and measures them. Must run before a round is laid out, since the key
// positions come from the width and height taken here. A missing node leaves its reference empty,
// and the users of it check for that.
void DragKeyboardGameLayer::InitPanel() {
    Node* area = node().find("GameArea");
    Node& field = area ? *area : node();
    topKeyboardObj.reset(field.find("TopKeyboard"));
    bottomKeyboardObj.reset(field.find("bottomKeyboard"));
    successObj.reset(field.find("Success"));
    bgObj.reset(node().find("Bg"));
    bgImg.reset(bgObj ? bgObj->get<Image>() : nullptr);
    maskObj.reset(node().find("maskObj"));
    topKeyboardRect.reset(topKeyboardObj ? RectTransform::of(*topKeyboardObj) : nullptr);
    bottomKeyboardRect.reset(bottomKeyboardObj ? RectTransform::of(*bottomKeyboardObj) : nullptr);
    transformRect.reset(RectTransform::of(field));
    dragKeyboard.reset(topKeyboardObj ? topKeyboardObj->get<DragKeyboard>() : nullptr);
    keyboardManager.reset(keyboardObj ? keyboardObj->get<KeyboardManager>() : nullptr);
    topKeyboardWidth = topKeyboardRect ? topKeyboardRect->rect().width : 0;
    height = transformRect ? transformRect->rect().height : 0;
    // With the default of 6 seconds this gives 0.25 seconds a key.
    eachKeyTime = voiceTime / 24;
    if (dragKeyboard) dragKeyboard->OnGameResultCallBack = bind(this, &DragKeyboardGameLayer::SetGameStutas);
    // The panel is set up again for each new set of data, but the listeners only once: a second
    // `add` would make one press start the sound twice.
    if (!panelReady) {
        if (successObj) UIEventListener::Get(*successObj).onClick = bind(this, [this](Node&) { log("播放音频  游戏结束"); });
        if (audioBtn) audioBtn->onClick.add(bind(this, &DragKeyboardGameLayer::playRoundSound));
    }
    panelReady = true;
}

// The clip may arrive later, so each request takes a new serial. A second press or a reset raises
// it, and the earlier clip is then ignored when it comes.
void DragKeyboardGameLayer::playRoundSound() {
    if (audioPath.empty() || !audio) return;
    const int serial = ++soundSerial;
    Ref<AudioSource> source = audio;
    MaterialMedia::sound(audioPath, bind(this, [this, source, serial](std::shared_ptr<AudioClip> clip) {
                             if (serial != soundSerial || !source) return;
                             if (!clip) return logError("the round's sound could not be had: " + audioPath);
                             source->setClip(clip.get());
                             // The source is given a bare pointer, so the shared one is kept here
                             // for as long as the clip may play.
                             roundClip = std::move(clip);
                             source->play();
                         }));
}

// Compares the whole data as text with the last one. Equal text replays the game on the panel
// already set up; different text finds the nodes again and loads the background as well.
void DragKeyboardGameLayer::InitData(const JsonNode& data) {
    const std::string text = data.dump();
    ended = false;
    if (dragKeyboard) dragKeyboard->resetCounts();
    if (!str.empty() && str == text) {
        // The same data again: the earlier game's groups and lists go, and round 0 comes back.
        if (dragKeyboard && dragKeyboard->resetDataAction.live()) dragKeyboard->resetDataAction();
        ResetData();
        rounds = readKeyboardRounds(data["game_data"][0]);
        InitGameStatus(0);
        return;
    }
    str = text;
    const JsonNode& first = data["game_data"][0];
    rounds = readKeyboardRounds(first);
    InitPanel();
    // New data starts clean too: nothing of an earlier game shows or counts.
    if (dragKeyboard) dragKeyboard->ResetData();
    ResetData();
    const std::string bg = first["bgImg"].asString();
    if (!bg.empty() && bgImg) {
        Ref<Image> target = bgImg;
        MaterialMedia::picture(MaterialMedia::source(bg), bind(this, [target](std::shared_ptr<Sprite> p) {
                                   if (target && p) target->setSprite(std::move(p));
                               }));
    }
    if (rounds.empty()) {
        logError("no rounds in the data");
        // Marks the game as finished, so `BranchPlay` does not start play with nothing laid out.
        ended = true;
        return;
    }
    InitGameStatus(0);
}

void DragKeyboardGameLayer::InitGameStatus(int gameNum) {
    gameNumber = static_cast<int>(rounds.size());
    // The pointer side needs the number of rounds to know when the game is over, and a reset of
    // the layer sets `gameNumber` to 0, so both are set again here.
    if (dragKeyboard) dragKeyboard->setRounds(gameNumber);
    if (gameNum < 0 || gameNum >= gameNumber) return;
    const KeyboardRound& round = rounds[static_cast<std::size_t>(gameNum)];
    audioPath = mediaSource(round.audio);
    InitTopKey(round.topSizes);
    InitBottomKey(round.bottomSizes, round.shown);
}

// Takes a group from the pool and puts back whatever an earlier use may have changed: parent,
// name, rotation, scale and picture. Returns null when the template or the keyboard is missing.
// Any size other than 3 gets the picture of two keys.
Node* DragKeyboardGameLayer::makeKey(const std::string& name, int size) {
    if (!topKeyPrefab || !topKeyboardObj) return nullptr;
    Node* key = Pools::Instance().GetObject(kKeyPool, *topKeyPrefab);
    if (!key) return nullptr;
    Pools::SetObjectParent(*key, *topKeyboardObj);
    key->setActive(true);
    key->setName(name);
    key->transform().setLocalEulerAngles({0, 0, 0});
    key->transform().setLocalScale({1, 1, 1});
    if (auto* image = key->get<Image>()) {
        image->setSprite(size == 3 ? threeKeySprite : twoKeySprite);
        // Must follow the sprite: the layout reads the group's size straight afterwards, to place
        // it and to find its half width.
        image->setNativeSize();
    }
    return key;
}

void DragKeyboardGameLayer::InitTopKey(const std::vector<int>& topBlackKeyNumArr) {
    const int n = static_cast<int>(topBlackKeyNumArr.size());
    if (n < 1) return;
    topKeNumber = n;
    for (int i = 0; i < n; ++i) {
        const int size = topBlackKeyNumArr[static_cast<std::size_t>(i)];
        Node* key = makeKey(kTopKey + std::to_string(i), size);
        auto* rect = key ? RectTransform::of(*key) : nullptr;
        if (!rect) continue;
        rect->setAnchoredPosition({topKeyX(topKeyboardWidth, n, i), rect->anchoredPosition().y});
        // Taken after the move, so that the helper's home is the new place and not one from an
        // earlier use of this pooled node.
        if (auto* drag = key->get<DropDrag>()) drag->takeHome();
        if (dragKeyboard && dragKeyboard->OnkeyDeleCallBack.live())
            dragKeyboard->OnkeyDeleCallBack(*key, rect->anchoredPosition(), size);
    }
}

void DragKeyboardGameLayer::InitBottomKey(const std::vector<int>& bottomBlackNumArr,
                                          const std::vector<bool>& showBottomKeyArr) {
    // Works in two passes, because the x positions depend on the half widths of the whole row.
    // Hidden groups are built as well, so that they take up their room in the row and their gap
    // gets an exact position.
    const int m = static_cast<int>(bottomBlackNumArr.size());
    topKeNumber = m;
    std::vector<Node*> keys;
    std::vector<float> halves;
    for (int j = 0; j < m; ++j) {
        Node* key = makeKey(kBottomKey + std::to_string(j), bottomBlackNumArr[static_cast<std::size_t>(j)]);
        auto* rect = key ? RectTransform::of(*key) : nullptr;
        if (!rect) return;
        // The strip's groups are not carried.
        if (auto* drag = key->get<DropDrag>()) drag->setLocked(true);
        keys.push_back(key);
        halves.push_back(rect->sizeDelta().x / 2);
    }
    const float width = bottomKeyboardRect ? bottomKeyboardRect->rect().width : topKeyboardWidth;
    const float topY = topKeyboardRect ? topKeyboardRect->anchoredPosition().y : 0;
    bottomKeyPosXArr = bottomKeyXs(width, bottomBlackNumArr, halves);
    for (int j = 0; j < m; ++j) {
        Node* key = keys[static_cast<std::size_t>(j)];
        auto* rect = RectTransform::of(*key);
        // Rests the group on the lower edge: with a height of 750, a group 300 high and `topY`
        // -50, y is 150 - 750 + 50 = -550.
        const glm::vec2 at{bottomKeyPosXArr[static_cast<std::size_t>(j)], rect->sizeDelta().y / 2 - height - topY};
        rect->setAnchoredPosition(at);
        // A group without an entry in the list counts as hidden: with sizes 2, 3, 2 and flags
        // true, false, the second and third are gaps.
        const bool shown = j < static_cast<int>(showBottomKeyArr.size()) && showBottomKeyArr[static_cast<std::size_t>(j)];
        if (shown) continue;
        if (dragKeyboard && dragKeyboard->showBottomKeyAction.live())
            dragKeyboard->showBottomKeyAction(*key, at, bottomBlackNumArr[static_cast<std::size_t>(j)]);
        Pools::Instance().StoreObj(kKeyPool, *key);
    }
}

// Clears the loose, the placed and the strip groups together, since `makeKey` puts them all under
// the top keyboard. They are collected first, so that storing them cannot disturb the child list
// while it is walked.
void DragKeyboardGameLayer::storeKeys() {
    if (!topKeyboardObj) return;
    std::vector<Node*> shown;
    for (auto& child : topKeyboardObj->children())
        if (child->activeSelf() && child.get() != topKeyPrefab.get()) shown.push_back(child.get());
    for (Node* key : shown) {
        // A group may still be gliding; without this the old tween could go on moving the node
        // after it is handed out again.
        tween::kill(*key);
        Pools::Instance().StoreObj(kKeyPool, *key);
    }
}

// Rounds count from 0, so with three rounds the numbers 1 and 2 lay out the next one and 3 ends
// the game.
void DragKeyboardGameLayer::SetGameStutas(int gameNum) {
    log("SetGameStutas " + std::to_string(gameNum));
    if (gameNum < gameNumber) {
        storeKeys();
        InitGameStatus(gameNum);
        return;
    }
    GameOver();
}

// `ended` makes the report happen once until new data comes. With 4 gaps and 1 wrong drop, 3 count
// as right at the first try; with 6 wrong drops the result is held at 0.
void DragKeyboardGameLayer::GameOver() {
    if (ended) return;
    ended = true;
    storeKeys();
    const int wrong = dragKeyboard ? dragKeyboard->wrongDrops() : 0;
    int filled = 0;
    for (const KeyboardRound& r : rounds)
        for (bool shown : r.shown) filled += shown ? 0 : 1;
    const std::string words = wrong == 0 ? "每组黑键都放对了"
                                         : std::to_string(gameNumber) + "轮黑键都放好了，放错了" + std::to_string(wrong) + "次";
    // A wrong drop spoils at most one gap's first try.
    const TriedEnd end = triedEnd({filled, std::max(filled - wrong, 0), wrong}, std::nullopt, words, droppedThroughWords(wrong));
    OnResultCallback(end.status, 0, 0, 0, 0, 0, "", "", -1, 0, end.verdict);
}

// Hides what the last game showed and raises the sound serial, so a clip still loading does not
// start afterwards. `rounds` and the node references are kept.
void DragKeyboardGameLayer::ResetData() {
    storeKeys();
    if (keyboardObj) keyboardObj->setActive(false);
    if (successObj) successObj->setActive(false);
    topKeNumber = 0;
    gameNumber = 0;
    bottomKeyPosXArr.clear();
    ++soundSerial;
    if (audio) audio->stop();
}

void DragKeyboardGameLayer::BranchPlay() {
    if (ended) return;
    if (dragKeyboard && dragKeyboard->onPlayGameAction.live()) dragKeyboard->onPlayGameAction(true);
}

// Play is switched off first, so no other group can be picked up while the carried one is sent
// home. Going home this way is not judged here as a wrong drop.
void DragKeyboardGameLayer::BranchPause() {
    if (dragKeyboard && dragKeyboard->onPlayGameAction.live()) dragKeyboard->onPlayGameAction(false);
    // A group in the finger goes home.
    if (topKeyboardObj)
        for (auto& child : topKeyboardObj->children())
            if (auto* drag = child->get<DropDrag>(); drag && drag->carried()) drag->sendHome();
}

void DragKeyboardGameLayer::BranchBack() {}

// ---- Score, MIDI and lights.

void DragKeyboardGameLayer::initData(const std::string& qvtPath, const std::string&) {
    const std::string path = fileExists(qvtPath) ? qvtPath : folders().packaged + "/qvt/demo.qvt";
    mnRenderInfor = {};
    mnRenderInfor.baseNoteWidth = 100;
    mnRenderInfor.type = 1;
    mnRenderInfor.spaceHeight = spaceHeight;
    mnRenderInfor.viewWidth = contentSize.x;
    mnRenderInfor.viewHeight = contentSize.y;
    QVTParse::newQvtRender();
    const QvtConfig config(0);
    QVTParse::parse(path, &config);
    musicScoreRender = QVTParse::render(mnRenderInfor, Array<int>(), Array<int>(), -1, 1);
    musicScoreRenderPtr = QVTParse::currentMSRenderPtr();
}

// Needs `initData` first and does nothing without its pointer. Leaves the score tracks silent and
// the metronome on.
void DragKeyboardGameLayer::initMIDIPlayer() {
    if (!musicScoreRenderPtr) return;
    MidiPlayer::createWithMSRender(musicScoreRenderPtr, MidiPlayerManager::defaultSoundFont());
    _turnOffAllTrack();
    _turnMetronomeOn(true);
}

void DragKeyboardGameLayer::_playMIDI() {
    if (enableMIDIPlay) MidiPlayer::startAtTime(curPlayTime);
}
void DragKeyboardGameLayer::_stopMIDI() { MidiPlayer::stop(); }
void DragKeyboardGameLayer::_setMidiSpeed(float speeds) { MidiPlayer::setSpeed(speeds); }
void DragKeyboardGameLayer::_turnOnTrack(int trackIndex) { MidiPlayer::turnOnTrack(trackIndex, -1); }
void DragKeyboardGameLayer::_turnOffTrack(int trackIndex) { MidiPlayer::turnOffTrack(trackIndex, -1); }
void DragKeyboardGameLayer::_turnOnAllTrack() {
    for (int t = 0; t < musicScoreRender.trackNum; ++t) _turnOnTrack(t);
}
void DragKeyboardGameLayer::_turnOffAllTrack() {
    for (int t = 0; t < musicScoreRender.trackNum; ++t) _turnOffTrack(t);
}
void DragKeyboardGameLayer::turnOnMetronome() { _turnMetronomeOn(true); }
void DragKeyboardGameLayer::turnOffMetronome() { _turnMetronomeOn(false); }
void DragKeyboardGameLayer::_turnMetronomeOn(bool flag) {
    // The player keeps its metronome on the track after the last score track.
    if (flag) MidiPlayer::turnOnTrack(musicScoreRender.trackNum, -1);
    else MidiPlayer::turnOffTrack(musicScoreRender.trackNum, -1);
    isMetronomeOn = flag;
}

Routine DragKeyboardGameLayer::ShowHighLight() {
    co_await wait::seconds(eachKeyTime);
    while (true) {
        if (keyboardManager) {
            // Key 60 is the first, so there is no earlier light to clear before it.
            if (startKeyIndex > 60) keyboardManager->OnClearLightKey(startKeyIndex - 1);
            keyboardManager->OnLightKeyForPitch(startKeyIndex);
        }
        const int lit = startKeyIndex++;
        // Leaves before the next wait, so "Success" shows as soon as the last key is lit, and that
        // key's light is not cleared here.
        if (lit >= kLastLitPitch) break;
        co_await wait::seconds(eachKeyTime);
    }
    if (successObj) successObj->setActive(true);
    co_await wait::seconds(kSuccessSeconds);
    OnResultCallback(0, 0, 0, 0, 0, 6, "", "", -1, 0);
}

} // namespace pellomar
