// The band and folk-instrument games under the game show's host: opening once their files are stored (budget 150 ms;
// the program's first open, which builds the templates and decodes the pictures, reported apart), a frame of play
// with seven players on the stage, their loops sounding and their pictures turning, before drawing (budget 1 ms), and
// how far apart the loops are after three minutes of play.
#include "game_kit/base/little_game_base.h"
#include "games/instruments/synthesis/music_synthesis.h"
#include "games/instruments/virtual/virtual_musical.h"
#include "platform/scene/node.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/time.h"
#include "platform/window/systems.h"
#include "sample_stage.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace pellomar {
namespace {

using SampleStage = bench::VisibleSampleStage;

std::string materialOf(int type) {
    static const std::map<int, const char*> samples = {
        {23, "music-synthesis"}, {100, "music-stage"}, {72, "music-bells"}, {69, "folk-erhu"}};
    return bench::sampleMaterial(samples.at(type));
}

void BM_InstrumentGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    SampleStage stage;
    bench::timeOpens(state, stage, type, materialOf(type));
}
BENCHMARK(BM_InstrumentGameOpens)->ArgName("type")->Arg(23)->Arg(100)->Arg(72)->Arg(69)->Unit(benchmark::kMillisecond);

/// The virtual instruments' stage: an open waits until the instrument's model is built and shown.
struct VirtualStage : SampleStage {
    LittleGameBase* open(int type, const std::string& data) {
        LittleGameBase* game = SampleStage::open(type, data);
        auto ready = [] {
            auto* m = KBTMusical::VirtualMusical::live();
            return m && !m->loading() && m->m_curMusical;
        };
        for (int frame = 0; frame < 120 && !ready(); ++frame) world.frames(1);
        return ready() ? game : nullptr;
    }
};

/// The piano's sample: its archive read, unscrambled and its model built on the first open; later opens take the
/// model the manager kept.
void BM_VirtualInstrumentOpens(benchmark::State& state) {
    VirtualStage stage;
    bench::timeOpens(state, stage, 24, bench::sampleMaterial("virtual-piano"));
}
BENCHMARK(BM_VirtualInstrumentOpens)->Unit(benchmark::kMillisecond);

/// A frame of the piano while a finger turns it and its lit keys glow, before drawing.
void BM_VirtualPianoFrameTurning(benchmark::State& state) {
    VirtualStage stage;
    if (!stage.open(24, bench::sampleMaterial("virtual-piano"))) {
        state.SkipWithError("the piano did not come");
        return;
    }
    stage.world.seconds(4.5f);
    Node& piano = KBTMusical::VirtualMusical::live()->m_curMusical->node();
    for (auto _ : state) {
        Transform& t = piano.transform();
        t.setLocalRotation(glm::angleAxis(0.01f, glm::vec3(0, 1, 0)) * t.localRotation());
        stage.world.frames(1);
    }
    LittleGameBase::Remove(24, true);
}
BENCHMARK(BM_VirtualPianoFrameTurning)->Iterations(480)->Unit(benchmark::kMicrosecond);

/// The little stage with seven players, each starting on a slot: seven loops sound and seven pictures turn.
std::string sevenPlayers() {
    const std::string band = bench::storedSample("music-synthesis/");
    const std::string stage = bench::storedSample("music-stage/");
    JsonNode music = JsonNode::array();
    const std::pair<const char*, std::string> loops[] = {
        {"piano", band + "piano.mp3"},   {"drum", band + "drum.mp3"},       {"guitar", band + "guitar.mp3"},
        {"violin", band + "violin.mp3"}, {"trumpet", band + "trumpet.mp3"}, {"bass", stage + "guitar.mp3"},
        {"keys", stage + "piano.mp3"}};
    JsonNode defaults = JsonNode::array();
    for (const auto& [type, url] : loops) {
        JsonNode frames = JsonNode::array();
        frames.add(stage + "piano_1.svg");
        frames.add(stage + "piano_2.svg");
        JsonNode one = JsonNode::object();
        one.set("type", type);
        one.set("url", url);
        one.set("spriteArr", frames);
        JsonNode entry = JsonNode::object();
        entry.set("music", one);
        music.add(entry);
        defaults.add(type);
    }
    JsonNode slots = JsonNode::array();
    for (const char* slot : {"1-1", "1-2", "2-1", "2-2", "2-3", "3-1", "3-2"}) slots.add(slot);
    JsonNode material = JsonNode::object();
    material.set("isNew", true);
    material.set("speed", 0.25);
    material.set("countDown", 400);
    material.set("position", slots);
    material.set("defaultPosition", slots);
    material.set("defaultInstrucments", defaults);
    material.set("musicArr", music);
    JsonNode level = JsonNode::object();
    level.set("material_data", JsonNode::array().add(material));
    JsonNode data = JsonNode::object();
    data.set("game_data", JsonNode::array().add(level));
    return data.dump();
}

/// Plays until every loop of the band is sounding.
instruments::MusicSynthesisController* openBand(SampleStage& stage) {
    auto* game = dynamic_cast<instruments::MusicSynthesisController*>(stage.open(100, sevenPlayers()));
    if (!game) return nullptr;
    for (int frame = 0; frame < 600 && game->paused(); ++frame) stage.world.frames(1);
    return game->paused() ? nullptr : game;
}

void BM_BandFrameWithSevenLoops(benchmark::State& state) {
    SampleStage stage;
    auto* game = openBand(stage);
    if (!game || game->_playMusicDic.size() != 7) {
        state.SkipWithError("the seven players did not come on the stage");
        return;
    }
    stage.world.seconds(2);
    for (auto _ : state) stage.world.frames(1);
    state.counters["loops"] = static_cast<double>(game->_playMusicDic.size());
    LittleGameBase::Remove(100, true);
}
BENCHMARK(BM_BandFrameWithSevenLoops)->Iterations(480)->Unit(benchmark::kMicrosecond);

/// After three minutes of play, with a pause and a resume on the way, the widest gap between two loops' places.
void BM_BandLoopDriftOverThreeMinutes(benchmark::State& state) {
    SampleStage stage;
    auto* game = openBand(stage);
    if (!game) {
        state.SkipWithError("the band did not start");
        return;
    }
    double widest = 0;
    for (auto _ : state) {
        stage.world.seconds(90);
        LittleGameBase::BranchPause(100);
        stage.world.seconds(1);
        LittleGameBase::BranchPlay(100);
        stage.world.seconds(90);
        std::vector<double> places;
        double length = 0;
        for (const auto& [type, player] : game->_playMusicDic) {
            if (!player || !player->clip()) continue;
            places.push_back(player->time());
            length = player->clip()->length();
        }
        if (places.size() < 2 || length <= 0) {
            state.SkipWithError("the loops did not play");
            return;
        }
        std::sort(places.begin(), places.end());
        // Places wrap at the loop's end: the gap is the shorter way round.
        const double gap = places.back() - places.front();
        widest = std::max(widest, std::min(gap, length - gap));
    }
    state.counters["drift_ms"] = widest * 1000;
    state.counters["app_s"] = Time::now();
    LittleGameBase::Remove(100, true);
}
BENCHMARK(BM_BandLoopDriftOverThreeMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
