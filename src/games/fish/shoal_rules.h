// The rules of the eat-fish game as plain data and functions. A big fish swims steadily towards a conch and bites
// every live small fish it passes. While the child is quiet the small fish wander; as soon as a sound is heard they
// line up in front of the conch and swim into it, where they are safe. The game ends once every small fish is gone
// (eaten or escaped), and is passed when more than 80 % of the shoal swam into the conch alive: a sound that only
// sets the shoal off, with the child quiet again before it is in, saves no fish the big fish then reaches.
//
//   Shoal shoal = makeShoal(starts, bigFishStart, conch, area, random);
//   ShoalStep step = frame(shoal, dt, playing, levelDb, random); // every frame, paused too
//   if (step.ended) report(passed(shoal.freeCount, int(shoal.fish.size())));
//
// Everything the screen shows is read off the shoal: positions, facings, how opaque each fish is, whether the big
// fish's mouth is open. The rules own time (`clock`), so the screen needs no tweens of its own and a test can step a
// whole game.
#pragma once

#include <glm/vec2.hpp>

#include <limits>
#include <vector>

namespace pellomar {
class Random;
}

namespace pellomar::shoal {

enum class FishDirection { Right = 1, Left = -1 };
enum class FishStatus { Live = 0, Death = 1, Freedom = 2 };

/// What a template may set; the rest are the game's fixed measures below.
struct ShoalSettings {
    float bigFishMoveSpeed = 35;
    /// Wandering speed; a fish swimming to the conch goes twice as fast.
    float smallFishMoveSpeed = 30;
    /// Sound keeps its effect this long after the last loud level.
    float timeInterval = 1;
    /// The scale of a fish swimming to the conch.
    glm::vec2 escapeVec{-1, 1};
};

/// A level above this is sound.
inline constexpr float kLoudDb = -20;
/// The level a new game starts from: silence.
inline constexpr float kSilentDb = -120;
/// A fish this close to its target (or to the conch) has reached it.
inline constexpr float kNear = 10;
/// A live fish left of the big fish's x plus this is bitten.
inline constexpr float kBiteReach = 20;
/// The line in front of the conch: each fish this much further left, above and below in turn.
inline constexpr float kLineSpacing = 80;
inline constexpr float kLineRise = 50;
inline constexpr float kLineUpSeconds = 0.5f;
/// Turning to face the other way.
inline constexpr float kTurnSeconds = 0.1f;
inline constexpr float kEscapeTurnSeconds = 0.2f;
inline constexpr float kFadeSeconds = 0.1f;
/// A bitten fish fades this long after the bite.
inline constexpr float kDeathFadeDelay = 0.2f;
/// The big fish's dart to a fish, and its way back to its line.
inline constexpr float kDartSeconds = 0.2f;
inline constexpr float kDartReturnDelay = 0.2f;
inline constexpr float kDartReturnSeconds = 0.2f;
/// The mouth opens this long after a bite and shuts at the second time.
inline constexpr float kMouthOpensAfter = 0.1f;
inline constexpr float kMouthShutsAfter = 0.3f;
/// How often the game looks whether every fish is gone.
inline constexpr float kEndCheckSeconds = 2;
/// The share of the shoal that must be saved, exclusive.
inline constexpr float kPassShare = 0.8f;

inline constexpr float kNever = std::numeric_limits<float>::infinity();

/// One axis moving from one value to another over a time, eased out (the tweens' default).
struct Glide {
    float from = 0, to = 0, start = 0, seconds = 0;
    bool active = false;
    /// The value at `now`; finished glides stay at `to`.
    float at(float now) const;
    bool running(float now) const { return active && now < start + seconds; }
};

struct SmallFish {
    glm::vec2 start{0, 0};
    glm::vec2 position{0, 0};
    glm::vec2 target{0, 0};
    FishDirection direction = FishDirection::Right;
    FishStatus status = FishStatus::Live;
    /// The x scale shown (−1 faces right, 1 left) and the one it turns to.
    float facing = -1;
    float facingTo = -1;
    float turnRate = 2 / kTurnSeconds;
    /// When its picture began to show again, and when it is (or will be) fully transparent.
    float shownAt = -kNever;
    float goneAt = kNever;
    /// The glide to its place in the line.
    Glide lineX, lineY;
};

struct BigFish {
    glm::vec2 start{0, 0};
    glm::vec2 position{0, 0};
    /// The dart to a bitten fish, and after it the way back to y 0.
    Glide dartX, dartY, backY;
    float lastBite = -kNever;
};

struct Shoal {
    ShoalSettings settings;
    std::vector<SmallFish> fish;
    BigFish bigFish;
    glm::vec2 conch{0, 0};
    /// Half the wandering area's width and height.
    float moveAreaX = 0, moveAreaY = 0;

    // A game's state.
    float clock = 0;    // every frame, paused or not
    float gameTime = 0; // played
    float timer = 2;    // since the last loud level
    /// The next sound lines the shoal up. A new game starts so, as after a quiet spell.
    bool isMove = true;
    bool heard = false;
    /// The fish that reached the conch alive: the saved count.
    int freeCount = 0;
    /// The fish the big fish bit.
    int eaten = 0;
    /// When the next look at the end is due; none pending below 0.
    float endCheckAt = -1;
    bool ended = false;
};

/// What one frame did, for sounds and logs.
struct ShoalStep {
    bool linedUp = false;
    int bitten = 0;
    int escaped = 0;
    /// The game ended on this frame (once a game).
    bool ended = false;
};

/// A fish's direction from a draw of 0..99: odd goes left, even right.
FishDirection directionFor(int draw);
/// A wandering target: the area's edge in the fish's direction, at a height of `heightDraw` (−1..1) of the area.
glm::vec2 wanderTarget(const Shoal& shoal, FishDirection direction, float heightDraw);

/// The shoal of a scene: the fish at their start positions with drawn directions and targets.
Shoal makeShoal(const std::vector<glm::vec2>& starts, glm::vec2 bigFishStart, glm::vec2 conch, glm::vec2 areaSize,
                Random& random, ShoalSettings settings = {});
/// A new game on the same scene: every fish back, live and showing, new targets, the big fish at its start, silence,
/// and no end check pending.
void rePlay(Shoal& shoal, Random& random);

/// Whether a level counts as sound.
inline bool loud(float levelDb) { return levelDb > kLoudDb; }
/// One frame of `dt` seconds. Time passes paused too: fades and darts go on, and a due end check is made. While
/// `playing`, the fish swim at the level heard last, and an end check is due two seconds on when none is pending.
ShoalStep frame(Shoal& shoal, float dt, bool playing, float levelDb, Random& random);

/// Every fish is transparent now (true for an empty shoal).
bool allGone(const Shoal& shoal);
/// How opaque a fish's picture is now.
float alphaOf(const Shoal& shoal, const SmallFish& fish);
/// The big fish's mouth is open (the second picture shows).
bool mouthOpen(const Shoal& shoal);
/// Saved over the shoal, 0 for no fish.
float savedShare(int freeCount, int fishCount);
/// More than 80 % saved.
bool passed(int freeCount, int fishCount);
int countWith(const Shoal& shoal, FishStatus status);

} // namespace pellomar::shoal
