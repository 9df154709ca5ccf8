/*
 * Puts one picture after another on a UI image, or turns the node steadily. SpriteAnimation,
 * SpriteAnim and ImageAnimation move on in onFrame when their FrameClock reports that the interval
 * has passed, while AnimatorImage runs a coroutine that waits and then ticks. Each player keeps
 * its own index into its list and wraps it at the end. The describe functions register the members
 * under the names by which they are reached from outside the C++ code.
 */
#include "ui/anim/frame_animations.h"

#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

// ---- SpriteAnimation

void SpriteAnimation::describe(Type<SpriteAnimation>& type) {
    type.field("frameRate", &SpriteAnimation::frameRate)
        .field("isLoop", &SpriteAnimation::isLoop)
        .field("isSnap", &SpriteAnimation::isSnap)
        .method("Init", &SpriteAnimation::Init)
        .method("Play", &SpriteAnimation::Play)
        .method("PlayReverse", &SpriteAnimation::PlayReverse)
        .method("Pause", &SpriteAnimation::Pause)
        .method("Resume", &SpriteAnimation::Resume)
        .method("Stop", &SpriteAnimation::Stop)
        .method("isPlaying", &SpriteAnimation::isPlaying);
}

// Rewinds without showing anything. The frame count and interval are worked out in setPlaying, so
// Play or PlayReverse has to follow.
void SpriteAnimation::Init(std::vector<std::shared_ptr<Sprite>> spriteCntr) {
    m_spriteCntr = std::move(spriteCntr);
    m_curIndex = 0;
}

// Takes the list size and frameRate afresh on each call, also when pausing; a rate changed in
// mid-play counts from the next such call. An empty list leaves the player stopped.
void SpriteAnimation::setPlaying(bool playing) {
    if (m_spriteCntr.empty()) {
        m_isPlaying = false;
        return;
    }
    m_frameCount = int(m_spriteCntr.size());
    // 15 frames a second gives about 0.067 s. A rate of 0 or below gives 0, and the strict clock
    // then moves on at each frame whose delta is above 0.
    m_interval = frameRate > 0 ? 1.0f / float(frameRate) : 0;
    m_isPlaying = playing;
}

void SpriteAnimation::show(int index) {
    // Lets Stop ask for picture 0 even when the list is empty.
    if (index < 0 || index >= int(m_spriteCntr.size())) return;
    Image* image = node().get<Image>();
    if (!image) return;
    image->setSprite(m_spriteCntr[std::size_t(index)]);
    if (isSnap) image->setNativeSize();
}

void SpriteAnimation::Play() {
    // The index is left alone, so playing goes on from where Pause left it, or turns round there.
    m_isFoward = true;
    setPlaying(true);
    show(m_curIndex);
}

void SpriteAnimation::PlayReverse() {
    m_isFoward = false;
    setPlaying(true);
    show(m_curIndex);
}

void SpriteAnimation::Pause() { setPlaying(false); }

void SpriteAnimation::Resume() {
    // Keeps the direction and the index; the picture on show stays until the next step.
    if (!m_isPlaying) setPlaying(true);
}

void SpriteAnimation::Stop() {
    m_curIndex = 0;
    show(0);
    setPlaying(false);
}

void SpriteAnimation::onFrame() {
    // The playing test comes first, so no time adds up on the clock while paused.
    if (!m_isPlaying || !clock_.step(Time::delta(), m_interval)) return;
    m_curIndex += m_isFoward ? 1 : -1;
    if (m_curIndex >= m_frameCount) {
        // The index is rewound without a loop too, so the next Play begins at the start. With 3
        // sprites it runs 0, 1, 2 and then reaches 3: a loop shows picture 0, a single run stops
        // with picture 2 still on the image.
        m_curIndex = 0;
        if (isLoop) show(0);
        else m_isPlaying = false;
    } else if (m_curIndex < 0) {
        // The mirror case: with 3 sprites, stepping back from 0 gives -1, which becomes 2.
        m_curIndex = m_frameCount - 1;
        if (isLoop) show(m_curIndex);
        else m_isPlaying = false;
    } else {
        show(m_curIndex);
    }
}

// ---- SpriteAnim

void SpriteAnim::describe(Type<SpriteAnim>& type) {
    type.field("sprites", &SpriteAnim::sprites).field("speed", &SpriteAnim::speed).field("play", &SpriteAnim::play);
}

Image* SpriteAnim::image() const { return node().get<Image>(); }

void SpriteAnim::onCreated() {
    // Logged once at creation; onFrame simply does nothing while the image is missing.
    if (!image()) logError("缺少 Image");
}

void SpriteAnim::onFrame() {
    if (!play || speed <= 0 || sprites.empty()) return;
    Image* target = image();
    if (!target || !clock_.step(Time::delta(), 1.0f / float(speed))) return;
    // Starting from -1, three sprites run 0, 1, 2, 0. The >= also brings the index back to 0 if
    // the list has been shortened meanwhile.
    currIndex = currIndex >= int(sprites.size()) - 1 ? 0 : currIndex + 1;
    const auto& picture = sprites[std::size_t(currIndex)];
    target->setSprite(picture);
    // An empty entry clears the picture but leaves the size as it was.
    if (picture) target->rectTransform().setSizeDelta(picture->rect().size());
}

// ---- ImageAnimation

void ImageAnimation::describe(Type<ImageAnimation>& type) {
    type.field("List_Sprite", &ImageAnimation::List_Sprite)
        .field("List_Texture", &ImageAnimation::List_Texture)
        .field("IsSprite", &ImageAnimation::IsSprite)
        .field("FramePerSecond", &ImageAnimation::FramePerSecond)
        .field("sprite", &ImageAnimation::sprite)
        .field("texture", &ImageAnimation::texture)
        .field("PlayTimes", &ImageAnimation::PlayTimes)
        .field("IsLoop", &ImageAnimation::IsLoop)
        .field("IsOnAwakPlay", &ImageAnimation::IsOnAwakPlay)
        .field("isRest", &ImageAnimation::isRest)
        .event("PlayComplete", &ImageAnimation::onPlayComplete)
        .event("AllPlayComplete", &ImageAnimation::onAllPlayComplete)
        .method("Play", &ImageAnimation::Play)
        .method("Pause", &ImageAnimation::Pause)
        .method("Stop", &ImageAnimation::Stop);
}

void ImageAnimation::onFirstFrame() {
    // A sprite target assigned beforehand wins; otherwise the Image on this node is used.
    if (!sprite) sprite = node().get<Image>();
    if (IsOnAwakPlay) Play();
}

void ImageAnimation::Play() {
    // Counted here and not in onFrame, so a list filled later needs another Play. curentIndex is
    // kept, which lets Play continue after Pause.
    TotalCount = int(IsSprite ? List_Sprite.size() : List_Texture.size());
    IsCanPlay = true;
}

void ImageAnimation::Stop(bool isReset) {
    IsCanPlay = false;
    curentIndex = 0;
    if (isReset) showFirstSprite();
}

void ImageAnimation::showFirstSprite() {
    if (!List_Sprite.empty() && sprite) sprite->setSprite(List_Sprite.front());
}

void ImageAnimation::showFrame(int index) {
    if (index < 0) return;
    if (IsSprite) {
        if (sprite && index < int(List_Sprite.size())) sprite->setSprite(List_Sprite[std::size_t(index)]);
    } else if (texture && index < int(List_Texture.size())) {
        texture->setTexture(List_Texture[std::size_t(index)]);
    }
}

void ImageAnimation::onFrame() {
    if (!IsCanPlay) return;
    if (TotalCount <= 0 || FramePerSecond <= 0) {
        logError("ImageAnimation on {} has no frames to play", node().name());
        // Turning play off keeps the error from being logged on each frame.
        IsCanPlay = false;
        return;
    }
    // Shown before the clock is asked, so the first picture appears without waiting for an
    // interval.
    showFrame(curentIndex);
    if (!clock_.step(Time::delta(), 1.0f / float(FramePerSecond))) return;
    if (++curentIndex < TotalCount) return;
    // Counts the passes still to come. With PlayTimes 2 the first pass leaves 1, which reports
    // PlayComplete and goes on; the second leaves 0 and ends the run. A start value of 0 or 1
    // gives one pass.
    if (PlayTimes > 0) --PlayTimes;
    curentIndex = 0;
    // A loop goes round without firing the completion callbacks.
    if (IsLoop) return;
    if (PlayTimes >= 1) {
        PlayComplete();
        onPlayComplete();
        return;
    }
    // Cleared before the callbacks, so a handler that calls Play again is not undone.
    IsCanPlay = false;
    PlayComplete();
    onPlayComplete();
    AllPlayComplete();
    onAllPlayComplete();
    if (isRest) showFirstSprite();
}

// ---- AnimatorImage

std::function<void(Image&, const std::string&)> AnimatorImage::urlLoader;

void AnimatorImage::describe(Type<AnimatorImage>& type) {
    // SetData is overloaded, so the cast picks the address-list version for registration.
    type.field("duration", &AnimatorImage::duration)
        .method("Play", &AnimatorImage::Play)
        .method("Stop", &AnimatorImage::Stop)
        .method("SetData",
                static_cast<void (AnimatorImage::*)(const std::vector<std::string>&, float)>(&AnimatorImage::SetData));
}

Image* AnimatorImage::image() const { return node().get<Image>(); }

void AnimatorImage::SetData(const std::vector<std::string>& _urls, float _duration) {
    // Tells tick which list to read; lists from earlier calls stay but are not looked at.
    source_ = Source::Urls;
    urls = _urls;
    begin(_duration);
}

void AnimatorImage::SetData(const JsonNode& _urls, float _duration) {
    source_ = Source::Json;
    jsonArray.clear();
    // The addresses are copied out as strings, so the JSON node is not needed after this call.
    for (std::size_t i = 0; i < _urls.size(); ++i) jsonArray.push_back(_urls[i].asString());
    begin(_duration);
}

void AnimatorImage::SetData(const std::vector<std::shared_ptr<Sprite>>& _icon, float _duration) {
    source_ = Source::Sprites;
    icons = _icon;
    begin(_duration);
}

void AnimatorImage::begin(float _duration) {
    // 0 means keep the present duration. A negative value is stored and then turned down by
    // startTicks.
    if (_duration != 0) duration = _duration;
    curIndex = 0;
    startTicks();
}

void AnimatorImage::startTicks() {
    // Ends the earlier run first; two routines side by side would both advance curIndex.
    cancelInvokes();
    stopRoutines();
    if (duration <= 0) {
        logError("AnimatorImage on {}: a frame needs a duration above 0", node().name());
        return;
    }
    tick();
    // The object comes in as a parameter, not a capture: the coroutine keeps its parameters, while
    // the lambda itself is gone after this statement. duration is read on each round, so a change
    // counts from the next wait.
    startRoutine([](AnimatorImage* self) -> Routine {
        for (;;) {
            co_await wait::seconds(self->duration);
            self->tick();
        }
    }(this));
}

void AnimatorImage::Play() {
    const bool hasFrames = (source_ == Source::Urls && !urls.empty()) || (source_ == Source::Sprites && !icons.empty());
    if (!hasFrames) return;
    curIndex = 0;
    startTicks();
}

void AnimatorImage::Stop() { stopRoutines(); }

void AnimatorImage::tick() {
    Image* target = image();
    if (!target) return;
    // For 3 pictures the index goes 0, 1, 2, 0.
    const auto advance = [this](std::size_t size) { curIndex = curIndex + 1 >= int(size) ? 0 : curIndex + 1; };
    switch (source_) {
    case Source::Urls:
        // Covers an empty list as well as curIndex, which is public, being set out of range.
        if (curIndex < 0 || curIndex >= int(urls.size())) return;
        // Without a loader nothing is shown, but the index still moves on.
        if (urlLoader) urlLoader(*target, urls[std::size_t(curIndex)]);
        advance(urls.size());
        break;
    case Source::Sprites:
        if (curIndex < 0 || curIndex >= int(icons.size())) return;
        target->setSprite(icons[std::size_t(curIndex)]);
        advance(icons.size());
        break;
    case Source::Json:
        if (curIndex < 0 || curIndex >= int(jsonArray.size())) return;
        if (urlLoader) urlLoader(*target, jsonArray[std::size_t(curIndex)]);
        advance(jsonArray.size());
        break;
    case Source::None: break;
    }
}

void AnimatorImage::onEnabled() {
    // onDisabled stopped the routine, so an address list starts over from its first picture.
    if (source_ == Source::Urls && !urls.empty()) {
        curIndex = 0;
        startTicks();
    }
}

void AnimatorImage::onDisabled() {
    curIndex = 0;
    stopRoutines();
}

void AnimatorImage::onDestroyed() {
    urls.clear();
    icons.clear();
    jsonArray.clear();
}

// ---- ImageRotate

void ImageRotate::describe(Type<ImageRotate>& type) { type.field("rotateSpeed", &ImageRotate::rotateSpeed); }

// Scaled by frame time, so the speed is per second: 50 over a frame of 0.02 s turns by 1.
void ImageRotate::onFrame() { node().transform().rotate({0, 0, rotateSpeed * Time::delta()}); }

} // namespace pellomar
