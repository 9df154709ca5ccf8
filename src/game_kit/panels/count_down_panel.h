// The count-down the games show before play: a big 3, 2, 1 and a last picture, one a second with a sound, then the
// end callback; or a clock of hours, minutes and seconds left.
//
//   auto* countDown = CountDownPanel::Create(node(), {3, 1, bind(this, &Game::startPlay)});
//   countDown->Play(0);
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <utility>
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
    /// Where the template lies, and the name of the panel's node under its parent.
    static constexpr const char* kTemplate = "game_kit/count_down_panel.lua";
    static constexpr const char* kCopyName = "CountDownPanel(Clone)";
    /// The highest number the pictures and sounds cover.
    static constexpr int kHighest = 3;

    struct Parameter {
        int _allTime = kHighest;
        /// 0 the clock; anything else the numbers.
        int countDownType = 1;
        Callback<void()> _endCallBack;
    };

    static void describe(Type<CountDownPanel>& type);

    /// A hidden panel under `parent`, ready to `Play`. Its template is copied in when it first shows something (a
    /// count played, a number shown, its badge made visible or moved); a template that cannot be made leaves it empty.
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
    void build();
    /// Finds the badge, its number and its picture, and shows the clock's parts only for the clock.
    void takeParts();
    void applyPlace();
    void setCenter(bool visible);
    void endNumbers();

    // Made by `Create`, and its template not copied in yet.
    bool awaitsTemplate_ = false;
    std::optional<std::string> title_;
    std::optional<std::pair<glm::vec2, float>> numberPlace_;
};

} // namespace pellomar
