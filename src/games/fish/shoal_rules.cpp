/*
 * Steps a whole shoal game as plain data: `makeShoal` builds it, `rePlay` resets it and `frame`
 * moves it on. In a played frame the big fish moves first, then the small fish wander or flee by
 * how lately a loud level came, and bites are judged on the new positions. Movement has two
 * layers: steady steps towards a target, and glides that overwrite a coordinate while they run.
 * Fades, bites and glides are stored as times on `shoal.clock`, so opacity and the open mouth are
 * worked out on demand.
 */
#include "games/fish/shoal_rules.h"

#include "platform/base/random.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace pellomar::shoal {

namespace {

// Lands exactly on `to` when a step would reach or pass it, so a swimmer does not swing back and
// forth around its target.
glm::vec2 moveTowards(glm::vec2 from, glm::vec2 to, float step) {
    const glm::vec2 way = to - from;
    const float length = glm::length(way);
    if (length <= step || length == 0) return to;
    return from + way / length * step;
}

float towards(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

/// Applies a glide that has begun; a finished one leaves its end value and stops.
void apply(Glide& glide, float now, float& value) {
    // A glide whose start lies ahead leaves the value alone, which lets `backY` wait while `dartY`
    // still runs.
    if (!glide.active || now < glide.start) return;
    value = glide.at(now);
    if (now >= glide.start + glide.seconds) glide.active = false;
}

Glide glide(float from, float to, float start, float seconds) { return Glide{from, to, start, seconds, true}; }

// The earliest time wins: `flee` calls this again on each frame a fish stays at the conch, and
// that must not put off its fade.
void fadeBy(SmallFish& fish, float when) { fish.goneAt = std::min(fish.goneAt, when); }

void newTarget(Shoal& shoal, SmallFish& fish, Random& random) {
    fish.target = wanderTarget(shoal, fish.direction, random.range(-1.0f, 1.0f));
    fish.facingTo = fish.direction == FishDirection::Right ? -1.0f : 1.0f;
    // The x scale travels 2, from -1 to 1, so a turn of 0.1 s needs a rate of 20 a second.
    fish.turnRate = 2 / kTurnSeconds;
}

void SetFishPos(Shoal& shoal) {
    int a = 0;
    for (SmallFish& fish : shoal.fish) {
        // Only live fish move the count on, so eaten ones leave no gap in the line. The first live
        // fish goes to x -80, y -50 from the conch, the second to x -160, y +50.
        if (fish.status == FishStatus::Live) ++a;
        const glm::vec2 place = shoal.conch + glm::vec2(static_cast<float>(a) * -kLineSpacing,
                                                        a % 2 == 0 ? kLineRise : -kLineRise);
        fish.lineX = glide(fish.position.x, place.x, shoal.clock, kLineUpSeconds);
        fish.lineY = glide(fish.position.y, place.y, shoal.clock, kLineUpSeconds);
    }
}

void wander(Shoal& shoal, float dt, Random& random) {
    for (SmallFish& fish : shoal.fish) {
        fish.lineX.active = fish.lineY.active = false;
        fish.facingTo = fish.direction == FishDirection::Right ? -1.0f : 1.0f;
        fish.turnRate = 2 / kTurnSeconds;
        if (glm::distance(fish.position, fish.target) < kNear) {
            // A fish that has arrived spends this frame picking a target on the opposite edge and
            // swims again on the next.
            fish.direction = fish.direction == FishDirection::Right ? FishDirection::Left : FishDirection::Right;
            newTarget(shoal, fish, random);
        } else {
            fish.position = moveTowards(fish.position, fish.target, dt * shoal.settings.smallFishMoveSpeed);
        }
    }
}

int flee(Shoal& shoal, float dt) {
    int escaped = 0;
    for (SmallFish& fish : shoal.fish) {
        // While a line glide is active it overwrites this step, so the fish takes its place in the
        // line first and swims on from there at double speed.
        fish.position = moveTowards(fish.position, shoal.conch, dt * shoal.settings.smallFishMoveSpeed * 2);
        apply(fish.lineX, shoal.clock, fish.position.x);
        apply(fish.lineY, shoal.clock, fish.position.y);
        fish.facingTo = shoal.settings.escapeVec.x;
        fish.turnRate = 2 / kEscapeTurnSeconds;
        if (glm::distance(fish.position, shoal.conch) >= kNear) continue;
        // Only a fish that swims in alive is saved; one eaten on its way stays eaten, though it drifts in unseen.
        if (fish.status == FishStatus::Live) {
            ++escaped;
            ++shoal.freeCount;
        }
        // A bitten fish that drifts in takes this status too, so the saved count is `freeCount`,
        // not the number of fish with `Freedom`.
        fish.status = FishStatus::Freedom;
        fadeBy(fish, shoal.clock + kFadeSeconds);
    }
    return escaped;
}

int bite(Shoal& shoal) {
    BigFish& big = shoal.bigFish;
    int bitten = 0;
    for (SmallFish& fish : shoal.fish) {
        // Only x is compared, so height does not protect a fish. With the big fish at x 100, a
        // live fish at 119 is bitten and one at 120 is not.
        if (fish.status != FishStatus::Live || fish.position.x >= big.position.x + kBiteReach) continue;
        ++bitten;
        ++shoal.eaten;
        big.lastBite = shoal.clock;
        // When several fish are bitten in one frame, the last in the list decides where the big
        // fish darts.
        big.dartX = glide(big.position.x, fish.position.x, shoal.clock, kDartSeconds);
        big.dartY = glide(big.position.y, fish.position.y, shoal.clock, kDartSeconds);
        big.backY = glide(fish.position.y, 0, shoal.clock + kDartReturnDelay, kDartReturnSeconds);
        fish.status = FishStatus::Death;
        fadeBy(fish, shoal.clock + kDeathFadeDelay + kFadeSeconds);
    }
    return bitten;
}

void moveBigFish(Shoal& shoal, float dt) {
    BigFish& big = shoal.bigFish;
    big.position = moveTowards(big.position, shoal.conch, dt * shoal.settings.bigFishMoveSpeed);
    apply(big.dartX, shoal.clock, big.position.x);
    apply(big.dartY, shoal.clock, big.position.y);
    // Applied after `dartY`, because on the frame where one ends and the other begins both write
    // y, and the way back has to win.
    apply(big.backY, shoal.clock, big.position.y);
}

} // namespace

float Glide::at(float now) const {
    // This test also keeps a glide of no length from reaching the division below.
    if (seconds <= 0 || now >= start + seconds) return to;
    if (now <= start) return from;
    const float t = (now - start) / seconds;
    // Fast at first, then slowing: at half time t * (2 - t) is 0.75, so a glide from 0 to 80
    // already stands at 60.
    return from + (to - from) * (t * (2 - t));
}

FishDirection directionFor(int draw) { return draw % 2 != 0 ? FishDirection::Left : FishDirection::Right; }

glm::vec2 wanderTarget(const Shoal& shoal, FishDirection direction, float heightDraw) {
    return {direction == FishDirection::Right ? shoal.moveAreaX : -shoal.moveAreaX, heightDraw * shoal.moveAreaY};
}

Shoal makeShoal(const std::vector<glm::vec2>& starts, glm::vec2 bigFishStart, glm::vec2 conch, glm::vec2 areaSize,
                Random& random, ShoalSettings settings) {
    Shoal shoal;
    shoal.settings = settings;
    shoal.conch = conch;
    // Targets lie on both sides of the origin, so an area 1000 wide has the fish swim between x
    // -350 and 350.
    shoal.moveAreaX = 0.35f * areaSize.x;
    shoal.moveAreaY = 0.35f * areaSize.y;
    shoal.bigFish.start = shoal.bigFish.position = bigFishStart;
    for (glm::vec2 start : starts) {
        SmallFish fish;
        fish.start = fish.position = start;
        fish.direction = directionFor(random.range(0, 100));
        newTarget(shoal, fish, random);
        // Without this, a fish that starts to the left would be seen turning round on the first
        // frames.
        fish.facing = fish.facingTo;
        shoal.fish.push_back(fish);
    }
    return shoal;
}

// `clock` runs on from game to game, so the times measured on it have to be reset here one by one.
void rePlay(Shoal& shoal, Random& random) {
    shoal.timer = 2;
    shoal.isMove = true;
    shoal.heard = false;
    shoal.gameTime = 0;
    shoal.freeCount = 0;
    shoal.eaten = 0;
    shoal.endCheckAt = -1;
    shoal.ended = false;
    BigFish& big = shoal.bigFish;
    big.position = big.start;
    big.dartX.active = big.dartY.active = big.backY.active = false;
    big.lastBite = -kNever;
    for (SmallFish& fish : shoal.fish) {
        // Only a fish that had a fade set fades in again; restarting `shownAt` for the others
        // would make them blink.
        if (fish.goneAt != kNever) fish.shownAt = shoal.clock;
        fish.goneAt = kNever;
        fish.status = FishStatus::Live;
        fish.position = fish.start;
        fish.lineX.active = fish.lineY.active = false;
        newTarget(shoal, fish, random);
    }
}

ShoalStep frame(Shoal& shoal, float dt, bool playing, float levelDb, Random& random) {
    ShoalStep step;
    shoal.clock += dt;
    for (SmallFish& fish : shoal.fish) fish.facing = towards(fish.facing, fish.facingTo, dt * fish.turnRate);
    if (playing) {
        shoal.gameTime += dt;
        moveBigFish(shoal, dt);
        shoal.timer += dt;
        // Comes after the addition, so a loud frame counts from 0 and the flight lasts until
        // `timeInterval` has passed without sound.
        if (loud(levelDb)) shoal.timer = 0;
        shoal.heard = shoal.timer < shoal.settings.timeInterval;
        if (!shoal.heard) {
            // Arms the next line-up. A sound within the interval only prolongs the flight, while
            // one after a quiet spell forms a new line.
            shoal.isMove = true;
            shoal.settings.bigFishMoveSpeed = ShoalSettings{}.bigFishMoveSpeed;
            wander(shoal, dt, random);
        } else {
            if (shoal.isMove) {
                SetFishPos(shoal);
                shoal.isMove = false;
                step.linedUp = true;
            }
            step.escaped = flee(shoal, dt);
        }
        // Has to follow the movement: a fish that reached the conch on this frame is no longer
        // live and so escapes the bite.
        step.bitten = bite(shoal);
        if (shoal.endCheckAt < 0) shoal.endCheckAt = shoal.clock + kEndCheckSeconds;
    }
    if (shoal.endCheckAt >= 0 && shoal.clock >= shoal.endCheckAt) {
        // Clearing it lets the next played frame set a new check, so the end may be noticed up to
        // about two seconds after the last fish has faded.
        shoal.endCheckAt = -1;
        if (allGone(shoal) && !shoal.ended) {
            shoal.ended = true;
            step.ended = true;
        }
    }
    return step;
}

bool allGone(const Shoal& shoal) {
    return std::all_of(shoal.fish.begin(), shoal.fish.end(),
                       [&](const SmallFish& fish) { return alphaOf(shoal, fish) <= 0; });
}

float alphaOf(const Shoal& shoal, const SmallFish& fish) {
    const float now = shoal.clock;
    if (now >= fish.goneAt) return 0;
    // A fish bitten at 10 s has `goneAt` 10.3: it stays opaque until 10.2 and is half gone at
    // 10.25. With no fade set this is infinite and the clamp gives 1.
    const float fading = (fish.goneAt - now) / kFadeSeconds;
    const float showing = (now - fish.shownAt) / kFadeSeconds;
    return std::clamp(std::min(fading, showing), 0.0f, 1.0f);
}

bool mouthOpen(const Shoal& shoal) {
    const float since = shoal.clock - shoal.bigFish.lastBite;
    // Before the first bite `since` is infinite, so the second test keeps the mouth shut.
    return since >= kMouthOpensAfter && since < kMouthShutsAfter;
}

float savedShare(int freeCount, int fishCount) {
    if (fishCount <= 0) return 0;
    return static_cast<float>(freeCount) / static_cast<float>(fishCount);
}

// Of 10 fish, 8 saved are exactly the share and fail; 9 pass.
bool passed(int freeCount, int fishCount) { return savedShare(freeCount, fishCount) > kPassShare; }

int countWith(const Shoal& shoal, FishStatus status) {
    return static_cast<int>(
        std::count_if(shoal.fish.begin(), shoal.fish.end(), [&](const SmallFish& f) { return f.status == status; }));
}

} // namespace pellomar::shoal
