// The developer scenes of the skeletal figures and of the virtual-instrument tool: opening each (budget 150 ms),
// first in the process (its templates built from their files) and once they are stored, and a frame of each before
// drawing (budget 1 ms): both figures running, or the guitar on its stage with the count-down going.
#include "devscenes/instruments/canvas_ui_tools.h"
#include "devscenes/panel/developer_scenes.h"
#include "devscenes/register_types.h"
#include "games/instruments/virtual/virtual_musical.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/ui/controls/selectable.h"
#include "platform/window/systems.h"
#include "support/layer_world.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace pellomar {
namespace {

struct Page {
    testing::LayerWorld<testing::Layer::App> world{PELLOMAR_BINARY_DIR};
    VisibleSystems systems{world.engine()};
    std::vector<Ref<Node>> roots;

    Page() {
        if (!Registry::global().find("BLETest")) devscenes::registerTypes(Registry::global());
    }
    /// Builds the scene's page (and its world) as the scene's builder does, and runs its first frame.
    Node& open(const std::string& scene) {
        for (const devscenes::DeveloperScene& s : devscenes::developerScenes()) {
            if (s.scene != scene) continue;
            roots.push_back(&TemplateLibrary::global().instantiate(s.templatePath));
            if (!s.worldTemplate.empty()) roots.push_back(&TemplateLibrary::global().instantiate(s.worldTemplate));
        }
        world.frames(1);
        return *roots.front();
    }
    void close() {
        for (auto& r : roots)
            if (r) destroy(*r);
        roots.clear();
        if (auto* player = KBTMusical::VirtualMusical::live()) destroy(player->node());
        world.frames(1);
    }
    void tap(Node& page, const char* path) {
        if (Button* b = page.find<Button>(path)) b->onClick();
    }
};

void opens(benchmark::State& state, const char* scene, bool first) {
    Page page;
    if (!first) {
        page.open(scene);
        page.close();
    }
    for (auto _ : state) {
        page.open(scene);
        state.PauseTiming();
        page.close();
        state.ResumeTiming();
    }
    state.SetLabel(first ? "budget 150 ms, the first open of the process" : "budget 150 ms");
}

void BM_SkeletonTestOpensFirst(benchmark::State& state) { opens(state, "SkeletonTest", true); }
BENCHMARK(BM_SkeletonTestOpensFirst)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_VirtualToolsOpensFirst(benchmark::State& state) { opens(state, "VirtualTools", true); }
BENCHMARK(BM_VirtualToolsOpensFirst)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_SkeletonTestOpens(benchmark::State& state) { opens(state, "SkeletonTest", false); }
BENCHMARK(BM_SkeletonTestOpens)->Unit(benchmark::kMillisecond);
void BM_VirtualToolsOpens(benchmark::State& state) { opens(state, "VirtualTools", false); }
BENCHMARK(BM_VirtualToolsOpens)->Unit(benchmark::kMillisecond);

/// Both figures running: the second press of the switch.
void BM_SkeletonTestFrame(benchmark::State& state) {
    Page page;
    Node& root = page.open("SkeletonTest");
    page.tap(root, "Switch");
    page.tap(root, "Switch");
    page.world.frames(2);
    for (auto _ : state) page.world.frames(1);
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_SkeletonTestFrame)->Unit(benchmark::kMicrosecond);

/// The guitar chosen from the list, settled on its stage, and the count-down playing.
void BM_VirtualToolsFrame(benchmark::State& state) {
    Page page;
    Node& root = page.open("VirtualTools");
    page.tap(root, "List/content/Guitar");
    auto ready = [] {
        auto* m = KBTMusical::VirtualMusical::live();
        return m && !m->loading() && m->m_curMusical;
    };
    for (int frame = 0; frame < 600 && !ready(); ++frame) page.world.frames(1);
    if (!ready()) {
        state.SkipWithError("the guitar did not come");
        return;
    }
    // A count-down longer than the run, so that every frame measured is one of playing.
    if (auto* tools = root.get<CanvasUITools>()) tools->SetDurationTime(1e6f);
    KBTMusical::VirtualMusical::live()->Play();
    page.world.frames(300); // past the entrance turn
    for (auto _ : state) page.world.frames(1);
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_VirtualToolsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
