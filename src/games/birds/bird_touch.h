// The bird layer's touch components. `BGTouch` (and `BGTouch_new` for the newer layer) is the gun's bullet grid:
// when a monster waits at the gun the child taps the bullet of its note's number. `TouchBird` lets the child tap a
// bird of a singing group to hear its note. Both report to their layer through its public fields, which the layer
// reads every frame.
#pragma once

#include "engines/score/render_tree.h"
#include "games/birds/bird_looks.h"
#include "platform/base/color.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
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
    /// Sounds loaded from local files, in order.
    std::vector<std::shared_ptr<AudioClip>> clipList;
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

/// The put-bird drag: the child drags the second bird of a pair (and its sharp or flat) onto the line or space of
/// its note. The line or space under the finger lights up; a drop within 10 units of the note's height snaps, scores
/// and, once the note is whole, asks the layer for the next pair after three seconds.
class Image;

class PutBirdGameTouch : public Behaviour,
                         public PointerDownHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
public:
    static void describe(Type<PutBirdGameTouch>& type);
    /// A line or space highlight back to plain white.
    static void HideString(Image& img);

    Ref<Node> touchBirdTran;
    glm::vec3 originalPos{0};
    int dragBirdIndex = 0;
    float x = 0, y = 0;
    BGSpriteSet* spriteSet = nullptr;
    bool isCreatePutBird = false;
    /// The highlight of the line or space: a right drop, a wrong one, and while the bird is dragged.
    Color correctColor{0, 0.827451f, 0.41960785f, 1};
    Color errorColor{0.93333334f, 0.2784314f, 0.2784314f, 1};
    Color moveingColoc{0.22745098f, 0.03529412f, 1, 1};
    bool isCorrect = false;
    bool isHideSpace = false;
    int errorNum = 0;
    int correctNum = 0;
    /// Notes placed right with no wrong drop before them, since the layer's last reset: what the stars count.
    int firstTryNum = 0;
    /// Drops judged wrong since the layer's last reset: what a won card names.
    int wrongDrops = 0;
    int score = 0;
    int pastScoreNum = 0;
    int isTimer = 0;
    int totalTime = 3;
    float currentTime = 0;
    Ref<Image> tipImg, lightImg, tipString, tipStringImg, tipAddString;
    std::vector<Ref<Node>> fireImgArr;
    Ref<Node> fingerObj;
    glm::vec2 offset{0};
    bool isMoveing = false;
    float standardValue = 10;
    std::string soundEffectPath;
    Ref<BirdGameLayer> layer;

    void onPointerDown(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void ShowResultTip();
    void SetCheckStringPos(Image& img, float posY);
    void HideSpace(Image* img);
    void ShowTip();

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    bool localPoint(const PointerEvent& e, glm::vec2& out) const;
    Routine PlayFire();
};

} // namespace pellomar
