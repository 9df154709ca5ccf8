// The chord hand's figures: what one placement of the hand costs (the rules that turn a fingering into fingertip
// targets, joint bends and the wrist's place and turns), on a neck of evenly spaced frets without a scene, for the
// C chord, the F barre and a ukulele chord in turn; and the CPU a frame of the fingering screen costs before its
// picture is drawn, the hand moving from chord to chord.
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "practice/fingering/fingering_scene.h"
#include "practice/fingering/hand_placement.h"
#include "practice/fingering/left_hand_gesture_mgr.h"
#include "support/layer_world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

class EvenNeck final : public HandPlacement {
public:
    explicit EvenNeck(GuitaType type) {
        guitaType = type;
        tables = rigTables(type);
    }

protected:
    glm::vec3 gridPoint(int fret, int string) override { return {std::clamp(fret, -1, 17) * 0.03f, string * 0.01f, 0}; }
    bool hasGrid() override { return true; }
    glm::vec3 midJointEuler(int) override { return {0, 0, 0}; }
    bool appIsGuitar() const override { return guitaType == GuitaType::Guita; }
    void HideTheCursorIcon() override {}
    void CreateTheIcon() override {}
    void StartMoveArtifice() override {}
    void startPizzicato(int) override {}
    void startPaddle(int) override {}
};

FingeringGrid grid(std::vector<int> frets, std::vector<int> fingers) {
    FingeringGrid g;
    for (std::size_t i = 0; i < frets.size(); ++i) g.push_back({frets[i], fingers[i]});
    return g;
}

void BM_HandPlacement(benchmark::State& state) {
    EvenNeck guitar(GuitaType::Guita);
    EvenNeck ukulele(GuitaType::Ukulele);
    const FingeringGrid c = grid({-1, 3, 2, 0, 1, 0}, {-1, 3, 2, 0, 1, 0});
    const FingeringGrid f = grid({1, 3, 3, 2, 1, 1}, {1, 3, 4, 2, 1, 1});
    const FingeringGrid a = grid({2, 1, 0, 0}, {2, 1, 0, 0});
    int turn = 0;
    for (auto _ : state) {
        switch (turn++ % 3) {
        case 0: benchmark::DoNotOptimize(guitar.SetHandPosition(c, 0)); break;
        case 1: benchmark::DoNotOptimize(guitar.SetHandPosition(f, 0)); break;
        default: benchmark::DoNotOptimize(ukulele.SetHandPosition(a, 0)); break;
        }
    }
}
BENCHMARK(BM_HandPlacement)->Unit(benchmark::kMicrosecond);

// The fingering screen as the app opens it: the screen and, beside it, the world of the neck, the hand and the camera
// that draws its picture. Every frame is timed; every half second the child picks the next chord (C, G, the F barre)
// and the hand moves into it, so the frames timed are mostly of a moving hand.
void BM_HandViewFrame(benchmark::State& state) {
    testing::LayerWorld<testing::Layer::App> world{PELLOMAR_BINARY_DIR};
    Scene& scene = world.scene();
    TemplateLibrary::global().get(FingeringScene::kTemplate).fillScene(scene);
    TemplateLibrary::global().get(FingeringScene::kWorld).fillScene(scene);
    world.frames(2);
    Node* root = scene.find(FingeringScene::kScene);
    FingeringScene* screen = root ? root->get<FingeringScene>() : nullptr;
    if (!screen) return state.SkipWithError("the fingering screen did not open");
    Node* rig = scene.find("FingerWorld");
    const LeftHandGestureMgr* hand = rig ? rig->get<LeftHandGestureMgr>() : nullptr;
    if (!hand) return state.SkipWithError("the hand rig did not open");
    constexpr int kFramesAChord = 30;
    int frame = 0, chord = 0, moving = 0;
    for (auto _ : state) {
        if (frame++ % kFramesAChord == 0) screen->chooseChord(chord++ % 3);
        world.frames(1);
        if (hand->beginMoveArtifice || hand->beginMoveHand) ++moving;
    }
    // How many of the frames timed the hand was on its way.
    state.counters["moving_frames"] = moving;
}
BENCHMARK(BM_HandViewFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
