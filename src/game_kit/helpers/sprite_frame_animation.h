// A figure that plays a move as a few sprite frames on its image: `PlaySpriteAnim(first, last, true)` shows the
// frames after `first` up to `last`, a tenth of a second each, and then the rest pose, the list's last frame, comes
// back. The dancing people's dancer and the body percussion's dancer are this one component under their own names.
#pragma once

#include "platform/base/lifetime.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Sprite;

class SpriteFrameAnimation : public Behaviour {
public:
    static void describe(Type<SpriteFrameAnimation>& type);
    void PlaySpriteAnim(int first, int last, bool play);

    /// The frames, set in the template; the last one is the rest pose.
    std::vector<std::shared_ptr<Sprite>> _spritesList;
    /// The frame shown when the figure is made.
    int _nowFrameIndex = 0;
    bool playing() const { return _isPlayAnim; }

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void show(int frame);
    Ref<Image> _image;
    float _animTimer = 0, _animTimeInterval = 0.1f, _animSpeed = 10;
    bool _isPlayAnim = false;
    int _playEndFrameIndex = 0;
};

} // namespace pellomar
