// Light the key groups (type 76): three octaves of the keyboard (C4 to B6) shown grey. In versions 0 and 1 the
// child lights the three groups of two black keys, then the three groups of three; in version 2 the three C keys.
// Each right key scores and lights its group or key, a wrong one says "uh-oh", and when the child hesitates the
// mascot flies above the next target and gives a hint. When all are lit a light sweeps over the screen and the run
// reports its score.
#pragma once

#include "games/piano/piano_quiz.h"
#include "platform/anim/tween.h"

#include <vector>

namespace pellomar {

class AudioClip;
class Image;
class KeyboardManager;
class RectTransform;

/// The target a pressed pitch answers: its group (1 C–E, 2 F–B, 0 below the first C) and which of the six markers
/// over C4..B6 stands for it (group C–E of octave 4 first). Pitches outside C4..B6 give a marker outside 0..5.
struct LightenTarget {
    int group = 0;
    int marker = -1;
};
LightenTarget lightenTargetOf(int pitch);

class LightenPianoKey final : public PianoQuizGame {
public:
    static void describe(Type<LightenPianoKey>& type);
    static constexpr int kGameType = 76;
    static constexpr int kStartWhite = 23; // C4
    static constexpr int kShownWhites = 21;
    static constexpr int kTargetsPerPhase = 3;
    static constexpr float kLightSeconds = 1.5f;
    static constexpr float kFlySeconds = 0.5f;
    /// How far above a marker the mascot hovers (its feet just over the marker, its raised wings clear of the back
    /// button over the first one), and how far left of it in version 2.
    static constexpr float kHoverUp = 110, kHoverLeft = 30;

    LightenPianoKey();
    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    /// The hint check: an opening hint when one is due, else the game ends or the mascot points.
    void LoloWarn();
    void onKeys(std::vector<int> pitches);

    float waitTimeWarn = 5;
    Ref<AudioClip> _clipTwoKeysWarnAll, _clipTwoKeysWarn, _clipThreeKeysWarnAll, _clipThreeKeysWarn,
        _clipDoKeysWarnAll, _clipDoKeysWarn;

    int rightKeys() const { return _curClickKeyCount; }
    std::size_t openTargets() const { return _keys.size(); }

protected:
    void onCreated() override;
    void stopQuiz() override;

private:
    bool open(int marker) const;
    void answered(int marker);
    void scheduleWarn(float seconds);
    void giveOpeningHint(const Ref<AudioClip>& clip, int phase);
    void point();
    void finish();
    void setPointing(bool pointing);
    void flyTo(Node* marker, float left, const Ref<AudioClip>& then);
    void resetLight();

    int curVersion = 0;
    int _curClickKeyCount = 0;
    int _curJudgeKey = 0;
    bool isWarnAll = false;
    bool finishing = false;
    std::vector<Ref<Node>> _keys;
    std::vector<Ref<Node>> _keysArr;
    Tween _keyTweener;
    Ref<RectTransform> _lolo;
    Ref<Image> _imageLight;
    Ref<KeyboardManager> _keyboardManager;
    glm::vec2 loloRest{0};
};

} // namespace pellomar
