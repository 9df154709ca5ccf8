#include "games/birds/bird_touch.h"

#include "core/audio/audio_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "games/birds/bird_game_layer.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "notation/birdstaff/bird_staff_rules.h"
#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

#include <cmath>

namespace pellomar {

namespace {
constexpr float kFlashIn = 0.1f, kFlashHold = 0.3f, kFlashOut = 0.5f;
constexpr float kBulletFly = 0.2f, kBulletBack = 0.1f;
constexpr float kTipIn = 0.1f, kTipHold = 0.5f, kTipOut = 0.1f;
/// A right bullet stops this far above its note, a wrong one this far below.
constexpr float kHitAbove = 12, kMissBelow = 40;

/// The bullet's number in its name ("Bullet3" is 3); 0 for another name.
int bulletNumber(const std::string& name) {
    constexpr std::string_view prefix = "Bullet";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    int n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

void pop(Node& bullet) {
    tween::kill(bullet, true);
    Sequence seq;
    seq.append(tween::scale(bullet, 1.3f, 0.3f)).appendInterval(0.3f).append(tween::scale(bullet, 1.0f, 0.2f));
}
} // namespace

void BGTouch::describe(Type<BGTouch>& type) { type.method("tapBullet", &BGTouch::tapBullet); }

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
    if (!hit) hit = e.rawPointerPress.get();
    // The bullet's picture or its number may be what was hit: the bullet is the child of this grid.
    while (hit && hit->parent() && hit->parent() != &node()) hit = hit->parent();
    if (hit) tapBullet(hit->name());
}

void BGTouch::tapBullet(const std::string& hitName) {
    if (!birdGameLayer) findLayer();
    BirdGameLayer* layer = birdGameLayer.get();
    if (!layer || layer->isRun != 1 || hitName.find("Bullet") == std::string::npos || !beatRender.noteRenderArr ||
        layer->isCollision != 1)
        return;
    Node* right = GameObjectPanelExtend::getChildByName(node(), "Bullet" + std::to_string(noteNumberd));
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
    const bool keepsPictures = layer->changedSkin() || experience;
    const NoteRender& note = beatRender.noteRenderArr[0];
    const float noteY = layer->spaceHeight * static_cast<float>(note.positionIndex) / 2;
    const float restY = -BirdGameLayer::designHeight() / 4;
    Node* bullet = layer->bulletObjNode();
    std::shared_ptr<Sprite> tip;
    if (hitName == right->name()) {
        ++correctNum;
        if (Text* counter = layer->allNumTextOf()) {
            Ref<Text> text(counter);
            const int all = shared.allBeatNum;
            tween::number(*this, static_cast<float>(curCorrectNum), static_cast<float>(correctNum), 0.4f,
                          bind(this, [text, all](float v) {
                              if (text) text->setText(std::to_string(static_cast<int>(v)) + "/" + std::to_string(all));
                          }));
        }
        curCorrectNum = correctNum;
        ++shared.correctNum;
        if (!keepsPictures) layer->showBullet(right, BirdGameLayer::BulletLook::Right, noteNumberd);
        pop(*right);
        const int key = experience ? noteNumberd : pitch;
        if (auto it = voiceDic.find(key); it != voiceDic.end()) AudioManager::Instance()->PlayMp3(it->second, {}, {}, 1);
        if (bullet) {
            bullet->setActive(true);
            Ref<Node> b(bullet);
            Ref<BirdGameLayer> owner(layer);
            tween::localMoveAxis(*bullet, 1, noteY + kHitAbove, kBulletFly)
                .onComplete(bind(this, [this, b, owner, restY] {
                    isHit = true;
                    if (b) {
                        b->setActive(false);
                        tween::localMoveAxis(*b, 1, restY, kBulletBack);
                    }
                    if (owner) owner->isMove = 1;
                }));
        } else {
            isHit = true;
            layer->isMove = 1;
        }
        tip = spriteSet ? spriteSet->perfect : nullptr;
    } else {
        Node* wrong = GameObjectPanelExtend::getChildByName(node(), hitName);
        curTouchObj.reset(wrong);
        if (wrong) {
            pop(*wrong);
            tween::shake(*wrong, 0.3f, 20, 20);
        }
        if (!keepsPictures) {
            layer->showBullet(wrong, BirdGameLayer::BulletLook::Wrong, bulletNumber(hitName));
            layer->showBullet(right, BirdGameLayer::BulletLook::Right, noteNumberd);
        }
        if (bullet) {
            bullet->setActive(true);
            Ref<Node> b(bullet);
            Ref<BirdGameLayer> owner(layer);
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

void TouchBird::onPointerDown(PointerEvent& e) {
    Node* hit = e.currentRaycast.get();
    if (!hit || !hit->parent()) return;
    downBirdIndex = birdstaff::birdIndexOfRootName(hit->parent()->name());
    if (downBirdIndex < 0) return;
    if (gameType == "putBirdGame" && downBirdIndex == 1) {
        if (!isFirst) return;
        isFirst = false;
    }
    const int index = audioIndex + downBirdIndex - birdNums;
    if (index < 0 || index >= static_cast<int>(audioFreList.size())) return;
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
