// The chord hand's figure: what one placement of the hand costs (the rules that turn a fingering into fingertip
// targets, joint bends and the wrist's place and turns), on a neck of evenly spaced frets without a scene, for the
// C chord, the F barre and a ukulele chord in turn.
#include "practice/fingering/hand_placement.h"

#include <benchmark/benchmark.h>

#include <algorithm>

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

} // namespace
} // namespace pellomar
