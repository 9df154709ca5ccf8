// The picture of one note in the crocodile game: a pooled node that slides in from the right, the note's picture on
// it and, hidden on the picture, one marker per key (the first one becomes the star of a right answer). Only once it
// has arrived does the game take answers for it: the slide's end switches input and listening on. The game keeps one
// and refills it for every picture.
#pragma once

#include "engines/score/render_tree.h"
#include "game_kit/pictures/key_groups.h"
#include "game_kit/pictures/sliding_picture.h"
#include "platform/base/callback.h"

#include <memory>
#include <vector>

namespace pellomar {

class BGSpriteSet;
class Image;
class Node;
class Sprite;
class Trackable;

class SmallCrocodilePictureNode {
public:
    static constexpr const char* kNodePool = "sccNode";
    static constexpr const char* kImagePool = "simageNode";
    /// The picture sits this far above the middle of its node.
    static constexpr float kRaised = 60;

    // Handed over by the game for each picture.
    float spaceHeight = 0, cursorOffsetWidth = 0;
    Ref<Node> spriteNode;
    BGSpriteSet* spriteSet = nullptr;
    BeatRender beatRender;
    int beatCount = 0;
    int i = 0;
    KeyData keyData;
    std::shared_ptr<Sprite> birdSprite;
    float posX = 0, birdSpace = 520;
    int pictureType = 0, curHandFlag = 1;
    /// Above 2 the key markers are left out.
    int lineNum = 0;

    // Set while drawing.
    float x = 0;
    float firstNumberX = 0;
    glm::vec2 noteSize{44, 51};
    int effectNum = 0;
    float effectPosX = 0, effectPosY = 0;
    std::shared_ptr<Sprite> effectSprite;

    /// Takes the picture node from the pool under `parent` and starts its slide-in; on arrival input and listening
    /// go on and `arrived` runs. `owner` is the game: nothing runs once it is gone.
    Node& initBeatNode(Trackable& owner, Node& parent, Callback<void()> arrived);
    /// Puts the picture and its hidden markers on the node; none for a rest.
    Image* drawBeatNode();
    /// An image node from the image pool (a clone of `templateNode` when the pool has none), black, with `sprite`
    /// and, asked for, the sprite's own size.
    static Node& createWithSpriteFrame(Node* templateNode, std::shared_ptr<Sprite> sprite, bool setNativeSize);

    void slideOut(Node& image, Callback<void()> gone) { picture.slideOut(image, std::move(gone)); }
    void remove() { picture.remove(); }

    Node* gameObject() const { return picture.gameObject.get(); }
    Image* imageNodeImg() const;
    bool isKeyDown() const { return picture.isKeyDown; }
    void setKeyDown(bool on) { picture.isKeyDown = on; }
    bool isShowMatch() const { return picture.isShowMatch; }
    void setShowMatch(bool on) { picture.isShowMatch = on; }

private:
    void DrawNumber(Image& image);

    SlidingPicture picture;
    Ref<Image> image_;
};

} // namespace pellomar
