// The bird layer's scrolling staff: a track spread into speeds and nodes, the window of live nodes that follows the
// scroll view's position, the frame step with its scroll and the collision of the cursor with the next beat, and the
// layer's side of shooting.
#include "games/birds/bird_game_layer.h"

#include "core/audio/audio_manager.h"
#include "engines/audio/audio_process.h"
#include "core/nodes/game_object_panel_extend.h"
#include "games/birds/bird_touch.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "notation/window/score_items.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// Beats and measures live in separate windows, so the same index can stand for a beat in one and a
// measure in the other.
enum WindowKind { kBeatItem = 0, kMeasureItem = 1 };
/// The newer layer's staff runs five times as fast as the score between two monsters.
constexpr float kShootSpeedUp = 5;
/// The older layer: the first monster comes at this speed, the others 0.6 s apart.
constexpr float kFirstShootSpeed = 400, kShootGap = 0.6f;
/// Seconds between the last shot and the end of the turn.
constexpr float kAfterLastShot = 1;
/// Where a scrolling staff's opening clef stands, from the staff's left end.
constexpr float kStaffClefX = 24;

// Nodes are found again by this name alone. The window removes them by array index while collision
// and shooting look them up by beatRenderIndex, so the two must agree for each beat.
std::string nodeName(int index) { return "ccNode-" + std::to_string(index); }
} // namespace

// Replaces the track and rebuilds all that depends on it: speeds, the answer list, the counters,
// the window tables and the nodes. An index out of range gives an empty track, and the loops below
// then do nothing. The render must be stored first, since the clef and the node builders read
// curTrackRender.
void BirdGameLayer::spreadMusicScore(int index) {
    curTrackIndex = index;
    curTrackRender = index >= 0 && index < musicScoreRender.trackRenderArr.count()
                         ? musicScoreRender.trackRenderArr[static_cast<std::size_t>(index)]
                         : TrackRender{};
    totalWidth = curTrackRender.totalWidth;
    const Array<BeatRender>& beats = curTrackRender.beatRenderArr;
    const int count = beats.count();
    beatSpeedArr = beatSpeeds(beats);
    contentSpeedArr.assign(static_cast<std::size_t>(count), 0);
    if (generation == BirdGeneration::New) {
        for (int i = 0; i < count; ++i)
            contentSpeedArr[static_cast<std::size_t>(i)] = kShootSpeedUp * beatSpeedArr[static_cast<std::size_t>(i)];
    } else if (count > 0) {
        // Speeds are content units per second. Each later entry is the distance from the preceding
        // beat divided by the gap, so beats at 300 and 420 give 120 / 0.6 = 200 for the second.
        contentSpeedArr[0] = kFirstShootSpeed;
        for (int i = 1; i < count; ++i)
            contentSpeedArr[static_cast<std::size_t>(i)] =
                (beats[static_cast<std::size_t>(i)].beatOffsetWidth - beats[static_cast<std::size_t>(i - 1)].beatOffsetWidth) /
                kShootGap;
    }
    BirdStatics& s = statics();
    // The counter is shared static state and keeps the last track's value unless reset. It grows
    // together with options, so both cover just the beats that are not empty.
    s.allBeatNum = 0;
    liveGameData.options.clear();
    for (int i = 0; i < count; ++i)
        if (beats[static_cast<std::size_t>(i)].isEmpty != 1) {
            ++s.allBeatNum;
            liveGameData.options.push_back(GetNoteName(i));
        }
    // Sized before the count may be halved below, so there is one answer slot for each option in
    // every game type.
    liveGameData.userOptions.assign(static_cast<std::size_t>(s.allBeatNum), std::string());
    if (gameType == "putBirdGame") {
        // Ten sounding beats make five levels here, and an odd one over is dropped by the integer
        // division. onFrame ends this game when levelNum reaches this number.
        s.allBeatNum /= 2;
        if (levelText) levelText->setText(std::to_string(s.levelNum) + "/" + std::to_string(s.allBeatNum));
    } else if (isSinging()) {
        if (resuceText) resuceText->setText("0/" + std::to_string(s.allBeatNum));
    } else if (allNumText) {
        allNumText->setText("0/" + std::to_string(s.allBeatNum));
    }
    // The window's table: beats and measures by the x they cover in the content.
    std::vector<WindowItem> beatItems, measureItems;
    for (int i = 0; i < count; ++i) {
        const BeatRender& b = beats[static_cast<std::size_t>(i)];
        // The cursor offset shifts the item right, so a beat stands at the cursor when the content
        // has scrolled by exactly beatOffsetWidth. With an offset of 400 and a beat at 300, the
        // item starts at 700, and content at -300 shows it at 400. The tests on scroll position
        // therefore compare with beatOffsetWidth alone.
        const float x = b.beatOffsetWidth + cursorOffsetWidth;
        // The minimum width of 1 keeps a beat of zero width from becoming an empty range.
        beatItems.push_back({kBeatItem, i, index, x, x + std::max(b.beatWidth, 1.0f)});
    }
    const Array<MeasureRender>& measures = curTrackRender.measureRenderArr;
    for (int i = 0; i < measures.count(); ++i) {
        const MeasureRender& m = measures[static_cast<std::size_t>(i)];
        const float x = m.measureOffsetWidth + cursorOffsetWidth;
        // The range starts 200 early, so a measure enters the window before its own start reaches
        // the right edge.
        measureItems.push_back({kMeasureItem, i, index, x - 200, x + std::max(m.measureWidth, 1.0f)});
    }
    // Nodes of the former track go before the tables are replaced, because their names are bare
    // indexes that the new track uses again.
    clearChildren(beatContentNode.get());
    clearChildren(measureContentNode.get());
    if (isShooting()) placeStaffClef();
    beatWindow.setItems(std::move(beatItems));
    measureWindow.setItems(std::move(measureItems));
    if (Node* c = contentNode.get())
        GameObjectPanelExtend::setContentSizeX(*c, totalWidth + cursorOffsetWidth + designWidth());
    // These modes get their birds from reloadBird and not from the window, which layoutWindow
    // leaves alone for them.
    if (isSinging() || gameType == "putBirdGame") {
        curTwoBirdGameBeatIndex = curFiveBirdGameIndex = 0;
        resuceNum = 0;
        isEmpty = true;
        // Skips the leading empty beats: if beats 0 and 1 are empty and beat 2 is not, the index
        // ends at 2 and isEmpty is false. In a track of empty beats only, the index ends at count
        // and isEmpty stays true.
        for (int i = 0; i < count && isEmpty; ++i) {
            if (beats[static_cast<std::size_t>(i)].isEmpty == 1) ++curTwoBirdGameBeatIndex;
            else isEmpty = false;
        }
        reloadBird();
    } else {
        reload(contentNode ? GameObjectPanelExtend::getPosition(*contentNode) : glm::vec2(0));
    }
    if (isShooting()) GetVoice();
}

// Takes children from the end until none is left. The loop ends only because removeFromParent
// detaches the child at once; a deferred removal would make it spin forever.
void BirdGameLayer::clearChildren(Node* parent) {
    if (!parent) return;
    while (parent->childCount() > 0) GameObjectPanelExtend::removeFromParent(parent->child(parent->childCount() - 1));
}

// Puts the content at the point and rebuilds the visible nodes. The windows are emptied along with
// the parents, so that layoutWindow finds the visible items entering and creates them anew. The
// list in gone is dropped because clearChildren takes the nodes anyway.
void BirdGameLayer::reload(glm::vec2 point) {
    if (Node* c = contentNode.get()) GameObjectPanelExtend::setPosition(*c, point.x, point.y);
    std::vector<std::size_t> gone;
    beatWindow.clear(gone);
    measureWindow.clear(gone);
    clearChildren(beatContentNode.get());
    clearChildren(measureContentNode.get());
    layoutWindow();
}

// The argument is ignored, as layoutWindow reads the position from the content itself.
void BirdGameLayer::onScrollviewChanged(glm::vec2) { layoutWindow(); }

// Brings the live nodes and the beat indexes into line with the content's position. It can be
// called at any time, since the window reports only what changed since the last move.
void BirdGameLayer::layoutWindow() {
    if (isSinging() || gameType == "putBirdGame") return;
    const float x = contentNode ? GameObjectPanelExtend::getPosition(*contentNode).x : 0;
    // Content moves to negative x as it scrolls, so the sign is turned: x = -300 with a view 1000
    // wide shows 300 to 1300.
    const float left = -x, right = -x + contentSize.x;
    auto apply = [this](NodeWindow& window, Node* parent, float l, float r, bool beats) {
        // Returning before the move leaves the window's state untouched, so no item is marked live
        // without a node.
        if (!parent) return;
        window.move(l, r, entering, leaving);
        for (std::size_t item : leaving)
            if (Node* n = parent->find(nodeName(window.items()[item].index))) GameObjectPanelExtend::removeFromParent(*n);
        for (std::size_t item : entering) {
            const int index = window.items()[item].index;
            Node* made = beats ? createBeatNode(index) : createMeasureNode(index);
            if (made) GameObjectPanelExtend::addChild(*parent, *made);
        }
    };
    apply(beatWindow, beatContentNode.get(), left, right, true);
    apply(measureWindow, measureContentNode.get(), left, right, false);
    // The cursor state follows the position, for a content moved by the scroll bar as well.
    const Array<BeatRender>& beats = curTrackRender.beatRenderArr;
    // The indexes only go forward here, so scrolling back does not bring a passed beat up again.
    // With beats at 0, 100 and 200 and left at 150, the pair starting at 1 matches: curBeatIndex
    // becomes 1 and nextBeatIndex at least 2. On a shared border the earlier pair wins, and the
    // last beat starts no pair, so only collision makes it current.
    for (int i = 0; i + 1 < beats.count(); ++i) {
        const BeatRender& b = beats[static_cast<std::size_t>(i)];
        const BeatRender& n = beats[static_cast<std::size_t>(i + 1)];
        if (left >= b.beatOffsetWidth && left <= n.beatOffsetWidth) {
            if (i > curBeatIndex) {
                curBeatIndex = b.beatRenderIndex;
                nextBeatIndex = std::max(nextBeatIndex, n.beatRenderIndex);
            }
            break;
        }
    }
}

Node* BirdGameLayer::createBeatNode(int index) {
    const Array<BeatRender>& beats = curTrackRender.beatRenderArr;
    if (index < 0 || index >= beats.count()) return nullptr;
    // One builder serves all beats. Its inputs are set afresh on each call and must be in place
    // before the init and draw steps; getGameObject then hands over the node just made.
    beatNode.beatRender = beats[static_cast<std::size_t>(index)];
    beatNode.beatRenderArr = beats;
    beatNode.beatCount = beats.count();
    beatNode.spaceHeight = spaceHeight;
    beatNode.spriteSet = spriteSet;
    beatNode.spriteNode = spriteNode;
    beatNode.cursorOffsetWidth = cursorOffsetWidth;
    beatNode.gameType = gameType;
    beatNode.initBeatNode();
    beatNode.drawBeatNode();
    Node* made = beatNode.getGameObject();
    const BeatRender& beat = beats[static_cast<std::size_t>(index)];
    // An experience game's monster carries the small picture of its note's number (8 for a high Do).
    if (made && generation == BirdGeneration::New && isExperienceGame && beat.isEmpty != 1 &&
        beat.noteRenderArr.count() > 0) {
        const NoteRender& note = beat.noteRenderArr[0];
        const int k = note.octave != 0 && note.numbered1 == 1 ? 8 : note.numbered1;
        // A number without a picture in the dictionary leaves the image as it was drawn.
        if (const auto small = smallSpriteDict.find(k); small != smallSpriteDict.end())
            showPicture(made->find<Image>("imageNode"), small->second);
    }
    return made;
}

Node* BirdGameLayer::createMeasureNode(int index) {
    const Array<MeasureRender>& measures = curTrackRender.measureRenderArr;
    if (index < 0 || index >= measures.count()) return nullptr;
    measureNode.measureRender = measures[static_cast<std::size_t>(index)];
    measureNode.measureRenderArr = measures;
    measureNode.beatRenderArr = curTrackRender.beatRenderArr;
    measureNode.beatCount = curTrackRender.beatRenderArr.count();
    measureNode.measureCount = measures.count();
    measureNode.spaceHeight = spaceHeight;
    measureNode.baseNoteWidth = 60;
    measureNode.spriteSet = spriteSet;
    measureNode.spriteNode = spriteNode;
    measureNode.cursorOffsetWidth = cursorOffsetWidth;
    measureNode.gameType = gameType;
    // On a shooting staff placeStaffClef draws a clef that stays put while the measures scroll, so
    // the measure is told that the staff has one.
    measureNode.staffHoldsClef = isShooting();
    measureNode.initMeasureNode();
    measureNode.drawMeasureNode(gameType);
    return measureNode.getGameObject();
}

void BirdGameLayer::createString() {
    if (!isFirstCreateString) return;
    Node* lines = stringContentNode.get();
    if (!lines) return;
    // Cleared only once the parent is known to exist, so a call that comes too early can be
    // repeated later.
    isFirstCreateString = false;
    for (int i = 0; i < 5; ++i) {
        Node& line = createBirdImage(spriteSet ? spriteSet->unit44 : nullptr);
        line.setName("lineNode" + std::to_string(i));
        // Anchored at the left end and mid-height, so each line is centred on its own y. With a
        // spaceHeight of 10 the lines stand at 0, 10, 20, 30 and 40.
        GameObjectPanelExtend::setAnchorPoint(line, {0, 0.5f});
        GameObjectPanelExtend::setContentSize(line, {designWidth(), 3});
        GameObjectPanelExtend::setPosition(line, 0, static_cast<float>(i) * spaceHeight);
        GameObjectPanelExtend::setColor(line, Color::rgb(0x3B3355));
        // Staff lines stay for the layer's life: they are not handed back to the pools.
        line.setParent(lines, false);
    }
}

// The clef hangs beside the staff lines, outside the parents emptied for a new track, so the
// former one is removed here by name. A track without measures ends up with no clef.
void BirdGameLayer::placeStaffClef() {
    Node* lines = stringContentNode.get();
    if (!lines) return;
    if (Node* old = lines->find("celfNode")) GameObjectPanelExtend::removeFromParent(*old);
    const Array<MeasureRender>& measures = curTrackRender.measureRenderArr;
    if (measures.empty()) return;
    // The monsters come from the right and pass the cursor in the middle: the clef keeps to the staff's left.
    drawBirdClef(*lines, spriteSet, measures[0].clef, true, spaceHeight, measureNode.globalScale, kStaffClefX);
}

// ---- The frame step.

void BirdGameLayer::onFrame() {
    const float dt = Time::delta();
    if (isRun == 1 && isMove == 1) {
        // The content moves first so that collision tests this frame's position. The two-bird game
        // does not scroll here but still runs the test.
        if (gameType != "twoBirdGame") moveContent(dt);
        collision(dt);
        // frameNum advances only while the flag is set. Starting from 1, it reaches 10 on the
        // ninth counted frame, the frame of the collision included, and the flag drops.
        if (isVoiceCollision == 1 && ++frameNum % 10 == 0) {
            isVoiceCollision = 0;
            frameNum = 1;
        }
    }
    if (gameType == "putBirdGame") {
        PutBirdGameTouch* t = putBirdGameTouch.get();
        if (statics().levelNum == statics().allBeatNum) {
            if (t && t->isCreatePutBird) {
                // The request flag is cleared at once, so the closing steps run one time for it
                // and not on each frame.
                t->isCreatePutBird = false;
                t->totalTime = 3;
                t->isTimer = 0;
                Pause();
                SetGameType();
            }
        } else if (t && t->isCreatePutBird) {
            RecoveryPutBird();
            isCreateBeat = true;
            t->isCreatePutBird = false;
            layoutCurrentTwoBirdBeatNode();
        }
    }
    // Stands outside the movement test, because a collision sets isMove to 0 and the shot is dealt
    // with while the staff waits.
    if (isShooting()) {
        shootingStep();
    } else if (isSinging() && isTwoVoice) {
        const Array<BeatRender>& beats = curTrackRender.beatRenderArr;
        if (curFiveBirdGameIndex < 0) curFiveBirdGameIndex = 1;
        if (curFiveBirdGameIndex < beats.count()) {
            const BeatRender& b = beats[static_cast<std::size_t>(curFiveBirdGameIndex)];
            if (!b.pitchArr.empty()) {
                // The second voice is taken twelve pitch steps below the first. Both values are
                // set before PlayTimeOut is called.
                if (gameType == "twoBirdGame") pitch2 = AudioProcess::getFreNew(b.pitchArr[0] - 12);
                pitch = AudioProcess::getFreNew(b.pitchArr[0]);
                PlayTimeOut();
            }
        }
    }
    if (isStartTime == 1) Timer();
}

void BirdGameLayer::moveContent(float dt) {
    Node* c = contentNode.get();
    if (!c || beatSpeedArr.empty()) return;
    // The index is clamped to beatSpeedArr but may be used on contentSpeedArr, so both must hold
    // one entry per beat.
    const std::size_t at = static_cast<std::size_t>(std::clamp(curBeatIndex, 0, static_cast<int>(beatSpeedArr.size()) - 1));
    const float v = isShooting() ? contentSpeedArr[at] : beatSpeedArr[at];
    const glm::vec2 p = GameObjectPanelExtend::getPosition(*c);
    // The step scales with frame time: speed 200, dt 0.02 and speedValue 1 move the content 4
    // units left.
    GameObjectPanelExtend::setPosition(*c, p.x - v * dt * speedValue, p.y);
}

// Takes at most one beat per call. If a long frame passes two beats, the second is left for a
// later call.
void BirdGameLayer::collision(float) {
    const Array<BeatRender>& beats = curTrackRender.beatRenderArr;
    const int count = beats.count();
    const float x = contentNode ? GameObjectPanelExtend::getPosition(*contentNode).x : 0;
    if (nextBeatIndex < count && isMove == 1) {
        const BeatRender& b = beats[static_cast<std::size_t>(nextBeatIndex)];
        // Distance scrolled past the beat: content at -305 and a beat at 300 give 5, a hit.
        // Exactly 300 gives 0 and does not count yet. Empty beats only advance the indexes.
        const float d = std::fabs(x) - b.beatOffsetWidth;
        if (d > 0) {
            if (b.isEmpty != 1) {
                isStartTime = 1;
                if (isShooting()) {
                    isMove = 0;
                    isCollision = 1;
                    if (BGTouch* t = bGTouch.get()) {
                        restoreBullets();
                        t->beatRender = b;
                        const NoteRender* note = b.noteRenderArr.empty() ? nullptr : &b.noteRenderArr[0];
                        if (note)
                            t->noteNumberd = birdBulletNumber(note->numbered, note->octave, t->noteNumberd,
                                                              generation == BirdGeneration::New);
                        t->pitch = b.pitchArr.empty() ? 0 : b.pitchArr[0];
                    }
                    // Dropped first, so that a beat whose node or eye cannot be found does not
                    // keep hold of the previous monster's eye.
                    bulletEye = {};
                    if (Node* n = beatContentNode ? beatContentNode->find(nodeName(b.beatRenderIndex)) : nullptr)
                        if (Node* eye = n->find("stringNode-1")) {
                            eye->setActive(true);
                            bulletEye.reset(eye);
                        }
                } else if (gameType == "voiceGame") {
                    isVoiceCollision = 1;
                    if (Node* n = beatContentNode ? beatContentNode->find(nodeName(b.beatRenderIndex)) : nullptr)
                        if (Node* bird = n->find("imageNode")) {
                            if (spriteSet) GameObjectPanelExtend::setSprite(*bird, spriteSet->songBird, false);
                            GameObjectPanelExtend::setContentSize(*bird, {54, 61});
                        }
                    pitch = b.pitchArr.empty() ? 0 : AudioProcess::getFreNew(b.pitchArr[0]);
                }
            }
            // The beat just reached becomes the current one, and shootingStep relies on that to
            // find the monster that was hit.
            curBeatIndex = nextBeatIndex;
            ++nextBeatIndex;
        }
    }
    if (isShooting())
        if (BGTouch* t = bGTouch.get(); t && t->attackNum == statics().allBeatNum && !routing) {
            // Guards against starting a second routine on later frames while the two counts stay
            // equal.
            routing = true;
            Pause();
            startRoutine(delayedGameOver(), "GameOver");
        }
    // The clock stops as soon as the last beat has been taken.
    if (nextBeatIndex == count) isStartTime = 0;
}

Routine BirdGameLayer::delayedGameOver() {
    co_await wait::seconds(kAfterLastShot);
    routing = false;
    GameOver();
}

// The touch object raises isTouch and isHit; each is cleared here as it is handled, so one shot
// gives one sound and one hit.
void BirdGameLayer::shootingStep() {
    BGTouch* t = bGTouch.get();
    if (!t) return;
    if (t->isTouch) {
        AudioManager::Instance()->PlayOneShot(packagedFile(looks().shotSound));
        t->isTouch = false;
    }
    if (t->isHit) {
        t->isHit = false;
        const Array<BeatRender>& beats = curTrackRender.beatRenderArr;
        Node* hitNode = nullptr;
        if (curBeatIndex >= 0 && curBeatIndex < beats.count() && beatContentNode)
            hitNode = beatContentNode->find(nodeName(beats[static_cast<std::size_t>(curBeatIndex)].beatRenderIndex));
        if (hitNode) {
            // The older page lights the monster's shock icon as it goes.
            if (generation == BirdGeneration::Old)
                if (Node* shock = hitNode->find("imageNode/imageNode0")) shock->setActive(true);
            // The eye sits inside the monster's node, so it is switched off and let go before that
            // node is removed.
            if (Node* eye = bulletEye.get()) eye->setActive(false);
            bulletEye = {};
            const BeatRender& b = beats[static_cast<std::size_t>(curBeatIndex)];
            const float p = b.noteRenderArr.empty() ? 0 : static_cast<float>(b.noteRenderArr[0].positionIndex);
            // The monster goes up in a puff where it stood.
            GameObjectPanelExtend::removeFromParent(*hitNode);
            if (Node* fx = effectsObj.get()) {
                fx->setActive(true);
                // Each positionIndex step is half a staff space: with a spaceHeight of 20 and
                // index 3 the puff stands at 20 * 3 * 0.5 + 68 = 98.
                GameObjectPanelExtend::setPosition(*fx, 20, spaceHeight * p * 0.5f + 68);
                if (Image* img = effectIma.get()) {
                    // A puff still fading from the previous hit would otherwise go on changing the
                    // alpha of the same image.
                    tween::kill(*img);
                    // An experience game's puff takes the colour of the note's candy.
                    const int d = b.noteRenderArr.empty() ? 0 : b.noteRenderArr[0].numbered1;
                    if (generation == BirdGeneration::New && isExperienceGame && d >= 1 &&
                        d <= static_cast<int>(effectColorArr.size()))
                        img->setColor(effectColorArr[static_cast<std::size_t>(d - 1)]);
                    // Comes after the colour, which carries an alpha of its own. The puff then
                    // fades in for 0.1 s, holds for 0.2 and fades out for 0.1, 0.4 s in all.
                    img->setColor(img->color().withAlpha(0));
                    Sequence seq;
                    seq.append(tween::fade(*img, 1, 0.1f)).appendInterval(0.2f).append(tween::fade(*img, 0, 0.1f));
                }
            }
        }
    }
    PlayTimeOut();
    // Collision may have lit the eye earlier in this same frame step, so in an experience game it
    // is switched off again here.
    if (generation == BirdGeneration::New && isExperienceGame)
        if (Node* eye = bulletEye.get()) eye->setActive(false);
}

} // namespace pellomar
