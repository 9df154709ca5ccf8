/*
 * Turns beat and measure records into small trees of pooled nodes: a root for the beat or measure,
 * with images for birds, signs, clefs and lines hung under it. An init operation takes and places
 * the root and a draw operation fills it, so init must come first; without a root, drawing returns
 * and adds nothing. Images are taken from and given back to the pool whose name sits in one shared
 * string, so that name should stay the same between drawing a root and recycling it. Drawers keep
 * their fields from beat to beat, and a game type with no branch of its own draws with what the
 * last use left there.
 */
#include "notation/birdstaff/bird_staff_nodes.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "notation/birdstaff/bird_staff_rules.h"
#include "platform/render/graphic.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

namespace {

const Color kBlack{0, 0, 0, 1};

// Takes the picture as a pointer to member so that a missing set gives a null sprite instead of a
// crash; the image is then still made, without a picture.
std::shared_ptr<Sprite> spriteOr(BGSpriteSet* set, std::shared_ptr<Sprite> BGSpriteSet::*field) {
    return set ? set->*field : nullptr;
}

// Both anchors sit at the parent's lower left corner, so positions count from there and the size
// does not stretch with the parent.
Node& bareRect(const std::string& name, bool image) {
    Node& n = createNode(name);
    auto& rt = n.add<RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    if (image) {
        auto& img = n.add<Image>();
        img.setColor(kBlack);
        img.raycastTarget = false;
    }
    return n;
}

/// Gives an image its pivot, size, place and colour, and hangs it under `parent`.
void place(Node& image, Node& parent, glm::vec2 pivot, glm::vec2 size, glm::vec2 at, Color color) {
    GameObjectPanelExtend::setAnchorPoint(image, pivot);
    GameObjectPanelExtend::setContentSize(image, size);
    GameObjectPanelExtend::setPosition(image, at.x, at.y);
    GameObjectPanelExtend::setColor(image, color);
    GameObjectPanelExtend::addChild(parent, image);
}

float widthOf(const Node& image) { return GameObjectPanelExtend::getContentSize(image).x; }

// The pointer leads into the beat's own array and holds only while that record lives unchanged.
// Null means a beat without notes, which the callers draw at place 0.
const NoteRender* firstNote(const BeatRender& beat) {
    return beat.noteRenderArr.empty() ? nullptr : &beat.noteRenderArr[0];
}

/// The hidden effect icons under a note: "imageNode0", "imageNode1", ... from right to left.
void drawEffectIcons(Node& under, const std::shared_ptr<Sprite>& sprite, int count, float x, float y, Color color) {
    for (int j = 0; j < count; ++j) {
        Node& icon = createBirdImage(sprite);
        icon.setName("imageNode" + std::to_string(j));
        GameObjectPanelExtend::setAnchorPoint(icon, {0, 0.5f});
        // With x 50 and a count of 2 the icons stand at 50 and -20, 70 apart.
        GameObjectPanelExtend::setPosition(icon, x - 70.0f * static_cast<float>(j), y);
        GameObjectPanelExtend::setColor(icon, color);
        icon.setActive(false);
        GameObjectPanelExtend::addChild(under, icon);
    }
}

} // namespace

namespace {
std::string& imagePoolName() {
    // One name for the whole program, built at first use, so it is ready even if another static
    // object asks for it early.
    static std::string name = "imageNode";
    return name;
}
} // namespace

const std::string& birdImagePool() { return imagePoolName(); }
// The change holds for all drawers at once. Images already drawn go to the newly named pool when
// they are recycled.
void useBirdImagePool(std::string pool) { imagePoolName() = std::move(pool); }

void makeBirdImagePool(const std::string& pool, int size) {
    ObjectPool::getInstance().createPool(pool, size, bareRect("imageNode", true));
}

void recycleBirdNode(Node& root) {
    ObjectPool& pools = ObjectPool::getInstance();
    // Works from the last child backwards and counts again at each turn: the loop ends because
    // giving back or destroying a child takes it off the root.
    while (root.childCount() > 0) {
        // The child's own children, such as the effect icons under a bird, are destroyed first, so
        // that an image enters the pool bare and its next user does not inherit them.
        Node& child = root.child(root.childCount() - 1);
        while (child.childCount() > 0) destroyNow(child.child(child.childCount() - 1));
        if (pools.hasPool(birdImagePool())) pools.put(birdImagePool(), child);
        else destroyNow(child);
    }
    if (pools.hasPool("ccNode")) pools.put("ccNode", root);
    else destroyNow(root);
}

void makeBirdStaffPools(int spriteNodes, int ccNodes, int imageNodes) {
    // Puts the shared name back to the default, so a screen with an image pool of its own has to
    // call useBirdImagePool after this, not before.
    useBirdImagePool("imageNode");
    ObjectPool& pools = ObjectPool::getInstance();
    pools.createPool("spriteNode", spriteNodes, bareRect("spriteNode", true));
    pools.createPool("ccNode", ccNodes, bareRect("ccNode", false));
    pools.createPool("imageNode", imageNodes, bareRect("imageNode", true));
}

Node& createBirdImage(const std::shared_ptr<Sprite>& sprite) {
    Node* n = ObjectPool::getInstance().take(birdImagePool());
    // When the pool gives nothing a fresh image is made, so the pool's size does not limit how
    // much can be drawn.
    if (!n) n = &bareRect("imageNode", true);
    // A pooled image still carries its last use: a name such as "stringNode", a clef's scale,
    // another colour or pointer setting. These lines undo that before the new sprite goes in.
    n->setName("imageNode");
    n->transform().setLocalEulerAngles({0, 0, 0});
    n->transform().setLocalScale({1, 1, 1});
    if (auto* rt = RectTransform::of(*n)) rt->setAnchors({0, 0}, {0, 0});
    Image* img = n->get<Image>();
    if (!img) img = &n->add<Image>();
    img->setColor(kBlack);
    img->raycastTarget = false;
    img->setSprite(sprite);
    // Without a sprite the rectangle keeps its former size, so callers that may pass null set a
    // size themselves. Clefs set only a scale and rely on the native size given here.
    if (sprite) img->setNativeSize();
    return *n;
}

// ---- BGBeatNode

void BGBeatNode::initBeatNode() {
    // The rhythm game places beats by the running index and offset its caller fills in; the other
    // games read both from the beat record.
    const bool rhythm = gameType == "rhythmGame";
    const int index = rhythm ? curBeatIndex : beatRender.beatRenderIndex;
    x = (rhythm ? curBeatOffsetWidth : beatRender.beatOffsetWidth) + cursorOffsetWidth;
    takeNode(index, x, 0);
}

void BGBeatNode::drawBeatNode() {
    Node* root = gameObject.get();
    if (!root) return;
    // An empty beat leaves its root bare, except in the rhythm game, where it still gets its
    // picture.
    if (beatRender.isEmpty == 1 && gameType != "rhythmGame") return;
    const float h = spaceHeight;
    const NoteRender* note = firstNote(beatRender);
    // The place counts half spaces: place 4 with a space of 40 gives 4 × 40 / 2 = 80, the middle
    // line.
    const float p = note ? static_cast<float>(note->positionIndex) : 0;
    float beatPosY = 0;
    if (gameType == "voiceGame" || gameType == "twoBirdGame") {
        birdSprite = spriteOr(spriteSet, &BGSpriteSet::defaultBird);
        effectSprite = spriteOr(spriteSet, &BGSpriteSet::flyIcon);
        // The effect fields have to be set before DrawLine runs below, since it reads them to make
        // the icons.
        effectNum = 2;
        effectPosX = 50, effectPosY = 10;
        beatPosY = p * h / 2;
    } else if (gameType == "birdGame") {
        birdSprite = spriteOr(spriteSet, &BGSpriteSet::monster);
        if (isExperienceGame && note) {
            // A digit without its picture keeps the monster.
            const int d = note->numbered1;
            // Digits count from 1 and the list from 0, so digit 3 takes element 2.
            if (d >= 1 && d <= static_cast<int>(experienceGameSprArr.size())) {
                birdSprite = experienceGameSprArr[static_cast<std::size_t>(d - 1)];
                noteSize = {45, 42};
            }
        }
        effectSprite = spriteOr(spriteSet, &BGSpriteSet::shockIcon);
        effectNum = 1;
        effectPosX = 50, effectPosY = 40;
        beatPosY = p * h / 2;
    } else if (gameType == "rhythmGame") {
        // The height stays 0 here, so rhythm pictures are centred on the bottom line. Another
        // picture type, such as the initial -1, keeps the sprite and size already in the fields.
        switch (pictureType) {
        case 0: birdSprite = spriteOr(spriteSet, &BGSpriteSet::monster), noteSize = {67, 61}; break;
        case 1: birdSprite = spriteOr(spriteSet, &BGSpriteSet::banana), noteSize = {94, 130}; break;
        case 2: birdSprite = spriteOr(spriteSet, &BGSpriteSet::diamond), noteSize = {65, 108}; break;
        default: break;
        }
    }
    Node& image = createBirdImage(birdSprite);
    // The pivot is the middle of the left edge: x 0 is where the bird begins, and its centre lies
    // at the note's height.
    GameObjectPanelExtend::setAnchorPoint(image, {0, 0.5f});
    GameObjectPanelExtend::setContentSize(image, noteSize);
    GameObjectPanelExtend::setPosition(image, 0, beatPosY);
    GameObjectPanelExtend::setColor(image, whiteColor);
    // Comes after the size is set, because the ledger lines are measured from the image's width,
    // and before the image joins the root, so that the lines are earlier siblings and lie behind
    // the bird.
    if (gameType != "rhythmGame") DrawLine(widthOf(image), image);
    GameObjectPanelExtend::addChild(*root, image);
    drawBulletEye(beatPosY);
}

void BGBeatNode::DrawLine(float w, Node& imageNodeObj) {
    Node* root = gameObject.get();
    if (!root) return;
    const float h = spaceHeight;
    const auto line = spriteOr(spriteSet, &BGSpriteSet::unit44);
    // The lines follow the beat's highest and lowest places, not the first note alone. For a bird
    // 48 wide each is 72 wide and centred at 24, so it sticks out 12 on both sides; place 10 with
    // a space of 40 puts it at height 200.
    for (int k : birdstaff::ledgerPlacesAbove(beatRender.maxPositionIndex)) {
        Node& l = createBirdImage(line);
        l.setName("stringNode");
        place(l, *root, {0.5f, 0.5f}, {1.5f * w, 1}, {0.5f * w, static_cast<float>(k) * h / 2}, kBlack);
    }
    for (int k : birdstaff::ledgerPlacesBelow(beatRender.minPositionIndex)) {
        Node& l = createBirdImage(line);
        l.setName("stringNode");
        place(l, *root, {0.5f, 0.5f}, {1.5f * w, 4}, {0.5f * w, static_cast<float>(k) * h / 2}, kBlack);
    }
    // The icons hang under the bird image rather than the root, so they move with the bird.
    drawEffectIcons(imageNodeObj, effectSprite, effectNum, effectPosX, effectPosY, whiteColor);
}

// Adds the eye after the bird, so it lies in front, and leaves it inactive. It starts 9 left of
// the bird's left edge, at the same height.
void BGBeatNode::drawBulletEye(float beatPosY) {
    Node* root = gameObject.get();
    if (!root) return;
    Node& eye = createBirdImage(spriteOr(spriteSet, &BGSpriteSet::bulltEye));
    eye.setName("stringNode-1");
    place(eye, *root, {0, 0.5f}, bulletEyenoteSize, {-9, beatPosY}, whiteColor);
    eye.setActive(false);
}

// ---- BGMeasureNode

void BGMeasureNode::initMeasureNode() {
    takeNode(measureRender.measureRenderIndex, measureRender.measureOffsetWidth, cursorOffsetWidth);
}

void BGMeasureNode::drawMeasureNode(const std::string&) {
    drawSplit();
    drawClef(0);
}

void BGMeasureNode::drawSplit() {
    Node* root = gameObject.get();
    if (!root) return;
    // Fixed heights that do not follow spaceHeight; 160 spans the four spaces of a staff whose
    // space is 40. The pivot at the foot makes the bar rise from the bottom line.
    const float barHeight = gameType == "rhythmGame" ? 120.0f : 160.0f;
    const auto line = spriteOr(spriteSet, &BGSpriteSet::unit44);
    const int index = measureRender.measureRenderIndex;
    float previousWidth = 0;
    // beatOffsetLength serves as the index of this measure's first beat, so one less is the last
    // beat before it: 4 gives beat 3. At 0 there is no such beat and the width stays 0.
    const int last = measureRender.beatOffsetLength - 1;
    if (last >= 0 && last < beatRenderArr.count()) previousWidth = beatRenderArr[static_cast<std::size_t>(last)].beatWidth;
    const float xs = birdstaff::barLineShift(index, baseNoteWidth, previousWidth);
    Node& open = createBirdImage(line);
    place(open, *root, {0.5f, 0}, {1, barHeight}, {xs, 0}, kBlack);
    // Neighbouring measures share a bar line, the opening one of the later measure, so the last
    // measure alone needs a second line at its right edge.
    if (index == measureCount - 1) {
        Node& close = createBirdImage(line);
        place(close, *root, {0.5f, 0}, {1, barHeight}, {measureRender.measureWidth, 0}, kBlack);
    }
}

void BGMeasureNode::drawClef(float x) {
    Node* root = gameObject.get();
    if (!root) return;
    const int index = measureRender.measureRenderIndex;
    // Starting from the measure's own clef means that a missing record before it counts as no
    // change, and no clef is drawn.
    int previous = measureRender.clef;
    if (index > 0 && index - 1 < measureRenderArr.count())
        previous = measureRenderArr[static_cast<std::size_t>(index - 1)].clef;
    if (!birdstaff::drawsClef(index, previous, measureRender.clef)) return;
    // Stored before the next test, so the field tells the current clef even when the staff shows
    // the opening one itself.
    curCelf = measureRender.clef;
    if (index == 0 && staffHoldsClef) return;
    drawBirdClef(*root, spriteSet, curCelf, index == 0, spaceHeight, globalScale, x);
}

Node& drawBirdClef(Node& parent, BGSpriteSet* spriteSet, int clefKind, bool opening, float spaceHeight,
                   float globalScale, float x) {
    const birdstaff::ClefPlace at = birdstaff::clefPlace(clefKind, opening, spaceHeight, globalScale);
    std::shared_ptr<Sprite> sprite;
    switch (at.picture) {
    case birdstaff::ClefPicture::Bass: sprite = spriteOr(spriteSet, &BGSpriteSet::lowF4); break;
    // Both C clef kinds use this one picture; they differ in the height that clefPlace gives them.
    case birdstaff::ClefPicture::CClef: sprite = spriteOr(spriteSet, &BGSpriteSet::centerC3); break;
    default: sprite = spriteOr(spriteSet, &BGSpriteSet::highG2); break;
    }
    Node& clef = createBirdImage(sprite);
    clef.setName("celfNode");
    GameObjectPanelExtend::setScale(clef, at.scale);
    GameObjectPanelExtend::setAnchorPoint(clef, {0, 0.5f});
    GameObjectPanelExtend::setPosition(clef, x, at.y);
    GameObjectPanelExtend::addChild(parent, clef);
    return clef;
}

// ---- BGAddStringNode

void BGAddStringNode::initBeatNode() {
    const bool row = gameType == "twoBirdGame" || gameType == "fiveBirdGame";
    // In the two-bird and five-bird games this is the same sum as in
    // BGTwoBirdBeatNode::initBeatNode, and the two must stay equal for the lines to lie under
    // their bird. Elsewhere column 2 stands at 812 + 240 = 1052.
    x = row ? posX + birdSpace * static_cast<float>(i) : 812.0f + 120.0f * static_cast<float>(i);
    takeNode(i, x, 0);
    DrawLine(61);
}

void BGAddStringNode::DrawLine(float w) {
    Node* root = gameObject.get();
    if (!root) return;
    const auto line = spriteOr(spriteSet, &BGSpriteSet::unit44);
    for (int k : birdstaff::ledgerPlacesBelow(beatRender.minPositionIndex)) {
        Node& l = createBirdImage(line);
        l.setName("stringNode");
        place(l, *root, {0.5f, 0.5f}, {1.5f * w, 4}, {0.5f * w, static_cast<float>(k) * spaceHeight / 2}, kBlack);
    }
}

// ---- BGTwoBirdBeatNode

void BGTwoBirdBeatNode::initBeatNode() {
    const float fi = static_cast<float>(i);
    if (gameType == "twoBirdGame" || gameType == "fiveBirdGame") {
        x = posX + birdSpace * fi;
        noteSize = {61, 71};
    } else if (gameType == "putBirdGame") {
        x = posX + birdSpace * fi;
        noteSize = {67, 78};
        xPos = x;
    } else {
        x = 812.0f + 120.0f * fi;
    }
    takeNode(i, x, 0);
}

int BGTwoBirdBeatNode::GetHalfNoteType(const BeatRender& beat) {
    // The sharp is tested first, so it wins if a record has both marks.
    if (beat.isAsc == 1) return 1;
    if (beat.isDesc == 1) return 0;
    return -1;
}

void BGTwoBirdBeatNode::drawBeatNode() {
    Node* root = gameObject.get();
    if (!root) return;
    if (beatRender.isEmpty == 1) return;
    const NoteRender* note = firstNote(beatRender);
    const float beatPosY = (note ? static_cast<float>(note->positionIndex) : 0) * spaceHeight / 2;
    const bool putBird = gameType == "putBirdGame";
    if (gameType == "twoBirdGame" || gameType == "fiveBirdGame" || putBird) {
        const int half = GetHalfNoteType(beatRender);
        // Both signs are set anew for each drawn beat, so one from an earlier beat does not linger
        // in the fields.
        ascSprite = half == 1 ? spriteOr(spriteSet, &BGSpriteSet::asc) : nullptr;
        descSprite = half == 0 ? spriteOr(spriteSet, &BGSpriteSet::desc) : nullptr;
        if (half >= 0) {
            // A sharp turns "ccNode-3" into "ccNode-3-1". The suffix goes at the end because
            // birdIndexOfRootName reads the digit right after "ccNode-".
            root->setName(root->name() + "-" + std::to_string(half));
            CreateHalfNoteWithSprite(half == 1 ? ascSprite : descSprite, 70, beatPosY, half);
        }
        birdSprite = spriteOr(spriteSet, &BGSpriteSet::defaultBird);
        effectSprite = spriteOr(spriteSet, &BGSpriteSet::flyIcon);
        effectNum = 2;
        effectPosX = 50, effectPosY = 10;
        // Records the height the bird belongs at, even for bird 1, which is placed at -260 below.
        // The array has two slots, hence the range test.
        if (putBird && i >= 0 && i < static_cast<int>(yArr.size())) yArr[static_cast<std::size_t>(i)] = beatPosY;
    }
    Node& bird = createBirdImage(birdSprite);
    GameObjectPanelExtend::setAnchorPoint(bird, {0, 0.5f});
    GameObjectPanelExtend::setContentSize(bird, noteSize);
    // A put-bird bird other than the first waits below the staff until it is dragged up.
    GameObjectPanelExtend::setPosition(bird, 0, putBird && i != 0 ? -260.0f : beatPosY);
    GameObjectPanelExtend::setColor(bird, whiteColor);
    // createBirdImage turns pointer input off; birds and their signs have to receive it to be
    // picked up.
    if (auto* img = bird.get<Image>()) img->raycastTarget = true;
    if (gameType != "rhythmGame") DrawLine(widthOf(bird), bird);
    GameObjectPanelExtend::addChild(*root, bird);
}

void BGTwoBirdBeatNode::CreateHalfNoteWithSprite(const std::shared_ptr<Sprite>& sprite, float beatPosX,
                                                  float beatPosY, int halfNoteType) {
    Node* root = gameObject.get();
    if (!root) return;
    Node& sign = createBirdImage(sprite);
    sign.setName(std::to_string(halfNoteType));
    GameObjectPanelExtend::setAnchorPoint(sign, {0, 0.5f});
    GameObjectPanelExtend::setContentSize(sign, {17, 45});
    // A waiting sign stands at -240, 20 above the -260 of its bird.
    GameObjectPanelExtend::setPosition(sign, beatPosX, gameType == "putBirdGame" && i != 0 ? -240.0f : beatPosY);
    if (auto* img = sign.get<Image>()) img->raycastTarget = true;
    if (gameType != "rhythmGame") DrawLine(widthOf(sign), sign);
    GameObjectPanelExtend::addChild(*root, sign);
}

void BGTwoBirdBeatNode::DrawLine(float w, Node& imageNodeObj) {
    // In the put-bird game a pass that has lineParent adds two lines: passes starting at 0 and 2
    // go ahead, and at 4 the method returns before the icons too.
    if (lineNum > 2) return;
    if (gameType == "putBirdGame" && lineParent) {
        const auto line = spriteOr(spriteSet, &BGSpriteSet::unit44);
        for (int k : {-2, -4}) {
            Node& l = createBirdImage(line);
            l.setName("stringNode" + std::to_string(i));
            // These lines hang under lineParent, not the bird's root, so x is the column's own x
            // and they stay put when the root moves. Recycling the root does not reach them, which
            // is why they are listed for the caller.
            place(l, *lineParent, {0, 0.5f}, {1.5f * w, 4}, {x, static_cast<float>(k) * spaceHeight / 2}, kBlack);
            addStringList.emplace_back(&l);
            ++lineNum;
        }
    }
    drawEffectIcons(imageNodeObj, effectSprite, effectNum, effectPosX, effectPosY, whiteColor);
}

} // namespace pellomar
