// Small feedback pieces of many games: a speaker whose sound bars light up in turn while a voice plays, and the
// one-time hit effect of a beat (a star that grows and fades, a flash, an animation), and the two short voices that
// tell a child who cannot read whether a move was right.
#pragma once

#include "platform/scene/behaviour.h"

#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Animator;

/// The cheer of a right answer, drop or catch ("oh yeah").
void playRightSound();
/// The soft "uh oh" of a wrong one, or of a beat let pass.
void playWrongSound();

/// A speaker icon: while playing, bar 1..n appear one a step, then all go dark for a step.
class PlayBtnVoice : public Behaviour {
public:
    static void describe(Type<PlayBtnVoice>& type);

    void Play();
    /// Back to the resting look: every bar shown.
    void Stop();
    void ResetImageState(bool state);
    bool playing() const { return isCanPlay; }

    /// The node whose direct children are the bars.
    Ref<Node> voiceImageParent;
    float intervalTime = 0.3f;

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    std::vector<Ref<Node>> List_voiceImage;
    bool isCanPlay = false;
    int currenIndex = 0;
    float timer = 0;
};

/// The hit effect of a beat object; the template binds `PlayAni` to its own event.
class PlayEffect : public Behaviour {
public:
    static void describe(Type<PlayEffect>& type);

    /// Plays once: a second call does nothing.
    void PlayAni();

    Ref<Node> currentBeatObj;
    Ref<Node> starObj;
    Ref<Image> starIma;
    Ref<Image> effectIma;
    Ref<Animator> effectAni;
    bool isFirst = true;
};

} // namespace pellomar
