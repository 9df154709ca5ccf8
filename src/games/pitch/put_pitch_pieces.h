// The pieces of the put-pitch games: the singing figure (`PutPitchPlayerCtrl`), the anchor on each pillar
// (`PutPitchSuitScance`) and the note sprites that drift up while a figure sings (`PutPitchGameMove`). The figure
// sings and shows its state; where it stands is the game's pillar board, and its dragging the game's.
#pragma once

#include "platform/anim/tween.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class Image;
class Sprite;

/// The faces of a figure's set, by index in its state sprites.
enum class FigureFace { Idle = 0, Singing = 1, Right = 2, Wrong = 3 };

/// A note sprite over a singing figure: drifts up along its own up axis for 3 s, then starts again from `Point`.
class PutPitchGameMove : public Behaviour {
public:
    static void describe(Type<PutPitchGameMove>& type);

    /// Where the sprite starts each drift.
    Ref<Node> Point;
    float time = 0;

    void BackOriginPos();

protected:
    void onCreated() override;
    void onFrame() override;
};

/// A singing figure: child 1 of its figure root.
class PutPitchPlayerCtrl : public Behaviour {
public:
    static void describe(Type<PutPitchPlayerCtrl>& type);

    /// The figure's looks: idle, singing, right and (optionally) wrong.
    std::vector<std::shared_ptr<Sprite>> stateBg;
    /// The shadow's looks: [1] wrong, [2] right.
    std::vector<std::shared_ptr<Sprite>> baseBg;
    /// The figure's place in the round's data order (its clip's name).
    int weight = -1;
    bool isChangeBg = false;
    float time = 0;
    /// The figure's size follows its sprite (the new look).
    bool nativeSize = false;

    /// Takes the round's clip; `weight` becomes its position in the round's data.
    void setClip(std::shared_ptr<AudioClip> clip, int position);
    AudioClip* clip() const { return clip_.get(); }
    float clipLength() const;

    /// Sings with a jump (a tap, a sing-through); `OnDragSingSong` sings without one (a drag).
    void SingSong();
    void OnDragSingSong();
    /// Ends the song now: the figure goes quiet and idle.
    void StopSong();
    bool singing() const { return isChangeBg; }

    void showFace(FigureFace face);
    FigureFace face() const { return face_; }
    bool hasWrongFace() const { return stateBg.size() > 3; }
    /// The shadow (child 0 of the root) shows the right or the wrong look; `nullopt` its own.
    void showShadow(int look);

    /// Heard when a song ends (the game makes figures touchable again).
    Callback<void(PutPitchPlayerCtrl&)> onSongEnd;

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void sing(bool jump);
    Node* noteHolder() const;
    Image* image() const;

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<Sprite> ownShadow_;
    FigureFace face_ = FigureFace::Idle;
    Tween jump_;
};

class NewPutPitchPlayerCtrl final : public PutPitchPlayerCtrl {
public:
    NewPutPitchPlayerCtrl() { nativeSize = true; }
};

/// The anchor on a pillar's drop zone: where a placed figure stands, and the pillar's looks.
class PutPitchSuitScance : public Behaviour {
public:
    static void describe(Type<PutPitchSuitScance>& type);

    /// The pillar's place in the round.
    int weight = -1;
    /// Normal, wrong, right.
    std::vector<std::shared_ptr<Sprite>> Bgcolor;
    /// The pillar image.
    Ref<Image> pillar;
    Color OrageColor;
    Color TextCol = Color::rgb(0xFBD046);

    /// Highlights the pillar while a figure hovers over it, and takes the highlight away.
    void PlayAni();
    void EndPlayAni();
    /// Back to the round's start: normal look and colour.
    void Again();
    void showLook(int look);

protected:
    void onCreated() override;
};

} // namespace pellomar
