// The sing fruit game's notes on the stave: which beats the layer draws as notes, the fruit or note picture hung on
// the others, their solfège names and colours, the picture of a quarter rest, hidden beats, and the colours of
// judged beats.
#include "content/images/image_loader.h"
#include "core/nodes/object_pool.h"
#include "core/state/user_helper.h"
#include "core/tools/util_tools.h"
#include "game_kit/media/material_media.h"
#include "games/fruit/sing_fruit_game.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/gamenodes/mn_beat_node.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

namespace {
// Colours for the result marks: kGreen for a beat whose entry in beatResultDic is above zero,
// kMissed for every other beat, including one with no entry.
constexpr const char* kGreen = "4AD326";
constexpr const char* kMissed = "FF4848";
/// A note of the second track stands ten half-spaces lower.
constexpr int kSecondTrackDrop = 10;

// The child goes under its parent before it is placed, because an anchored position is measured
// against the parent. The scale is set to 1 last, so a pooled object does not keep one from an
// earlier use.
void placeChild(Node& child, Node& parent, glm::vec2 at) {
    child.setParent(&parent, false);
    child.setActive(true);
    if (RectTransform* rt = RectTransform::of(child)) rt->setAnchoredPosition(at);
    child.transform().setLocalScale({1, 1, 1});
}

/// A pooled beat node may come back with the fruit, rest picture or singer's head of the beat it stood for: they go
/// back to their pools first.
void releaseOwnChildren(Node& beatobj) {
    ObjectPool& pools = ObjectPool::getInstance();
    // Counts down so that the indices still to visit stay valid when a child leaves the parent for
    // its pool. Testing before decrementing also keeps the unsigned index from wrapping when there
    // are no children.
    for (std::size_t i = beatobj.childCount(); i-- > 0;) {
        Node& child = beatobj.child(i);
        // The child's name alone decides which pool it returns to; a null answer means the child
        // is not a borrowed one and stays. Objects taken from a pool must therefore carry their
        // fruit:: prefix name once they are hung up.
        if (const char* pool = fruit::beatChildPool(child.name())) pools.put(pool, child);
    }
}

// Null both when no child has the name and when that child has no Image, so callers need a single
// test.
Image* imageOf(Node& parent, const char* name) {
    Node* child = parent.find(name);
    return child ? child->get<Image>() : nullptr;
}
} // namespace

// True lets the layer draw the beat as a note. With fruit shown in follow mode, only followed
// beats are drawn; the others are refused here and get their fruit in OnCreateBeatNodeEvent.
bool SingFruitGameLayer::IsCreateBeatNodeEvent(const TrackRender&, int, const BeatRender& br) {
    // A rest is drawn as notation only when no rest picture is set and rests are not hidden.
    if (br.isEmpty == 1) return restImgUrl.empty() && !isHideEmpty;
    if (isFollowSing && isShowFruit) isFollowNote = !IsFollow(br.beatRenderIndex);
    return !isFollowNote;
}

// With note tails switched off, only the first measure gets a node.
bool SingFruitGameLayer::IsCreateMeasureNodeEvent(const TrackRender&, int index, const MeasureRender&) {
    return isDrawNoteTail || index == 0;
}

void SingFruitGameLayer::OnCreateMeasureNodeEvent(const TrackRender&, int, Node* measureObj, const MeasureRender&) {
    // Measure nodes can carry borrowed children too, and a head left from earlier use would stand
    // beside the new one.
    if (measureObj) releaseOwnChildren(*measureObj);
}

// Besides choosing the picture, this records in isFollowNote whether it is a note or a fruit.
// dressFruit reads that flag afterwards, so this call has to come first there.
std::shared_ptr<Sprite> SingFruitGameLayer::GetNoteSprite(int duration, int beatIndex) {
    // Outside follow mode every beat takes the note picture; in follow mode only the followed
    // beats do.
    const bool notePicture = isFollowSing ? IsFollow(beatIndex) : true;
    isFollowNote = notePicture;
    switch (fruit::singNotePicture(duration, notePicture)) {
    case fruit::SingPicture::Cherry: return cherrySprite;
    case fruit::SingPicture::Peach: return peachSprite;
    case fruit::SingPicture::Pear: return pearSprite;
    case fruit::SingPicture::TwoNote: return twoSprite;
    case fruit::SingPicture::FourNote: return fourSprite;
    case fruit::SingPicture::SetOwn: break;
    }
    return setSprite;
}

void SingFruitGameLayer::SetBeatSize(Node& obj, int duration) {
    // Without a RectTransform nothing is sized, not even by the native-size fallback.
    RectTransform* rt = RectTransform::of(obj);
    if (!rt) return;
    // A whole note and a sixteenth keep their picture's own size rather than none at all.
    if (const std::optional<glm::vec2> size = fruit::singNoteSize(duration)) rt->setSizeDelta(*size);
    else if (Image* image = obj.get<Image>()) image->setNativeSize();
}

// Degrees 1 to 7 have their own picture; every other number, 0 included, falls to game_do1.
void SingFruitGameLayer::SetRollCall(int numbered1, Image* rollImg) const {
    if (!rollImg) return;
    const MNSpriteSet& set = MNSpriteSet::Instance();
    switch (numbered1) {
    case 1: rollImg->setSprite(set.game_do); break;
    case 2: rollImg->setSprite(set.game_re); break;
    case 3: rollImg->setSprite(set.game_mi); break;
    case 4: rollImg->setSprite(set.game_fa); break;
    case 5: rollImg->setSprite(set.game_sol); break;
    case 6: rollImg->setSprite(set.game_la); break;
    case 7: rollImg->setSprite(set.game_ti); break;
    default: rollImg->setSprite(set.game_do1); break;
    }
}

Node* SingFruitGameLayer::ShowVoideTubeIcon(int measureIndex, Node* parentObj, int headType) {
    Node* icon = ObjectPool::getInstance().take(kVoiceTubePool);
    if (!icon) return nullptr;
    // The name prefix is what lets releaseOwnChildren find this icon again and return it to its
    // pool.
    icon->setName(fruit::kVoiceTubePrefix + std::to_string(measureIndex));
    // The icon of measure 0 is created and named like the rest but kept inactive.
    icon->setActive(measureIndex != 0);
    if (parentObj) {
        icon->setParent(parentObj, false);
        if (RectTransform* rt = RectTransform::of(*icon)) rt->setAnchoredPosition({-70, 90});
        const std::string& url = fruit::singerHead(headType, UserHelper::Instance().getUserAvatar(), teacherHeadUrl);
        if (Image* image = icon->get<Image>(); image && !url.empty())
            ImageLoader::Instance().LoadImage(url, *image, false, {}, true);
    }
    return icon;
}

// In an ordinary class the note itself takes the solfège colour, and keeps its present colour if
// the degree has none. In a trial class the note is black and the colour goes to the roll-call
// badge instead.
void SingFruitGameLayer::SetNoteColor(Image* noteImg, const BeatRender& br, Image* rollCallImg) {
    if (!noteImg) return;
    if (!isTrialClass) {
        if (const auto color = fruit::solfegeColor(br.numbered, br.octave)) noteImg->setColor(UtilTools::hexToColor(*color));
        return;
    }
    noteImg->setColor(Color{0, 0, 0, 1});
    const int badge = fruit::rollCallColorIndex(br.numbered, br.octave);
    if (!rollCallImg || badge < 0) return;
    // Degrees above 7 share the seventh picture. Degree 0 would give -1, which becomes a huge
    // unsigned index and is stopped by the size test below, so only the badge's colour is set.
    const std::size_t sprite = static_cast<std::size_t>(std::min(static_cast<int>(br.numbered), 7) - 1);
    if (sprite < rollCallSpriteArr.size()) {
        rollCallImg->setSprite(rollCallSpriteArr[sprite]);
        rollCallImg->setNativeSize();
    }
    rollCallImg->setColor(UtilTools::hexToColor(fruit::kRollCallColors[badge]));
}

// Reached from OnCreateBeatNodeEvent for beats that are not followed, where GetNoteSprite clears
// isFollowNote and the fruit branch further down applies.
void SingFruitGameLayer::dressFruit(Node& fruitObj, const BeatRender& br) {
    const std::shared_ptr<Sprite> s = GetNoteSprite(br.duration, br.beatRenderIndex);
    if (Image* img = fruitObj.get<Image>()) {
        img->setSprite(s);
        img->setNativeSize();
    }
    // Must follow setNativeSize, which would otherwise overwrite the size chosen for the duration.
    SetBeatSize(fruitObj, br.duration);
    Image* inner = imageOf(fruitObj, "Image");
    if (inner) {
        inner->setSprite(s);
        inner->setNativeSize();
        SetBeatSize(inner->node(), br.duration);
        inner->setColor(Color{1, 1, 1, 1});
    }
    if (Node* line = fruitObj.find("Line")) {
        if (br.numbered != 1) {
            line->setActive(false);
        } else if (br.octave == 0) {
            line->setActive(!isFollowSing);
            if (isTrialClass)
                if (RectTransform* rt = RectTransform::of(*line)) rt->setAnchoredPosition({rt->anchoredPosition().x, -100});
        }
    }
    Node* textNode = fruitObj.find("Text");
    Text* text = fruitObj.find<Text>("Text");
    Image* badge = imageOf(fruitObj, "RollCallImg");
    if (isTrialClass) {
        // Badge and text exclude each other in a trial class: the badge stands on followed beats,
        // or on all beats outside follow mode, and the text on the rest.
        const bool badgeShown = IsFollow(br.beatRenderIndex) || !isFollowSing;
        if (textNode) textNode->setActive(!badgeShown);
        if (badge) badge->node().setActive(badgeShown);
        if (text && !badgeShown) text->setColor(Color{0, 0, 0, 1});
    } else if (textNode) {
        textNode->setActive(true);
    }
    RectTransform* textRt = textNode ? RectTransform::of(*textNode) : nullptr;
    if (isFollowNote) {
        SetNoteColor(fruitObj.get<Image>(), br, nullptr);
        SetNoteColor(inner, br, badge);
        if (textRt) textRt->setAnchoredPosition({textRt->anchoredPosition().x, 38});
    } else {
        // The fruit's own picture only sizes it: its "Image" is the one the child sees, pulses and greys.
        if (Image* img = fruitObj.get<Image>()) img->setColor(Color{1, 1, 1, 0});
        if (inner) inner->setColor(UtilTools::hexToColor("FFFFFF"));
        // An eighth has its syllable at a height of 35, any other fruit at 77.5 and slightly to
        // the left.
        if (textRt) textRt->setAnchoredPosition(br.duration == 8 ? glm::vec2{0, 35} : glm::vec2{-5, 77.5f});
    }
    // The first note of a chord names the beat; the beat's own degree serves only when it has no
    // notes.
    const int degree = br.noteRenderArr.empty() ? br.numbered : br.noteRenderArr[0].numbered;
    if (text) text->setText(fruit::rollCallName(degree));
}

void SingFruitGameLayer::OnCreateBeatNodeEvent(const TrackRender&, int, Node* beatobj, const BeatRender& br) {
    MusicalNotationGameLayer* l = layer();
    const float L = lineSpaceHeight;
    ObjectPool& pools = ObjectPool::getInstance();
    // The object registered for this beat is the beat node itself unless a fruit is hung on it.
    Node* shown = beatobj;
    if (beatobj) releaseOwnChildren(*beatobj);
    // Only quarter rests receive the picture, and only when one is configured and rests are
    // visible.
    if (beatobj && br.isEmpty == 1 && br.duration == 4 && !isHideEmpty && !restImgUrl.empty()) {
        if (Node* rest = pools.take(kEmptyPool)) {
            rest->setName(fruit::kRestPrefix + std::to_string(br.beatRenderIndex));
            // The offset comes to two line spaces: with a spacing of 20 it is 50 - 10 = 40.
            placeChild(*rest, *beatobj, {0, L * 5 * 0.5f - L * 0.5f});
            if (Image* img = rest->get<Image>())
                MaterialMedia::picture(MaterialMedia::source(restImgUrl),
                                       bind(this, [image = Ref<Image>(img)](std::shared_ptr<Sprite> picture) {
                                           // The picture may arrive after the rest has been
                                           // destroyed or may fail to load; either way nothing is
                                           // changed.
                                           if (!image || !picture) return;
                                           image->setSprite(std::move(picture));
                                           image->setNativeSize();
                                       }));
        }
    } else if (beatobj && isFollowSing && isShowFruit && !IsFollow(br.beatRenderIndex)) {
        if (Node* fruitObj = pools.take(kBeatPool)) {
            fruitObj->setName(fruit::kFruitPrefix + std::to_string(br.beatRenderIndex));
            dressFruit(*fruitObj, br);
            const int drop = l && currenttrackIndex == l->CombineTrackIndex() ? kSecondTrackDrop : 0;
            // With a spacing of 20 and position index 5 the fruit stands at 50 - 10 = 40. On the
            // second track the index becomes -5 and the height -60, which is ten half-spaces of 10
            // lower.
            placeChild(*fruitObj, *beatobj, {0, L * (br.maxPositionIndex - drop) * 0.5f - L * 0.5f});
            shown = fruitObj;
        }
    }
    if (shown) customObjDic[currenttrackIndex][br.beatRenderIndex] = Ref<Node>(shown);
    if (pianoResultObj && beatobj)
        if (Image* mark = imageOf(*beatobj, "imageNode-doColor")) {
            auto it = beatResultDic.find(br.beatRenderIndex);
            mark->setColor(UtilTools::hexToColor(it != beatResultDic.end() && it->second > 0 ? kGreen : kMissed));
        }
    // Done last, since it hides the whole beat node together with any fruit or rest hung on it.
    if (beatobj && hideNoteIndexDic.count(br.beatRenderIndex)) beatobj->setActive(false);
}

// Paints a judged beat: 1 or more is green, -1 restores the unjudged colour, and anything else is
// grey.
void SingFruitGameLayer::ChangeBeatColor(int status, Node& beatTrans, const BeatRender& br) {
    const bool listed = std::find(beatRenderIdList_changeColor.begin(), beatRenderIdList_changeColor.end(),
                                  br.beatRenderIndex) != beatRenderIdList_changeColor.end();
    MusicalNotationGameLayer* l = layer();
    // The rule may replace the status passed in, depending on the list of beats to recolour and on
    // follow mode, so the tests below must use the result.
    status = fruit::judgedColorStatus(status, beatRenderIdList_changeColor.empty(), listed, l && l->isFollowSing);
    Color c{0.5f, 0.5f, 0.5f, 1};
    if (status >= 1) {
        c = Color{0, 1, 0, 1};
    } else if (status == -1) {
        if (br.noteRenderArr.empty()) c = Color{1, 1, 1, 1};
        else if (l && l->isGameMode) c = MusicalNotation::MNBeatNode::getGameBeatColor(br.noteRenderArr[0]);
        else c = Color{0, 0, 0, 1};
    }
    for (std::size_t i = 0; i < beatTrans.childCount(); ++i) {
        Node& child = beatTrans.child(i);
        const std::string& name = child.name();
        // Only children whose name ends in "doColor", such as "imageNode-doColor", are tinted; the
        // length test keeps the subtraction from wrapping on shorter names.
        if (name.size() >= 7 && name.compare(name.size() - 7, 7, "doColor") == 0)
            if (Graphic* g = child.get<Graphic>()) g->setColor(c);
    }
}

} // namespace pellomar
