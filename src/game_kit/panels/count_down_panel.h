// The count-down the games show before play: a big 3, 2, 1 and a last picture, one a second with a sound, then the
// end callback; or a clock of hours, minutes and seconds left.
//
//   auto* countDown = CountDownPanel::Create(node(), {3, 1, bind(this, &Game::startPlay)});
//   countDown->Play(0);
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class Image;
class Sprite;
class AudioClip;
class AudioSource;

class CountDownPanel : public Behaviour {
public:
    /// Where the template lies.
    static constexpr const char* kTemplate = "game_kit/count_down_panel.lua";
    /// The highest number the pictures and sounds cover.
    static constexpr int kHighest = 3;

    struct Parameter {
        int _allTime = kHighest;
        /// 0 the clock; anything else the numbers.
        int countDownType = 1;
        Callback<void()> _endCallBack;
    };

    static void describe(Type<CountDownPanel>& type);

    /// A hidden panel under `parent`, ready to `Play`; null when the template cannot be made.
    static CountDownPanel* Create(Node& parent, Parameter parameter);

    void Init(Parameter parameter);
    /// Starts the count; `cd` is the clock's time in milliseconds (the numbers ignore it).
    void Play(int cd);
    /// Moves the number's badge to `at` from the screen's middle, for a game whose middle holds what the child must
    /// see while the count plays (the title of what is to be played); `scale` shrinks it where the room is small.
    void placeNumber(glm::vec2 at, float scale = 1);
    void Stop();
    void Reset();
    bool isRuning() const { return bStart; }
    void SetOnEndCallback(Callback<void()> cbk);
    void SetCenterCountDownActive(bool isVisible);
    void SetCenterCountDownPosition(float x, float y);
    /// Shows a number with its sound and bounce, without changing the count.
    void ShowNumberSprite(int index);
    void setTitle(const std::string& title);
    int getLeftTime() const { return curCountDown; }
    void Hidden();
    static std::string getTimeStr(int t);

    Ref<Text> titleText;
    Ref<Text> countDownText;
    int countDown = 0;
    int curCountDown = 0;
    bool bStart = false;
    Parameter _parameter;
    int allTime = kHighest;
    Ref<Node> timerBG;
    Ref<Text> timerText;
    Ref<Image> numberImg;
    float currentTime = 0;
    Ref<AudioSource> _audioSource;
    std::vector<Ref<Sprite>> numberSpriteArr;
    std::vector<Ref<AudioClip>> audioclipArr;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void setCenter(bool visible);
    void endNumbers();
};

} // namespace pellomar
