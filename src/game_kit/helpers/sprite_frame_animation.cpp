/*
 * Steps an index through the sprite list on a timer. PlaySpriteAnim only sets the range and the
 * flag; onFrame does the advancing, and while nothing plays it shows the last sprite.
 */
#include "game_kit/helpers/sprite_frame_animation.h"

#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

#include <algorithm>

namespace pellomar {

void SpriteFrameAnimation::describe(Type<SpriteFrameAnimation>& type) {
    type.field("_spritesList", &SpriteFrameAnimation::_spritesList)
        .field("_nowFrameIndex", &SpriteFrameAnimation::_nowFrameIndex)
        .method("PlaySpriteAnim", &SpriteFrameAnimation::PlaySpriteAnim);
}

void SpriteFrameAnimation::onCreated() {
    _animTimer = 0;
    _animSpeed = 10;
    _image = node().get<Image>();
    _animTimeInterval = 1 / _animSpeed;
    // std::clamp needs its upper bound not below its lower one, which an empty list would break
    // with -1.
    if (!_spritesList.empty()) {
        _nowFrameIndex = std::clamp(_nowFrameIndex, 0, static_cast<int>(_spritesList.size()) - 1);
        show(_nowFrameIndex);
    }
    _isPlayAnim = false;
}

void SpriteFrameAnimation::show(int frame) {
    if (_image && frame >= 0 && frame < static_cast<int>(_spritesList.size()) && _spritesList[frame])
        _image->setSprite(_spritesList[static_cast<std::size_t>(frame)]);
}

void SpriteFrameAnimation::PlaySpriteAnim(int first, int last, bool play) {
    _nowFrameIndex = first;
    _playEndFrameIndex = last;
    _isPlayAnim = play;
}

void SpriteFrameAnimation::onFrame() {
    if (_spritesList.empty()) return;
    if (!_isPlayAnim) {
        show(static_cast<int>(_spritesList.size()) - 1);
        return;
    }
    _animTimer += Time::delta();
    if (_animTimer < _animTimeInterval) return;
    // Reduced, not zeroed, so the remainder counts toward the next frame: 0.13 s leaves 0.03 s.
    _animTimer -= _animTimeInterval;
    // Advanced before showing: PlaySpriteAnim(0, 3, true) shows 1, 2 and 3, and the step to 4 ends
    // the play.
    ++_nowFrameIndex;
    if (_nowFrameIndex <= _playEndFrameIndex) show(_nowFrameIndex);
    else _isPlayAnim = false;
}

} // namespace pellomar
