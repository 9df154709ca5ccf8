// The picture of one beat in the single-picture game: a pooled node that slides in from beyond the right edge to
// the middle, the beat's picture on it (a sprite, or a picture fetched by address), and small markers on the picture
// for the keys of a black-key group or the finger of a white key. The game keeps one and refills it per picture; its
// two flags gate the game's judging: `isKeyDown` (the picture has arrived and takes key answers) and `isShowMatch`
// (a heard right answer is being shown).
#pragma once

#include "game_kit/pictures/key_groups.h"
#include "game_kit/pictures/picture_choice.h"
#include "game_kit/pictures/sliding_picture.h"
#include "platform/base/callback.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

struct BeatRender;

class BGSpriteSet;
class Image;
class Node;
class Sprite;
class Trackable;

namespace pictures {

/// What the picture of a beat needs of the score.
struct PictureBeatData {
    std::vector<int> pitches;
    bool rest = false;
    bool hasNotes = false;
    bool ghost = false;
    int duration = 4;
    int degree = 0;
    /// The first note's fingers (0 the thumb; -2 none); empty when it has none.
    std::vector<int> fingers;
};

/// What a picture needs of a beat of the score.
PictureBeatData pictureBeatData(const BeatRender& beat);

/// Draws the markers of a picture on `image` from pooled images: the keys' group positions (or, on note-value
/// pictures, the first note's fingers), placed by `table`.
/// Gives the marker nodes, in order. A game whose pictures come by address also shows fingers.
std::vector<Node*> drawMarkers(Image& image, const MarkerTable& table, const PictureBeatData& beat, const KeyData& keys,
                               int pictureType, int hand, int column, bool fingersShown = false);

/// Where this game puts its markers, by group kind, look and hand.
const MarkerTable& singlePictureMarkers();

class SinglePictureNode {
public:
    static constexpr const char* kNodePool = "ccNode";
    static constexpr const char* kImagePool = "imageNode";
    /// A white key's picture is shown at this share of its drawn size: a material's own (drawn at 400 × 533), or the
    /// game's own, drawn at 300 × 400; both show at 240 × 320.
    static constexpr float kWhiteKeyScale = 0.6f, kWhiteKeyArtScale = 0.8f;
    /// How high a right-hand (and an address) picture sits above the middle.
    static constexpr float kRaised = 60;

    // Handed over by the game for each picture.
    PictureBeatData beat;
    KeyData keyData;
    int i = 0;
    int curHandFlag = 1;
    int pictureType = 0;
    /// 1 when the picture comes by address.
    int pictureByUrl = 0;
    int isShowBeatNumber = 0;
    float posX = 0, birdSpace = 520;
    std::shared_ptr<Sprite> birdSprite;
    std::string birdSprteUrl;
    /// Fetches a picture by address (the game's cache); without it the picture is fetched afresh.
    Callback<void(const std::string&, Callback<void(std::shared_ptr<Sprite>)>)> loadPicture;
    /// Where the marker pictures come from; found again for every picture that has markers.
    BGSpriteSet* spriteSet = nullptr;

    /// Takes a node from the pool under `parent`, at the start of its slide, and starts the slide-in.
    Node& initBeatNode(Trackable& owner, Node& parent, float parentWidth);
    /// Puts the picture and its markers on the node: at once for a sprite, once fetched for an address (a picture
    /// that cannot be had leaves the node empty). `drawn` runs when the picture is on.
    void drawBeatNode(Trackable& owner, Callback<void()> drawn = {});
    /// Slides the picture image out to the left; `gone` runs at the end.
    void slideOut(Node& image, Callback<void()> gone) { picture.slideOut(image, std::move(gone)); }
    void remove() { picture.remove(); }

    Node* gameObject() const { return picture.gameObject.get(); }
    /// The picture image on the node; none until it is on.
    Image* imageNodeImg() const;

    bool isKeyDown() const { return picture.isKeyDown; }
    void setKeyDown(bool on) { picture.isKeyDown = on; }
    bool isShowMatch() const { return picture.isShowMatch; }
    void setShowMatch(bool on) { picture.isShowMatch = on; }

private:
    void finishPicture(Image& image);
    void DrawNumber(Image& image);

    SlidingPicture picture;
    Ref<Node> imageNode;
};

} // namespace pictures
} // namespace pellomar
