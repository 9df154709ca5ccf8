// Three small harness scripts beside the button-column harnesses: one that plays the bounce game by itself and can
// hand the small-crocodile game a homework record (`TestSi`), one that starts the rescue-bird layer on its own test
// score (`SceneTest`), and one that loads the balance game by hand and dresses its background from an atlas
// (`Test002`).
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class BounceGame;
class GWait_RescueBirdGameLayer;
class Text;
namespace UI00 {
class SpriteAtlasUtil;
}

/// The two homework records `TestSi` hands over, in the framework's material form: `bounce` for the bounce game
/// (type 111 in the group, for the ukulele), `crocodile` for type 86, each on the stored score named; the guide
/// sound is served below `contentBase`.
struct TestSiRecords {
    std::string bounce, crocodile;
};
TestSiRecords testSiRecords(const std::string& bounceScore, const std::string& crocodileScore,
                            const std::string& contentBase);

class TestSi final : public Behaviour {
public:
    static void describe(Type<TestSi>& type);
    static constexpr int kCrocodileType = 86;
    static constexpr const char* kBounceScore = "games/bounce/guard_home.qvt";
    static constexpr const char* kCrocodileScore = "devscenes/harness/frere_jacques.qvt";

    Ref<BounceGame> bounceGame;
    Ref<Node> playCtrlObj;
    /// The small-crocodile record and the bounce record.
    std::string jsonNode, jsonNode1;
    Ref<Text> said;

    TestSi();
    void TestSmallCrocodile();
    void backScene();

protected:
    void onFirstFrame() override;

private:
    void TestBounceGame();
};

class SceneTest final : public Behaviour {
public:
    static void describe(Type<SceneTest>& type);
    Ref<GWait_RescueBirdGameLayer> rescueBirdGameLayer;
    /// Where the layer is placed when the scene names none: the game's own template is laid there.
    Ref<Node> stage;
    void backScene();

protected:
    void onCreated() override;
    void onFirstFrame() override;
};

class Test002 final : public Behaviour {
public:
    static void describe(Type<Test002>& type);
    static constexpr int kGameType = 4;
    static constexpr const char* kPrefab = "GAnswer_BalanceGame/Prefabs/GAnswer_BalanceGame";
    static constexpr const char* kAtlas = "GAnswer_BalanceGame/Sprites/Sprites_BalanceGame";
    static constexpr const char* kBackground = "background2";

    UI00::SpriteAtlasUtil* spriteAtlas = nullptr;
    Ref<Node> gameParent;
    Ref<Text> said;
    void backScene();

protected:
    void onFirstFrame() override;

private:
    void test_InitGame();
    void tell(const std::string& line);
    int gameType_ = 0;
};

} // namespace pellomar
