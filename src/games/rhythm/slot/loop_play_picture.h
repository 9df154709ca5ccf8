// The spinning picture strip of the slot machines: pictures stacked upward, scrolled down without end, the lowest
// one moved to the top each time it has left the window.
#pragma once

#include "platform/scene/behaviour.h"

#include <memory>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Sprite;

/// Where the strip is after a step, as plain numbers: how far it has scrolled and which slot the next recycled
/// picture goes to.
struct ReelState {
    float displacement = 0;
    float totalDisplacement = 0;
    int positionIndex = 0;
};
/// One physics step of `distance`: true when the lowest picture is recycled in it (at most one a step), once the
/// strip has moved a picture's height since the last recycling; `positionIndex` is then the slot it goes to.
bool stepReel(ReelState& state, float distance, float pictureHeight);

class LoopPlayPicture : public Behaviour {
public:
    static void describe(Type<LoopPlayPicture>& type);
    /// Every picture is this high.
    static constexpr float kPictureHeight = 160;

    bool isPlaying = false;
    Ref<Node> imgParent;
    float space = 0;
    float speed = 1000;
    std::vector<std::shared_ptr<Sprite>> spriteList;

    /// Starts the strip from its start layout.
    void Play();
    /// Stops, puts the pictures back at their start layout and hides them.
    void Pause();
    /// The start layout alone.
    void Resume();
    const ReelState& state() const { return state_; }

protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;

private:
    void InitSprite();
    void setY(Node& picture, float y);
    ReelState state_;
    float curDis = 0;
};

} // namespace pellomar
