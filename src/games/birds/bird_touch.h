// The bird layer's touch components. `BGTouch` (and `BGTouch_new` for the newer layer) is the gun's bullet grid:
// when a monster waits at the gun the child taps the bullet of its note's number. `TouchBird` lets the child tap a
// bird of a singing group to hear its note. Both report to their layer through its public fields, which the layer
// reads every frame.
#pragma once

#include "engines/score/render_tree.h"
#include "games/birds/bird_looks.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar {

class BirdGameLayer;
class BGSpriteSet;
class Image;
template <class T>
class Type;

class BGTouch : public Behaviour, public PointerDownHandler {
public:
    static void describe(Type<BGTouch>& type);

    Ref<BirdGameLayer> birdGameLayer;
    BGSpriteSet* spriteSet = nullptr;
    Ref<Image> tipIma;
    BeatRender beatRender;
    int noteNumberd = 1;
    int pitch = 0;
    float spaceHeight = 0;
    std::map<int, std::string> voiceDic;
    std::vector<std::string> audioBGPathList;
    int correctNum = 0;
    int curCorrectNum = 0;
    int attackNum = 0;
    bool isTouch = false;
    bool isHit = false;
    Ref<Node> touchObj;
    Ref<Node> curTouchObj;

    void onPointerDown(PointerEvent& e) override;
    /// Judges a tap on the bullet of that name ("Bullet3").
    void tapBullet(const std::string& hitName);

protected:
    void onFirstFrame() override;
    void findLayer();
};

class BGTouch_new final : public BGTouch {
public:
    static void describe(Type<BGTouch_new>&) {}
};

class TouchBird : public Behaviour, public PointerDownHandler {
public:
    static void describe(Type<TouchBird>& type);

    std::string gameType;
    std::vector<std::string> audioFreList;
    int audioIndex = 0;
    int birdNums = 0;
    bool isFirst = true;
    int curFirstBeatIndex = 0;
    int downBirdIndex = -1;
    Ref<BirdGameLayer> layer;

    void onPointerDown(PointerEvent& e) override;
    void HandleOnMp3PlayEnd();
    void StartTune();
};

} // namespace pellomar
