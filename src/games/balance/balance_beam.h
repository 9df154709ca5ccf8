// The beam referees a round of the balance game: it tilts toward the heavier pan, counts 30 seconds down, grades a
// balanced round, plays the success effects, uses up a chance on a time-out and hands the game's result to the
// loader. Balls write the two pan weights; the loader lays out the rounds and calls `AgainWay` for each new layout.
#pragma once

#include "games/balance/balance_rules.h"
#include "platform/scene/behaviour.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class Image;
class Sprite;
class Text;
class BalanceLoader;

class BalanceBeam : public Behaviour {
public:
    static void describe(Type<BalanceBeam>& type);

    /// Round length: three steps of ten seconds.
    static constexpr int kTens = 3;
    static constexpr int kChances = 3;

    // ---- Pan weights, written by the balls.
    float rightCount = 0;
    float leftCount = 0;

    // ---- Motion and count-down, read by the balls.
    bool res = false;
    bool isRoat = true;
    float showtime = 0;
    int showtime2 = kTens;
    bool isAddTime = false;

    // ---- Game values, reset by the loader on new data.
    int ALlscore = 0;
    int AllGameNum = 0;
    int passGameNum = 0;
    bool isNormalPassGame = true;
    bool isGetChance = false;
    int Allchance = kChances;

    // ---- Set by the template.
    Ref<BalanceLoader> balanceLoadDash;
    Ref<Image> resultimage;
    Ref<Image> effectImage;
    Ref<Image> Star4;
    Ref<Image> Star5;
    Ref<Node> fireWord;
    Ref<Node> FirePrefab;
    Ref<Text> gameTime;
    Ref<Text> scorenumber;
    Ref<Node> point1, point2;
    Ref<Node> obj, obj2, obj3, obj4;
    Ref<Image> rightDrop;
    Ref<Node> AllSprites;
    Ref<AudioClip> successClip, wrongClip, oneChaceClip, twoChaceClip;
    float timer = 1.5f;

    /// Resets the beam for a round laid out again.
    void AgainWay();
    void CloseAllBllClick();
    void OpenAllBallClick();
    /// Back to the state of a new beam: a new game starts.
    void resetGame();

    /// The current round can still be passed.
    bool roundOpen() const { return doblabce; }
    /// A ball has just been seated on the right pan: one that tips it past the left is a wrong try.
    void ballSeatedRight();
    /// How the run went so far: the rounds balanced straight and the wrong tries.
    BalanceTries tries() const;

    void SetActiveBtn();
    void DelateTest();

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void countDown(float dt);
    void decideTilt();
    void turn(float dt);
    void passRound();
    void AddScore();
    void CallBackSerive();
    void GetChancePlay();
    void levelOut();
    void showGrade(int tens);
    void spawnFireworks();
    void hideResult();
    Routine PlayChanceClip();
    /// Hands the result over 2 s from now, once a run.
    void report(int status, int passCount, int allCount);
    Routine DelteCallBack(int state, int allScore, int level, int passcount, int allCount);
    void postGameResult(int status, int scoesNum, int level, int passCut, int allCut);
    void rotateAbout(Node& target, Node* pivot, float degrees);
    void setRightDropOpen(bool open);
    Sprite* effectSprite(const std::string& name) const;
    void toast(const std::string& text);
    void play(AudioClip* clip);

    Ref<AudioSource> sources;
    float targe = 10;
    bool targeLeft = true, targeRight = true;
    float time = 0;
    int score = 0;
    float currentscore = 0;
    bool blabce = true;
    bool doblabce = true;
    int rate = 0;
    bool doLeft = true;
    bool isnull = true;
    bool reported = false;
    // Per round index (the loader's `customs`): whether it was balanced without a wrong try.
    std::map<int, bool> straight_;
    bool roundSlipped_ = false;
    int tooHeavy_ = 0;
    int timeOuts_ = 0;
};

/// Moves a firework: up along its own direction for a second, then slowly down; removes its effect after 5 s.
class BalancefireWorkMove : public Behaviour {
public:
    static void describe(Type<BalancefireWorkMove>& type);
    float time = 0;
    float tempNum2 = 1;
    float tempNum3 = 4;

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

} // namespace pellomar
