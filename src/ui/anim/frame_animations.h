// Frame players for UI images that need no animator: sprite lists at a frame rate, texture lists, pictures from
// addresses, and a steady spin.
#pragma once

#include "platform/base/callback.h"
#include "platform/base/event.h"
#include "platform/scene/behaviour.h"
#include "ui/anim/frame_clock.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class RawImage;
class Sprite;
class Texture;
class JsonNode;

/// The games' general frame player: forwards or backwards, once or looping.
class SpriteAnimation : public Behaviour {
public:
    static void describe(Type<SpriteAnimation>& type);

    int frameRate = 15;
    bool isLoop = false;
    bool isSnap = false;

    void Init(std::vector<std::shared_ptr<Sprite>> spriteCntr);
    void Play();
    void PlayReverse();
    void Pause();
    void Resume();
    void Stop();
    bool isPlaying() const { return m_isPlaying; }
    int currentIndex() const { return m_curIndex; }

protected:
    void onFrame() override;

private:
    /// Playing starts only with frames to play.
    void setPlaying(bool playing);
    void show(int index);

    bool m_isPlaying = false;
    bool m_isFoward = true;
    int m_curIndex = 0;
    int m_frameCount = 0;
    float m_interval = 1.0f / 15;
    FrameClock clock_{.strict = true};
    std::vector<std::shared_ptr<Sprite>> m_spriteCntr;
};

/// A minimal looping player that also sizes the image to each picture.
class SpriteAnim : public Behaviour {
public:
    static void describe(Type<SpriteAnim>& type);
    std::vector<std::shared_ptr<Sprite>> sprites;
    int speed = 0;
    bool play = true;
    int currIndex = -1;

protected:
    void onCreated() override;
    void onFrame() override;

private:
    FrameClock clock_;
    Image* image() const;
};

/// Sprites on an image or textures on a raw image, a number of times or in a loop, with completion callbacks.
class ImageAnimation : public Behaviour {
public:
    static void describe(Type<ImageAnimation>& type);

    std::vector<std::shared_ptr<Sprite>> List_Sprite;
    std::vector<std::shared_ptr<Texture>> List_Texture;
    bool IsSprite = true;
    int FramePerSecond = 5;
    Ref<Image> sprite;
    Ref<RawImage> texture;
    int PlayTimes = 0;
    int curentIndex = 0;
    bool IsCanPlay = false;
    bool IsLoop = false;
    bool IsOnAwakPlay = false;
    bool isRest = false;
    Callback<void()> PlayComplete;
    Callback<void()> AllPlayComplete;
    /// The same ends for templates and scripts.
    Event<> onPlayComplete, onAllPlayComplete;

    void Play();
    void Pause() { IsCanPlay = false; }
    void Stop(bool isReset = true);
    bool Loop() const { return IsLoop; }
    void Loop(bool loop) { IsLoop = loop; }

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    void showFrame(int index);
    void showFirstSprite();
    int TotalCount = 0;
    FrameClock clock_;
};

/// Cycles an image through pictures given as addresses (a list or a JSON array) or as sprites.
class AnimatorImage : public Behaviour {
public:
    static void describe(Type<AnimatorImage>& type);
    /// Shows a picture from an address on an image; the app wires the image loader here.
    static std::function<void(Image& image, const std::string& url)> urlLoader;

    float duration = 0.1f;
    int curIndex = 0;

    void SetData(const std::vector<std::string>& _urls, float _duration = 0);
    void SetData(const JsonNode& _urls, float _duration = 0);
    void SetData(const std::vector<std::shared_ptr<Sprite>>& _icon, float _duration = 0);
    void Play();
    void Stop();

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    enum class Source { None, Urls, Json, Sprites };
    void begin(float _duration);
    void startTicks();
    void tick();
    Image* image() const;

    Source source_ = Source::None;
    std::vector<std::string> urls;
    std::vector<std::string> jsonArray;
    std::vector<std::shared_ptr<Sprite>> icons;
};

/// Spins its node about its own z axis.
class ImageRotate : public Behaviour {
public:
    static void describe(Type<ImageRotate>& type);
    float rotateSpeed = 50;

protected:
    void onFrame() override;
};

} // namespace pellomar
