// Panel open and close animations (a pop of the panel's child "view", optionally from and back into its button),
// alpha fades of images, and a looping emoticon player.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <vector>

namespace pellomar {

class Image;
class Sprite;

class UIMainExtend {
public:
    static constexpr std::string_view tag = "UIMainExtend";
    static constexpr int kAnimatingLayer = 12;
    static constexpr int kUiLayer = 5;
    static constexpr float kOffscreenLeftX = -1700;

    /// Handed back by open and close; its end action runs once when the animation has finished.
    struct CEvent {
        Callback<void()> onEndEvent;
    };
    using EventHandle = std::shared_ptr<CEvent>;

    static EventHandle AnimtionOpenView(Node* uiRoot, Node* openButton = nullptr, float animtionTime = 0.4f);
    static EventHandle AnimtionCloseView(Node* uiRoot, Node* openButton = nullptr, float animtionTime = 0.4f);
    /// Fades the image's alpha to `endValue` over `duration` seconds of game time (at once for 0 or less).
    static Image* FDoFado(Image* target, float endValue, float duration);
    static Image* SetAutoKill(Image* target) { return target; }

    /// Shows the sprites one after another on the image, each with a small pop, until stopped.
    class CLoopPlayEmoticon : public Behaviour {
    public:
        Callback<void(int)> onEndEvent;
        Routine _Play(Ref<Image> emoticon, std::vector<std::shared_ptr<Sprite>> sprites, int index, float scale);
        void Stop();
    };
    static CLoopPlayEmoticon* Play(Image& emoticon, std::vector<std::shared_ptr<Sprite>> emoticonSpriteArr,
                                   float scale);
};

} // namespace pellomar
