// The bird layer's groups: in the singing games a group of birds, one a beat, stands on a fixed staff; when the
// last of them is free the next group comes. Also the ledger lines under the birds and the clef.
#include "games/birds/bird_game_layer.h"

#include "core/nodes/game_object_panel_extend.h"
#include "games/birds/bird_touch.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "notation/birdstaff/bird_staff_rules.h"

namespace pellomar {

// Builds the group that begins at curTwoBirdGameBeatIndex. The index is not reset here, so whoever
// calls this decides which beat comes first.
void BirdGameLayer::reloadBird() {
    clearChildren(twoBirdbeatContentNode.get());
    if (gameType != "putBirdGame") clearChildren(adStringContentNode.get());
    clearChildren(measureContentNode.get());
    // createGroupBird raises this once per bird, so after the loop it equals the number of beats
    // taken for this group.
    if (TouchBird* t = touchBird.get()) t->audioIndex = 0;
    const int count = curTrackRender.beatRenderArr.count();
    for (int i = 0; i < birdNums; ++i) {
        // Cleared only when a second bird is due, so a group size of 1 leaves the flag as it was.
        if (i == 1) isCreateBeat = false;
        if (curTwoBirdGameBeatIndex >= count) break;
        createGroupBird(i);
    }
    // Must follow the loop, because it looks back from the index that the loop has advanced.
    if (gameType == "putBirdGame") addedLineVisibility();
    if (isSinging()) celfScale = 1.5f;
    else if (TouchBird* t = touchBird.get()) {
        t->isFirst = true;
        celfScale = 2;
    } else {
        // The put-bird staff has no touch component: its clef is drawn at its full size all the same.
        celfScale = 2;
    }
    curFiveBirdGameIndex = curTwoBirdGameBeatIndex - birdNums;
    // When fewer beats than birdNums have been used, the subtraction goes negative and the birds
    // present are counted instead: index 2 with birdNums 4 gives -2, then 2 - 2 = 0 with two birds
    // on the staff.
    if (curFiveBirdGameIndex < 0) curFiveBirdGameIndex = curTwoBirdGameBeatIndex - static_cast<int>(
                                       twoBirdbeatContentNode ? twoBirdbeatContentNode->childCount() : 0);
    if (TouchBird* t = touchBird.get()) {
        t->birdNums = birdNums;
        // By now the index stands just past the group: 8 after beats 4 to 7.
        t->curFirstBeatIndex = curTwoBirdGameBeatIndex;
    }
    // Drawn last because drawClef multiplies by the celfScale chosen above.
    drawClef(100);
}

void BirdGameLayer::createGroupBird(int i) {
    Node* bird = createTwoBirdGameBeat(curTwoBirdGameBeatIndex, i);
    if (bird && twoBirdbeatContentNode) GameObjectPanelExtend::addChild(*twoBirdbeatContentNode, *bird);
    if (gameType != "putBirdGame") {
        Node* lines = createAddString(curTwoBirdGameBeatIndex, i);
        if (lines && adStringContentNode) GameObjectPanelExtend::addChild(*adStringContentNode, *lines);
    }
    // Raised only after the bird and its lines have both used it. It moves on even when no node
    // came back, so one failed beat cannot repeat.
    ++curTwoBirdGameBeatIndex;
    if (TouchBird* t = touchBird.get()) ++t->audioIndex;
}

// Takes away the birds alone; the beat index and stringList stay as they are.
void BirdGameLayer::RecoveryPutBird() { clearChildren(twoBirdbeatContentNode.get()); }

void BirdGameLayer::addedLineVisibility() {
    const Array<BeatRender>& beats = curTrackRender.beatRenderArr;
    bool first = true;
    // Walks back from the newest bird to the nearest one whose lowest position is -2, -3 or -4,
    // and shows lines for that bird only.
    for (int k = 1; k <= birdNums; ++k) {
        const int index = curTwoBirdGameBeatIndex - k;
        if (index < 0 || index >= beats.count()) break;
        const int low = beats[static_cast<std::size_t>(index)].minPositionIndex;
        const bool onLines = low == -2 || low == -3 || low == -4;
        // Lines are hidden only if the newest bird needs none. If it does need them, lines already
        // showing stay on.
        if (first && !onLines)
            for (Ref<Node>& line : stringList)
                if (line) line->setActive(false);
        first = false;
        if (!onLines) continue;
        // Position -2 turns on the entries at even places in stringList, while -3 and -4 turn on
        // all of them.
        for (std::size_t i = 0; i < stringList.size(); ++i)
            if (stringList[i] && (low != -2 || i % 2 == 0)) stringList[i]->setActive(true);
        break;
    }
}

void BirdGameLayer::layoutCurrentTwoBirdBeatNode() {
    // Counted before the isCreateBeat check, so it rises on every call, whether or not a new group
    // comes.
    ++subjectIndex;
    if (gameType != "putBirdGame") clearChildren(adStringContentNode.get());
    else PlaySubject();
    // A group of two or more clears this flag while being built, so the next group waits until it
    // is set again.
    if (!isCreateBeat) return;
    const int count = curTrackRender.beatRenderArr.count();
    int made = 0;
    for (int i = 0; i < birdNums; ++i) {
        if (i == 1) isCreateBeat = false;
        if (curTwoBirdGameBeatIndex >= count) break;
        createGroupBird(i);
        ++made;
    }
    // Past the last beat nothing is made, and the touch component keeps the values of the group
    // before.
    if (made == 0) return;
    if (gameType == "putBirdGame") addedLineVisibility();
    // Uses the number really made, so a short last group is placed correctly: index 10 after two
    // birds gives 8.
    curFiveBirdGameIndex = curTwoBirdGameBeatIndex - made;
    if (TouchBird* t = touchBird.get()) {
        t->curFirstBeatIndex = curTwoBirdGameBeatIndex;
        t->isFirst = true;
        t->birdNums = made;
    }
}

Node* BirdGameLayer::createTwoBirdGameBeat(int index, int i) {
    const Array<BeatRender>& beats = curTrackRender.beatRenderArr;
    if (index < 0 || index >= beats.count()) return nullptr;
    // One member object builds every bird, so its inputs are all set again before initBeatNode and
    // drawBeatNode run.
    BGTwoBirdBeatNode& n = twoBirdNode;
    n.beatRender = beats[static_cast<std::size_t>(index)];
    n.beatRenderArr = beats;
    n.beatCount = beats.count();
    n.spaceHeight = spaceHeight;
    n.spriteSet = spriteSet;
    n.spriteNode = spriteNode;
    n.cursorOffsetWidth = cursorOffsetWidth;
    n.i = i;
    n.gameType = gameType;
    n.lineParent = stringContentNode;
    n.posX = birdPosX;
    n.birdSpace = spaceX;
    n.initBeatNode();
    n.drawBeatNode();
    // The lines are handed to stringList, where addedLineVisibility finds them. Without the clear,
    // the next bird could hand the same ones over again.
    for (Ref<Node>& line : n.addStringList) stringList.push_back(line);
    n.addStringList.clear();
    return n.getGameObject();
}

Node* BirdGameLayer::createAddString(int index, int i) {
    const Array<BeatRender>& beats = curTrackRender.beatRenderArr;
    if (index < 0 || index >= beats.count()) return nullptr;
    // Another reused builder, given the same index and slot as the bird so that its lines match
    // that beat.
    BGAddStringNode& n = addStringNode;
    n.beatRender = beats[static_cast<std::size_t>(index)];
    n.spaceHeight = spaceHeight;
    n.spriteSet = spriteSet;
    n.spriteNode = spriteNode;
    n.i = i;
    n.gameType = gameType;
    n.birdSpace = spaceX;
    n.posX = birdPosX;
    n.initBeatNode();
    return n.getGameObject();
}

void BirdGameLayer::drawClef(float x) {
    const Array<MeasureRender>& measures = curTrackRender.measureRenderArr;
    Node* parent = measureContentNode.get();
    // Only the first measure's clef is drawn, so a track without measures gets none.
    if (measures.empty() || !parent) return;
    const MeasureRender& m = measures[0];
    curCelf = m.clef;
    if (!birdstaff::drawsClef(m.measureRenderIndex, m.clef, m.clef)) return;
    const birdstaff::ClefPlace at = birdstaff::clefPlace(curCelf, m.measureRenderIndex == 0, spaceHeight, 1);
    std::shared_ptr<Sprite> sprite;
    // Without a sprite set the sprite stays null, but the node is still created and placed. Any
    // picture other than bass or C clef takes highG2.
    if (spriteSet) {
        switch (at.picture) {
        case birdstaff::ClefPicture::Bass: sprite = spriteSet->lowF4; break;
        case birdstaff::ClefPicture::CClef: sprite = spriteSet->centerC3; break;
        default: sprite = spriteSet->highG2; break;
        }
    }
    Node& clef = createBirdImage(sprite);
    clef.setName("celfNode");
    GameObjectPanelExtend::setScale(clef, globalScale * celfScale);
    GameObjectPanelExtend::setAnchorPoint(clef, {0, 0.5f});
    // The treble clef of the groups sits a little lower than on a scrolling staff.
    const float y = at.picture == birdstaff::ClefPicture::Treble ? (m.measureRenderIndex == 0 && curCelf == 1
                                                                        ? 2 * spaceHeight - 5
                                                                        : 2 * spaceHeight)
                                                                 : at.y;
    // With a spaceHeight of 30, a treble picture stands at y = 55 when the measure index is 0 and
    // the clef is 1, otherwise at 60. The other pictures keep the height clefPlace gave them.
    GameObjectPanelExtend::setPosition(clef, x, y);
    GameObjectPanelExtend::addChild(*parent, clef);
}

} // namespace pellomar
