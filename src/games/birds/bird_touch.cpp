/*
 * Turns touches in the bird games into judged answers, sounds and animations. `BGTouch` takes a
 * tap on a bullet as the shot at the current note, `TouchBird` replays a bird's sound, and
 * `PutBirdGameTouch` lets a bird be dragged to its staff height and judges the drop. They report
 * through `BirdGameLayer`, by its flags and shared statics. A shot needs `isRun` and `isCollision`
 * at 1, clears `isCollision`, and sets `isMove` once its flight ends. A drag relies on the press
 * handler having stored the piece, its home position and the grip offset.
 */
#include "games/birds/bird_touch.h"

#include "core/audio/audio_manager.h"
#include "platform/io/files.h"
#include "core/nodes/game_object_panel_extend.h"
#include "game_kit/base/judged_answer.h"
#include "games/birds/bird_game_layer.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "notation/birdstaff/bird_staff_rules.h"
#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "platform/render/canvas.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

#include <cmath>

namespace pellomar {

namespace {
constexpr float kFlashIn = 0.1f, kFlashHold = 0.3f, kFlashOut = 0.5f;
// Seconds. `isMove` is set when the flight up ends; the way back to rest is not waited for.
constexpr float kBulletFly = 0.2f, kBulletBack = 0.1f;
constexpr float kTipIn = 0.1f, kTipHold = 0.5f, kTipOut = 0.1f;
/// A right bullet stops this far above its note, a wrong one this far below.
constexpr float kHitAbove = 12, kMissBelow = 40;

/// The bullet's number in its name ("Bullet3" is 3); 0 for another name.
int bulletNumber(const std::string& name) {
    constexpr std::string_view prefix = "Bullet";
    // The length test comes first, so "Bullet" without a digit gives 0.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    int n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        // One character that is not a digit voids the whole name: "Bullet12" gives 12, "Bullet1a"
        // gives 0.
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// Swells the bullet to 1.3 and back over 0.8 seconds. Earlier tweens are stopped first, so that
// quick repeats do not pull on the same scale.
void pop(Node& bullet) {
    tween::kill(bullet, true);
    Sequence seq;
    seq.append(tween::scale(bullet, 1.3f, 0.3f)).appendInterval(0.3f).append(tween::scale(bullet, 1.0f, 0.2f));
}
} // namespace

void BGTouch::describe(Type<BGTouch>& type) { type.method("tapBullet", &BGTouch::tapBullet); }

// Climbs the parents to the nearest layer. It does nothing once a layer is held and leaves the
// reference empty when no parent has one.
void BGTouch::findLayer() {
    for (Node* n = node().parent(); n && !birdGameLayer; n = n->parent())
        if (auto* layer = n->get<BirdGameLayer>()) birdGameLayer.reset(layer);
}

void BGTouch::onFirstFrame() {
    findLayer();
    spriteSet = BGSpriteSet::Instance();
    Node* holder = node().parent() ? node().parent() : &node();
    if (Node* tip = GameObjectPanelExtend::getChildByName(*holder, "TipImage")) tipIma.reset(tip->get<Image>());
}

void BGTouch::onPointerDown(PointerEvent& e) {
    Node* hit = e.currentRaycast.get();
    // The node first pressed stands in when the current ray hit nothing.
    if (!hit) hit = e.rawPointerPress.get();
    // The bullet's picture or its number may be what was hit: the bullet is the child of this grid.
    while (hit && hit->parent() && hit->parent() != &node()) hit = hit->parent();
    // For a node outside this grid the climb ends at a top node, which `tapBullet` turns away
    // unless its name contains "Bullet".
    if (hit) tapBullet(hit->name());
}

void BGTouch::tapBullet(const std::string& hitName) {
    // A tap can arrive before the first frame has looked the layer up.
    if (!birdGameLayer) findLayer();
    BirdGameLayer* layer = birdGameLayer.get();
    // `isCollision` is the latch for one shot a note: the end of this method clears it, and no
    // method of this class sets it again.
    if (!layer || layer->isRun != 1 || hitName.find("Bullet") == std::string::npos || !beatRender.noteRenderArr ||
        layer->isCollision != 1)
        return;
    Node* right = GameObjectPanelExtend::getChildByName(node(), "Bullet" + std::to_string(noteNumberd));
    // Leaves before anything is counted or latched when no bullet carries the current number.
    if (!right) return;
    isTouch = true;
    touchObj.reset(right);
    BirdStatics& shared = layer->statics();
    if (Image* flash = layer->fireEffect()) {
        tween::kill(*flash);
        Sequence seq;
        seq.append(tween::fade(*flash, 1, kFlashIn))
            .appendInterval(kFlashHold)
            .append(tween::fade(*flash, 0, kFlashOut));
    }
    const bool experience = layer->generationOf() == BirdGeneration::New && layer->isExperienceGame;
    // With a changed skin or in the experience game the bullets keep their own pictures, and the
    // right or wrong looks are not applied.
    const bool keepsPictures = layer->changedSkin() || experience;
    const NoteRender& note = beatRender.noteRenderArr[0];
    // `positionIndex` counts half spaces: index 3 with a space of 40 gives height 60.
    const float noteY = layer->spaceHeight * static_cast<float>(note.positionIndex) / 2;
    const float restY = -BirdGameLayer::designHeight() / 4;
    Node* bullet = layer->bulletObjNode();
    std::shared_ptr<Sprite> tip;
    // `attackNum` rises only at the end, so the first shot is recorded as "shot 1".
    const std::string answered = "shot " + std::to_string(attackNum + 1);
    if (hitName == right->name()) {
        judgedAnswer(true, answered);
        ++correctNum;
        // Counts up from the number last shown, which is why `curCorrectNum` is brought level only
        // afterwards.
        if (Text* counter = layer->allNumTextOf())
            tween::countText(*counter, curCorrectNum, correctNum, 0.4f, "/" + std::to_string(shared.allBeatNum));
        curCorrectNum = correctNum;
        ++shared.correctNum;
        if (!keepsPictures) layer->showBullet(right, BirdGameLayer::BulletLook::Right, noteNumberd);
        pop(*right);
        // The voices are looked up by bullet number in the experience game and by pitch otherwise;
        // a key without an entry plays nothing.
        const int key = experience ? noteNumberd : pitch;
        if (auto it = voiceDic.find(key); it != voiceDic.end()) AudioManager::Instance()->PlayMp3(it->second, {}, {}, 1);
        if (bullet) {
            bullet->setActive(true);
            // The callback runs after the flight, when the bullet or the layer may be gone, so it
            // holds references and tests each before use.
            Ref<Node> b(bullet);
            Ref<BirdGameLayer> owner(layer);
            tween::localMoveAxis(*bullet, 1, noteY + kHitAbove, kBulletFly)
                .onComplete(bind(this, [this, b, owner, restY] {
                    // The hit counts from the moment the bullet arrives, not from the tap.
                    isHit = true;
                    if (b) {
                        b->setActive(false);
                        tween::localMoveAxis(*b, 1, restY, kBulletBack);
                    }
                    if (owner) owner->isMove = 1;
                }));
        } else {
            // With no bullet to fly, the same flags are set at once, so the shot still ends with
            // `isMove` at 1.
            isHit = true;
            layer->isMove = 1;
        }
        tip = spriteSet ? spriteSet->perfect : nullptr;
    } else {
        judgedAnswer(false, answered);
        AudioManager::Instance()->PlayOneShot(packagedFile("mp3/Wrong.mp3"));
        // The tapped name comes from outside and may match no child, hence the null test before
        // animating.
        Node* wrong = GameObjectPanelExtend::getChildByName(node(), hitName);
        curTouchObj.reset(wrong);
        if (wrong) {
            pop(*wrong);
            tween::shake(*wrong, 0.3f, 20, 20);
        }
        if (!keepsPictures) {
            layer->showBullet(wrong, BirdGameLayer::BulletLook::Wrong, bulletNumber(hitName));
            // After a miss the right bullet is marked too, beside the wrong one.
            layer->showBullet(right, BirdGameLayer::BulletLook::Right, noteNumberd);
        }
        if (bullet) {
            bullet->setActive(true);
            Ref<Node> b(bullet);
            Ref<BirdGameLayer> owner(layer);
            // The bullet stops 40 below the note and `isHit` is left alone; `isMove` is still set,
            // so a miss also ends the shot.
            tween::localMoveAxis(*bullet, 1, noteY - kMissBelow, kBulletFly).onComplete(bind(this, [b, owner, restY] {
                if (owner)
                    if (Node* eye = owner->bulletEyeNode()) eye->setActive(false);
                if (b) {
                    b->setActive(false);
                    tween::localMoveAxis(*b, 1, restY, kBulletBack);
                }
                if (owner) owner->isMove = 1;
            }));
        } else {
            layer->isMove = 1;
        }
        tip = spriteSet ? spriteSet->miss : nullptr;
    }
    if (Image* t = tipIma.get()) {
        t->setSprite(tip);
        // Stops the fade of the previous tip, which would otherwise go on working against the new
        // one.
        tween::kill(*t);
        Sequence seq;
        seq.append(tween::fade(*t, 1, kTipIn)).appendInterval(kTipHold).append(tween::fade(*t, 0, kTipOut));
    }
    layer->isCollision = 0;
    ++attackNum;
}

// ---- TouchBird

void TouchBird::describe(Type<TouchBird>& type) {
    type.field("gameType", &TouchBird::gameType).method("StartTune", &TouchBird::StartTune);
}

// The touched picture is a child of the bird's root, so the bird's index is read from the parent's
// name; a negative index means no bird.
void TouchBird::onPointerDown(PointerEvent& e) {
    Node* hit = e.currentRaycast.get();
    if (!hit || !hit->parent()) return;
    downBirdIndex = birdstaff::birdIndexOfRootName(hit->parent()->name());
    if (downBirdIndex < 0) return;
    // In this game bird 1 answers a touch only once, as `isFirst` is used up here; other birds may
    // be replayed.
    if (gameType == "putBirdGame" && downBirdIndex == 1) {
        if (!isFirst) return;
        isFirst = false;
    }
    // `audioIndex` points just past the sounds of the birds on show: with 4 and `birdNums` 2,
    // birds 0 and 1 play entries 2 and 3.
    const int index = audioIndex + downBirdIndex - birdNums;
    if (index < 0 || index >= static_cast<int>(audioFreList.size())) return;
    // Off while the sound plays and on again in `HandleOnMp3PlayEnd`. It is cleared only after the
    // range test, so an early return cannot leave it off.
    if (BirdGameLayer* owner = layer.get()) owner->isDoTunering = false;
    AudioManager::Instance()->PlayUrl(audioFreList[static_cast<std::size_t>(index)], {},
                                      bind(this, &TouchBird::HandleOnMp3PlayEnd));
}

void TouchBird::HandleOnMp3PlayEnd() {
    if (BirdGameLayer* owner = layer.get()) owner->isDoTunering = true;
}

void TouchBird::StartTune() {
    if (BirdGameLayer* owner = layer.get()) owner->startTune();
}

} // namespace pellomar

// ---- PutBirdGameTouch

namespace pellomar {

namespace {
/// Points of a note by the wrong drops before it.
int putBirdPoints(int errors) { return errors <= 2 ? 30 : errors <= 4 ? 20 : 10; }
} // namespace

void PutBirdGameTouch::describe(Type<PutBirdGameTouch>& type) {
    type.field("tipImg", &PutBirdGameTouch::tipImg)
        .field("lightImg", &PutBirdGameTouch::lightImg)
        .field("tipString", &PutBirdGameTouch::tipString)
        .field("tipStringImg", &PutBirdGameTouch::tipStringImg)
        .field("tipAddString", &PutBirdGameTouch::tipAddString)
        .field("fireImgArr", &PutBirdGameTouch::fireImgArr)
        .field("fingerObj", &PutBirdGameTouch::fingerObj)
        .field("correctColor", &PutBirdGameTouch::correctColor)
        .field("errorColor", &PutBirdGameTouch::errorColor)
        .field("moveingColoc", &PutBirdGameTouch::moveingColoc);
}

// Sets the picture to opaque white at once; fading one out is the work of `HideSpace`.
void PutBirdGameTouch::HideString(Image& img) { img.setColor(Color{1, 1, 1, 1}); }

void PutBirdGameTouch::onFirstFrame() {
    spriteSet = BGSpriteSet::Instance();
    for (Image* img : {tipStringImg.get(), tipString.get(), tipAddString.get()})
        if (img) {
            // Moves each tip to the last place among its siblings, which is the child count less
            // one.
            img->node().setSiblingIndex(static_cast<int>(img->node().parent() ? img->node().parent()->childCount() : 0) - 1);
            img->setColor(img->color().withAlpha(0));
        }
    if (Image* a = tipAddString.get()) GameObjectPanelExtend::setPositionX(a->node(), BGTwoBirdBeatNode::xPos);
    for (Image* img : {tipImg.get(), lightImg.get()})
        if (img) img->setColor(img->color().withAlpha(0));
    for (Ref<Node>& f : fireImgArr)
        if (Image* img = f ? f->get<Image>() : nullptr) img->setColor(img->color().withAlpha(0));
}

// Gives the pointer in the coordinates of the touched piece's parent. `touchBirdTran` must be set
// first; on false, `out` is unchanged.
bool PutBirdGameTouch::localPoint(const PointerEvent& e, glm::vec2& out) const {
    Node* parent = touchBirdTran ? touchBirdTran->parent() : nullptr;
    Canvas* canvas = parent ? canvasOf(*parent) : nullptr;
    if (!canvas) return false;
    const glm::vec3 p = parent->transform().inverseTransformPoint(canvas->screenToWorld(e.position));
    out = {p.x, p.y};
    return true;
}

void PutBirdGameTouch::onPointerDown(PointerEvent& e) {
    Node* hit = e.currentRaycast.get();
    // Cleared before the tests, so a touch that hits nothing cannot go on dragging the previous
    // piece.
    dragBirdIndex = 0;
    touchBirdTran = {};
    if (Node* f = fingerObj.get()) f->setActive(false);
    if (!hit || !hit->parent() || !hit->get<Image>()) return;
    touchBirdTran.reset(hit);
    originalPos = hit->transform().localPosition();
    // Index 0 means "not draggable" to all the drag handlers, so bird 0 stays put, and so does a
    // name that gives no index.
    dragBirdIndex = std::max(0, birdstaff::birdIndexOfRootName(hit->parent()->name()));
    glm::vec2 p;
    // Keeps the grip: a piece at (100, 50) touched at (110, 45) stores (-10, 5), which each move
    // adds to the pointer, so the piece does not jump under the finger.
    if (localPoint(e, p)) offset = GameObjectPanelExtend::getPosition(*hit) - p;
}

void PutBirdGameTouch::onBeginDrag(PointerEvent&) {
    if (dragBirdIndex == 0 || !touchBirdTran) return;
    // `onDrag` and `onEndDrag` add or subtract half the height to pass between position and
    // middle, which needs the anchor at the bottom.
    GameObjectPanelExtend::setAnchorPoint(*touchBirdTran, {0, 0});
}

void PutBirdGameTouch::onDrag(PointerEvent& e) {
    Node* piece = touchBirdTran.get();
    if (dragBirdIndex == 0 || !piece) return;
    glm::vec2 p;
    if (localPoint(e, p)) GameObjectPanelExtend::setPosition(*piece, p + offset);
    x = piece->transform().localPosition().x;
    // `y` is the middle of the piece, the height that the bands and the target are compared with.
    y = GameObjectPanelExtend::getPosition(*piece).y + GameObjectPanelExtend::getContentSize(*piece).y / 2;
    isMoveing = true;
    ShowResultTip();
}

void PutBirdGameTouch::onEndDrag(PointerEvent&) {
    Node* piece = touchBirdTran.get();
    if (dragBirdIndex == 0 || !piece) return;
    BirdGameLayer* owner = layer.get();
    // The sign's code is the third part of the bird root's name ("ccNode-1-0" is bird 1 with a flat).
    int sign = -1;
    // The length test guards the reads at 8 and 9: "ccNode-1" has no third part and keeps -1,
    // "ccNode-1-0" gives 0.
    if (const std::string& root = piece->parent()->name(); root.size() > 9 && root[8] == '-')
        sign = std::atoi(root.c_str() + 9);
    // Index 0 has already returned, so bird 1 is judged against its entry in `yArr` and later
    // birds against height 0.
    const float target = dragBirdIndex < 2 ? BGTwoBirdBeatNode::yArr[static_cast<std::size_t>(dragBirdIndex)] : 0;
    // Lines are 40 apart and a space lies 20 from its lines, so a reach of less than 10 never
    // covers two places. For target 40, a middle at 49 fits and one at 50 does not.
    standardValue = 10;
    // Both flags must be set before `ShowResultTip`: they select the result colour and let the
    // picture fade away.
    isHideSpace = true;
    isMoveing = false;
    const float half = GameObjectPanelExtend::getContentSize(*piece).y / 2;
    if (std::fabs(target - y) < standardValue) {
        soundEffectPath = packagedFile("mp3/Right.mp3");
        // The target is for the middle of the piece, so half its height is taken off again.
        GameObjectPanelExtend::setPosition(*piece, x, target - half);
        // A placed piece takes no more touches and cannot be dragged away.
        if (Image* img = piece->get<Image>()) img->raycastTarget = false;
        auto& placed = BGTwoBirdBeatNode::correctBirdList;
        if (sign != -1) {
            const bool isSign = piece->name() != "imageNode";
            // The sign stands beside its bird; a sign placed first stays where it snapped.
            if (isSign && !placed.empty() && placed.front())
                piece->transform().setLocalPosition(placed.front()->transform().localPosition() + glm::vec3(70, 0, 0));
            placed.emplace_back(piece);
            // A bird with a sign is two pieces. The first one placed waits in the shared list
            // without being judged or scored; the second empties the list and goes on.
            if (placed.size() < 2) return;
            placed.clear();
        }
        // Set before `ShowResultTip`, which picks the colour by it and then clears it.
        isCorrect = true;
        judgedAnswer(true, "bird " + std::to_string(correctNum + 1));
        ShowResultTip();
        // Starts the countdown in `onFrame`.
        isTimer = 1;
        // Taken before `errorNum` is cleared below. Up to 2 wrong drops give 30 points, 3 or 4
        // give 20, more give 10, and the picture uses the same steps.
        const int points = putBirdPoints(errorNum);
        if (Image* tip = tipImg.get(); tip && spriteSet)
            tip->setSprite(errorNum <= 2 ? spriteSet->perfect2 : errorNum <= 4 ? spriteSet->great : spriteSet->good);
        if (owner) ++owner->statics().levelNum;
        ShowTip();
        if (errorNum == 0) ++firstTryNum;
        errorNum = 0;
        ++correctNum;
        score += points;
        if (owner) {
            BirdStatics& shared = owner->statics();
            // The counter runs from the score last shown to the new one; `pastScoreNum` catches up
            // afterwards.
            if (Text* counter = owner->correctTextOf()) tween::countText(*counter, pastScoreNum, score, 0.4f);
            shared.putBirdScore = score;
            shared.correctNum = correctNum;
            if (Text* level = owner->levelTextOf())
                level->setText(std::to_string(shared.levelNum) + "/" + std::to_string(shared.allBeatNum));
        }
        pastScoreNum = score;
    } else {
        soundEffectPath = packagedFile("mp3/Wrong.mp3");
        isCorrect = false;
        judgedAnswer(false, "bird " + std::to_string(correctNum + 1));
        ShowResultTip();
        GameObjectPanelExtend::setAnchorPoint(*piece, {0, 0.5f});
        // Flies back to where the press found it, and the piece can be dragged again.
        tween::localMove(*piece, originalPos, 0.5f).ease(Ease::OutCirc);
        // `errorNum` starts anew with each placed bird, while `wrongDrops` keeps adding up across
        // them.
        ++errorNum;
        ++wrongDrops;
    }
    // Every drop is judged, also one let go far off the staff, and is heard.
    AudioManager::Instance()->PlayMp3(soundEffectPath, {}, {}, 1);
}

// Finds the band that holds the middle of the piece and shows the matching picture there: y 25
// lies in 10 to 30, a space, drawn at 0, the line below it. Both ends are open, so exactly 30 lies
// in no band and the pictures are hidden.
void PutBirdGameTouch::ShowResultTip() {
    struct Band {
        float from, to;
        int which; // 0 space, 1 ledger line, 2 staff line
        float at;
    };
    static constexpr Band bands[] = {{-110, -90, 0, -120}, {-90, -70, 1, -80}, {-70, -50, 0, -80}, {-50, -30, 1, -40},
                                     {-30, -10, 0, -40},   {-10, 10, 2, 0},    {10, 30, 0, 0},     {30, 50, 2, 40},
                                     {50, 70, 0, 40},      {70, 90, 2, 80},    {90, 110, 0, 80},   {110, 130, 2, 120},
                                     {130, 150, 0, 120},   {150, 170, 2, 160}};
    Image* images[3] = {tipStringImg.get(), tipAddString.get(), tipString.get()};
    int shown = -1;
    for (const Band& b : bands)
        if (y > b.from && y < b.to) {
            shown = b.which;
            if (images[b.which]) SetCheckStringPos(*images[b.which], b.at);
            break;
        }
    for (int i = 0; i < 3; ++i)
        if (i != shown) HideSpace(images[i]);
}

void PutBirdGameTouch::SetCheckStringPos(Image& img, float posY) {
    const Color color = isMoveing ? moveingColoc : isCorrect ? correctColor : errorColor;
    const float delay = isMoveing ? 0.2f : 0.5f;
    // Read once and cleared, so the correct colour serves one drop only.
    isCorrect = false;
    // Also ends a delayed fade left by an earlier drop, which would blank the picture anew.
    tween::kill(img);
    tween::color(img, color.withAlpha(1), 0.1f);
    GameObjectPanelExtend::setPositionY(img.node(), posY);
    // While dragging the flag is normally down and the picture stays. A drop raises it, so the
    // picture fades after 0.5 seconds. A drop outside the bands leaves it up, and the next drag
    // then fades its first picture after 0.2.
    if (isHideSpace) {
        isHideSpace = false;
        tween::fade(img, 0, 0.1f).delay(delay);
    }
}

void PutBirdGameTouch::HideSpace(Image* img) {
    // `ShowResultTip` runs on each drag event; the alpha test spares pictures that are already
    // invisible a new fade.
    if (img && img->color().a > 0) tween::fade(*img, 0, 0.1f);
}

void PutBirdGameTouch::ShowTip() {
    startRoutine(PlayFire());
    if (Image* light = lightImg.get()) {
        tween::fade(*light, 1, 0.1f);
        tween::rotate(light->node(), {0, 360, 0}, 1);
    }
    if (Image* tip = tipImg.get()) {
        tween::fade(*tip, 1, 0.1f);
        Ref<Image> light = lightImg;
        std::vector<Ref<Node>> fires = fireImgArr;
        // After a second the tip fades, and its end blanks the light and the fires together. The
        // callback holds its own copies of the references and tests them.
        tween::fade(*tip, 0, 0.1f).delay(1).onComplete(bind(this, [light, fires] {
            if (light) light->setColor(light->color().withAlpha(0));
            for (const Ref<Node>& f : fires)
                if (Image* img = f ? f->get<Image>() : nullptr) img->setColor(img->color().withAlpha(0));
        }));
    }
}

Routine PutBirdGameTouch::PlayFire() {
    for (Ref<Node>& f : fireImgArr) {
        if (Image* img = f ? f->get<Image>() : nullptr) img->setColor(img->color().withAlpha(1));
        co_await wait::seconds(0.1f);
    }
}

// Runs only after a correct drop has set `isTimer`. Each time more than a second has gathered,
// `totalTime` drops by one; at 0 the timer stops itself, refills to 3 for the next bird and raises
// `isCreatePutBird`.
void PutBirdGameTouch::onFrame() {
    if (isTimer != 1) return;
    currentTime += Time::delta();
    if (currentTime > 1) {
        --totalTime;
        currentTime = 0;
    }
    if (totalTime <= 0) {
        isTimer = 0;
        totalTime = 3;
        isCreatePutBird = true;
    }
}

} // namespace pellomar
