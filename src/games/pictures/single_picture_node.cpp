/*
 * Builds the picture of one beat out of pooled nodes and puts its markers on it. The game fills in
 * the public fields, then calls initBeatNode and after it drawBeatNode, which needs the node the
 * first call took. A sprite goes on at once, while an address goes through a callback; both end in
 * finishPicture, which sizes the image, draws the markers and shows it. drawMarkers and
 * pictureBeatData are free functions that keep no state of the node.
 */
#include "games/pictures/single_picture_node.h"

#include "core/nodes/object_pool.h"
#include "engines/score/render_tree.h"
#include "game_kit/media/material_media.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "platform/base/color.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

namespace pellomar::pictures {

namespace {
constexpr PictureLook kValues = PictureLook::NoteValues, kFaces = PictureLook::Faces;
constexpr HandIs Right = HandIs::Right, Left = HandIs::Left, AnyHand = HandIs::Any;
constexpr DurationIs Whole = DurationIs::Whole, NotWhole = DurationIs::NotWhole, Any = DurationIs::Any;

// Only the rows for keys outside a group depend on the duration; those for the black-key groups
// depend on look and hand instead.
const MarkerRow kRows[] = {
    {kThreeBlackKeys, kValues, Right, Any, {25, 45, -38}},  {kThreeBlackKeys, kValues, Left, Any, {25, 50, 79}},
    {kThreeBlackKeys, kFaces, AnyHand, Any, {75, 75, 0}},   {kTwoBlackKeys, kValues, Right, Any, {44, 50, -38}},
    {kTwoBlackKeys, kValues, Left, Any, {50, 54, 95}},      {kTwoBlackKeys, kFaces, AnyHand, Any, {100, 100, 0}},
    {kNotAGroup, std::nullopt, Right, Whole, {59, 0, -46}}, {kNotAGroup, std::nullopt, Right, NotWhole, {59, 0, -108}},
    {kNotAGroup, std::nullopt, Left, Whole, {59, 0, 20}},   {kNotAGroup, std::nullopt, Left, NotWhole, {59, 0, 23}},
};
const MarkerTable kTable{kRows, {18, 27}, {21, 30}, {36.8f, 52}};

std::shared_ptr<Sprite> numberSprite(const BGSpriteSet* set, const std::string& name) {
    if (!set) return nullptr;
    const BGSpriteSet::SpritePtr plain[] = {set->number_1, set->number_2, set->number_3, set->number_4, set->number_5};
    const BGSpriteSet::SpritePtr black[] = {set->black_number_1, set->black_number_2, set->black_number_3,
                                            set->black_number_4, set->black_number_5};
    const bool isBlack = name.rfind("black_number_", 0) == 0;
    // The digit is what follows the last underscore: "black_number_3" gives "3", index 2, and so
    // black_number_3. A name without an underscore is taken whole, since npos + 1 is 0.
    const std::string digit = name.substr(name.rfind('_') + 1);
    // A suffix that is not a single digit from 1 to 5, such as "0" or "12", gives -1 and so no
    // sprite.
    const int k = digit.size() == 1 && digit[0] >= '1' && digit[0] <= '5' ? digit[0] - '1' : -1;
    if (k < 0) return nullptr;
    return isBlack ? black[k] : plain[k];
}

Node& imageFromPool(Node& parent, const std::string& name) {
    Node& n = ObjectPool::getInstance().takeOrAdd(SinglePictureNode::kImagePool, parent, name);
    // A node from the pool may have its Image already, so one is added only when it is missing.
    if (!n.get<Image>()) n.add<Image>();
    return n;
}
} // namespace

const MarkerTable& singlePictureMarkers() { return kTable; }

Node& SinglePictureNode::initBeatNode(Trackable& owner, Node& parent, float parentWidth) {
    Node& n = picture.take(parent, kNodePool, i, SlidingPicture::fromBeyondTheRight(parentWidth));
    // Forgets the image of the picture before, so that imageNodeImg gives none until drawBeatNode
    // has set up the new one.
    imageNode.reset();
    picture.slideIn(owner, {});
    return n;
}

Image* SinglePictureNode::imageNodeImg() const {
    Node* n = imageNode.get();
    return n ? n->get<Image>() : nullptr;
}

void SinglePictureNode::drawBeatNode(Trackable& owner, Callback<void()> drawn) {
    Node* holder = gameObject();
    if (!holder || beat.rest) {
        // A rest has no picture, but the caller is still told, so that it does not wait for a
        // drawing that will not come.
        if (drawn) drawn();
        return;
    }
    Node& n = imageFromPool(*holder, kImagePool);
    RectTransform* rt = RectTransform::of(n);
    Image* image = n.get<Image>();
    if (!rt || !image) return;
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    // Pictures for hand 1 and those that come by address sit kRaised above the middle; the others
    // sit on it.
    const bool raised = pictureByUrl == 1 || curHandFlag == 1;
    rt->setAnchoredPosition({0, raised ? kRaised : 0});
    image->raycastTarget = true;
    // The picture shows only once it is on: an address leaves it hidden until it has come.
    n.setActive(false);
    // Has to be set before the fetch starts, because the callback finds the image again through
    // imageNodeImg and gives up when there is none.
    imageNode.reset(&n);
    if (pictureByUrl != 1) {
        image->setSprite(birdSprite);
        finishPicture(*image);
        if (drawn) drawn();
        return;
    }
    // A pooled image may still carry an earlier picture, so it is emptied while the new one is
    // fetched.
    image->setSprite(nullptr);
    Callback<void(std::shared_ptr<Sprite>)> put =
        bind(&owner, [this, drawn = std::move(drawn)](std::shared_ptr<Sprite> got) {
            Image* img = imageNodeImg();
            if (!img) return;
            // When no picture came, the image stays inactive and drawn still runs; the layer
            // recognises the failure by the inactive image.
            if (got) {
                img->setSprite(std::move(got));
                finishPicture(*img);
            }
            if (drawn) drawn();
        });
    if (loadPicture) loadPicture(birdSprteUrl, std::move(put));
    else MaterialMedia::picture(MaterialMedia::source(birdSprteUrl), std::move(put));
}

void SinglePictureNode::finishPicture(Image& image) {
    image.setColor(palette::white);
    // The native size comes before the scaling, which multiplies the size it finds. An address
    // picture of 400 × 533 becomes about 240 × 320, and a reused node does not shrink further with
    // each use.
    image.setNativeSize();
    if (keyData.keyGroupType == kNotAGroup)
        if (RectTransform* rt = RectTransform::of(image.node()))
            rt->setSizeDelta(rt->sizeDelta() * (pictureByUrl == 1 ? kWhiteKeyScale : kWhiteKeyArtScale));
    DrawNumber(image);
    // Shown last, so that the picture and its markers appear together.
    image.node().setActive(true);
}

void SinglePictureNode::DrawNumber(Image& image) {
    const std::vector<Node*> markers =
        drawMarkers(image, kTable, beat, keyData, pictureType, curHandFlag, i, pictureByUrl == 1);
    // Pictures from sprites keep the places the marker table gave; those fetched by address get
    // one fixed place at the bottom middle, since the table is laid out for the game's own art.
    if (pictureByUrl != 1) return;
    for (Node* n : markers) {
        RectTransform* rt = RectTransform::of(*n);
        if (Image* img = n->get<Image>()) img->setColor(Color::rgb(0x000000));
        if (rt) {
            rt->setAnchors({0.5f, 0}, {0.5f, 0});
            rt->setAnchoredPosition({-10, 20});
        }
        // Here the markers are hidden when isShowBeatNumber is 1 and shown for other values.
        n->setActive(isShowBeatNumber != 1);
    }
}

PictureBeatData pictureBeatData(const BeatRender& b) {
    PictureBeatData d;
    d.rest = b.isEmpty != 0;
    if (b.pitchArr)
        for (int p : b.pitchArr) d.pitches.push_back(p);
    d.duration = b.duration;
    if (b.noteRenderArr && b.noteRenderArr.count() > 0) {
        // Ghost flag, degree and fingers come from the first note alone, while the pitches above
        // are those of the whole beat.
        const NoteRender& first = b.noteRenderArr[0];
        d.hasNotes = true;
        d.ghost = first.isGhost != 0;
        d.degree = first.numbered1;
        if (first.fingerArr)
            for (auto f : first.fingerArr) d.fingers.push_back(f);
    }
    return d;
}

std::vector<Node*> drawMarkers(Image& image, const MarkerTable& table, const PictureBeatData& beat,
                               const KeyData& keys, int pictureType, int hand, int column, bool fingersShown) {
    const PictureLook look = pictureLookOf(pictureType);
    // Fingers replace the key positions for picture type 2 or when the caller asks for them,
    // provided that the beat has any; otherwise markerDigits gets a null pointer.
    const bool withFingers = (pictureType == 2 || fingersShown) && !beat.fingers.empty();
    const std::vector<int> digits = markerDigits(keys, withFingers ? &beat.fingers : nullptr, column);
    const std::vector<Marker> markers = layoutMarkers(table, keys, digits, look, hand, beat.duration);
    std::vector<Node*> made;
    // The marker pictures live in the bird games' library of the scene, made the first time a picture has markers.
    BGSpriteSet* set = markers.empty() ? nullptr : BGSpriteSet::Instance();
    for (std::size_t k = 0; k < markers.size(); ++k) {
        const Marker& m = markers[k];
        // Gives the names imageNode0, imageNode1 and so on. The layer looks up
        // "imageNode/imageNode0" by path, so the naming must not change on its own.
        Node& n = imageFromPool(image.node(), std::string(SinglePictureNode::kImagePool) + std::to_string(k));
        Image* img = n.get<Image>();
        RectTransform* rt = RectTransform::of(n);
        // A marker skipped here is absent from the result, so positions in the returned list need
        // not match those in markers.
        if (!img || !rt) continue;
        img->setSprite(numberSprite(set, m.sprite));
        // Keeps the markers from taking the touches meant for the picture beneath them.
        img->raycastTarget = false;
        img->setColor(palette::white);
        rt->setPivot({0, 0.5f});
        rt->setSizeDelta(m.size);
        rt->setAnchors({0, 0.5f}, {0, 0.5f});
        rt->setAnchoredPosition(m.position);
        made.push_back(&n);
    }
    return made;
}

} // namespace pellomar::pictures
