/*
 * Drives mini-games by hand through create, data, play, pause and end buttons, and also copies
 * score files and parses test data. A table row decides how a harness reaches its game: the
 * instance form holds the game object itself, while the registry form passes the game id to the
 * framework's static calls. Results return through callbacks kept for each harness name, which
 * write one masked line to the log and to a shared map that the page reads. The bench shows one
 * harness at a time.
 */
#include "devscenes/harness/game_harness.h"

#include "content/minigames/little_game_assets_tools.h"
#include "core/lua/lua_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/service_settings.h"
#include "games/instruments/folk/analog_instrument.h"
#include "games/trains/instrument_classify.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/program/trace.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/script/lua.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <fmt/core.h>
#include <map>

namespace pellomar {

namespace {
constexpr float kFrameRate = 60;
constexpr float kButtonFont = 30;
using Form = HarnessRow::Form;

/// The last result each harness class logged, for its page to show.
std::map<std::string, std::string>& lastResults() {
    // A function-local static outlives the pages, so a harness opened again still finds its last
    // result.
    static std::map<std::string, std::string> results;
    return results;
}

/// The instance-form games by type: their classes' own `Create`.
LittleGameBase* createInstance(int gameType) {
    // Only these two ids have an instance form here; another id yields nullptr, which `testGame`
    // reports. A new instance row in the table also needs its case in this switch.
    switch (gameType) {
    case 69: return instruments::AnalogInstrument::Create();
    case 20: return trains::InstrumentClassify::Create();
    default: return nullptr;
    }
}
} // namespace

const std::vector<HarnessRow>& harnessRows() {
    using M = LittleGameMode;
    static const std::vector<HarnessRow> rows = {
        {"Combin_AnalogInstrument", Form::Instance, 69, M::None, "devscenes/harness/analog_instrument.json", true, true,
         false},
        // Its game takes its data by an entry of its own, which the harness does not call: "初始数据" does nothing.
        {"Combin_InstrumentClassify", Form::Instance, 20, M::None, "", true, false, false},
        {"Combin_RhythmGame", Form::Registry, 68, M::Homework, "devscenes/harness/rhythm_game.json", true, true, false},
        {"Combin_DiffLeftRightHand", Form::Registry, 79, M::In_Class, "devscenes/harness/left_right_hand.json", false,
         true, false},
        {"Combin_HandCatchMonsterController", Form::Registry, 81, M::In_Class,
         "devscenes/harness/hand_catch_monster.json", false, true, false},
        {"Test_DragAnim", Form::Registry, 75, M::In_Class, "devscenes/harness/drag_anim.json", false, true, true},
        {"Test_KnowFingering", Form::Registry, 78, M::In_Class, "devscenes/harness/know_fingering.json", false, true,
         false},
        {"Test_LightenPianoKey", Form::Registry, 76, M::In_Class, "devscenes/harness/lighten_piano_key.json", false,
         true, false},
    };
    return rows;
}

// The pointer leads into the static table and stays valid until the program's static data is torn
// down. Names must match exactly, and an unknown one gives nullptr.
const HarnessRow* harnessRow(const std::string& name) {
    for (const HarnessRow& r : harnessRows())
        if (name == r.name) return &r;
    return nullptr;
}

std::string resultLogLine(const std::string& harness, const std::string& text) {
    // Masking covers the complete line, so the log and the page's result label both receive the
    // masked text.
    return maskSecrets(harness + " 结果 " + text);
}

void GameHarness::describe(Type<GameHarness>& type) {
    type.field("m_canvas", &GameHarness::m_canvas)
        .field("gameId", &GameHarness::gameId)
        .field("textJson", &GameHarness::textJson)
        .method("testGame", &GameHarness::testGame)
        .method("initData", &GameHarness::initData)
        .method("pauseGame", &GameHarness::pauseGame)
        .method("playGame", &GameHarness::playGame)
        .method("endGame", &GameHarness::endGame);
}

// The rate is set on the engine rather than on this node, so it is not confined to this harness.
void GameHarness::onFirstFrame() { Engine::current().setTargetFrameRate(kFrameRate); }

// No configured file is a normal case and gives empty text without a log entry; a file that is
// unreadable or empty is logged.
std::string GameHarness::dataText() const {
    if (textJson.empty()) return {};
    std::string text = readTextFile(packagedFile(textJson)).value_or("");
    if (text.empty()) logError("{}: no game data in {}", row_.name, textJson);
    // The data names its media on the app's own server.
    for (std::size_t at; (at = text.find("{server}")) != std::string::npos;)
        text.replace(at, 8, ServiceSettings::serverOrigin);
    return text;
}

LittleGameBase::MusicalBasisGameResultCallback& GameHarness::logger() {
    // One logger for each harness class, made on first use and kept for every later registration.
    static std::map<std::string, LittleGameBase::MusicalBasisGameResultCallback> loggers;
    // `made` is true only the first time a name is seen. Entries of a std::map keep their address
    // when others are added, so the returned reference stays good as more harnesses register.
    auto [it, made] = loggers.try_emplace(row_.name);
    if (made) {
        // The name and flag are copied so that the callback does not reach into this harness,
        // which may be gone by the time a result arrives.
        const std::string name = row_.name;
        const bool live = row_.logsLiveData;
        it->second = detached([name, live](int, int, int, int, int, int, std::string jsonData,
                                           std::string liveResultData, int, int) {
            const std::string line = resultLogLine(name, live ? liveResultData : jsonData);
            logInfo("{}", line);
            lastResults()[name] = line;
        });
    }
    return it->second;
}

// The registry form leaves the new game with the framework and does not set `game`; the instance
// form stores it there, and the later buttons depend on that. Without a canvas the press has no
// effect.
void GameHarness::testGame() {
    if (!m_canvas) return;
    if (row_.form == Form::Registry) {
        LittleGameBase::Create(gameId, m_canvas.get());
        said_ = fmt::format("{} 已放进游戏池", gameId);
        return;
    }
    LittleGameBase* made = createInstance(gameId);
    if (!made) {
        said_ = fmt::format("没有 {} 号游戏", gameId);
        logError("{}: {}", row_.name, said_);
        return;
    }
    game.reset(made);
    Node& n = made->node();
    n.setParent(m_canvas.get(), false);
    // The scale is reset after parenting, so the game is drawn at the canvas's own scale. The zero
    // offsets below then put the rectangle's edges on its anchors.
    n.transform().setLocalScale(glm::vec3(1));
    if (auto* rect = n.get<RectTransform>()) {
        n.transform().setLocalPosition(glm::vec3(0));
        rect->setAnchoredPosition(glm::vec2(0));
        rect->setOffsetMax(glm::vec2(0));
        rect->setOffsetMin(glm::vec2(0));
    }
    said_ = "游戏已做好";
}

void GameHarness::initData() {
    if (row_.form == Form::Instance) {
        LittleGameBase* g = game.get();
        // The instance form needs `testGame` to have run and a data file to be named; otherwise
        // the press changes nothing, not even the status text.
        if (!g || textJson.empty()) return;
        g->node().setActive(true);
        g->InitData(JsonNode::parse(dataText()));
        // The registration reaches a game of this type held in the framework's pool, not this instance.
        if (row_.logs) LittleGameBase::registerGameResultCallback(gameId, logger());
        said_ = "数据已交给游戏";
        return;
    }
    if (!m_canvas) return;
    // This form does not depend on `testGame`: the call gets the id, data and canvas itself, which
    // serves the rows whose create button is not shown.
    LittleGameBase::SetData(gameId, dataText(), m_canvas.get(), row_.mode);
    if (row_.logs) LittleGameBase::registerGameResultCallback(gameId, logger());
    said_ = "数据已交给游戏";
}

// Pause and play share one pattern: the instance form calls its own game and ignores the press
// when there is none, while the registry form addresses the game by id.
void GameHarness::pauseGame() {
    if (row_.form == Form::Instance) {
        if (LittleGameBase* g = game.get()) g->BranchPause();
        return;
    }
    LittleGameBase::BranchPause(gameId);
}

void GameHarness::playGame() {
    if (row_.form == Form::Instance) {
        if (LittleGameBase* g = game.get()) g->BranchPlay();
        return;
    }
    LittleGameBase::BranchPlay(gameId);
}

void GameHarness::endGame() {
    if (row_.form == Form::Instance) {
        LittleGameBase* g = game.get();
        // With no game to end, the cleanup and the closing message are skipped as well.
        if (!g) return;
        // The game is told to go back while its node still exists; only then is the node destroyed
        // and the reference dropped. Reversing this would call into a destroyed object.
        g->BranchBack();
        ::pellomar::destroy(g->node());
        game.reset();
    } else {
        LittleGameBase::BranchBack(gameId);
    }
    // Cleanup comes after the game has been let go, since assets and script objects still in use
    // could not be reclaimed.
    cleanUp();
    said_ = "游戏结束了";
}

void GameHarness::cleanUp() {
    LittleGameAssetsTools::UnloadUnusedAssets();
    // The script environment is collected only if its manager exists, so a harness can end without
    // one.
    if (LuaManager* lua = LuaManager::Instance()) lua->GetLuaEnv().collect();
}

// Each button is drawn and its press handled in the same call, so a status text changed by a press
// already shows in the label further down.
void GameHarness::onGui(ImmediateGui& gui) {
    gui.setFontSize(kButtonFont);
    gui.label(row_.name, {.height = 48, .name = "Title"});
    gui.setFontSize(26);
    if (row_.canCreate && gui.button("测试游戏")) testGame();
    gui.setFill(palette::sun);
    if (gui.button("初始数据")) initData();
    gui.setFill(palette::sky);
    if (gui.button("游戏暂停")) pauseGame();
    gui.setFill(palette::grass);
    if (gui.button("游戏开始")) playGame();
    gui.setFill(palette::coral);
    if (gui.button("游戏结束")) endGame();
    gui.setFill(palette::sky);
    gui.setFontSize(24);
    if (!said_.empty()) gui.label(said_, {.name = "Said"});
    // The lookup uses the harness name, so the label appears once a result has been logged under
    // it, even by an earlier visit. Only the first 60 bytes are shown, while the log has the full
    // line.
    if (auto it = lastResults().find(row_.name); it != lastResults().end())
        gui.label(it->second.substr(0, 60), {.name = "Result"});
}

void HarnessBench::describe(Type<HarnessBench>& type) {
    type.field("harnesses", &HarnessBench::harnesses).method("backScene", &HarnessBench::backScene);
}

void HarnessBench::backScene() { ZqSceneManager::Instance()->BackScene(); }

void HarnessBench::choose(Node* chosen) {
    // The games the last harness left in the framework's pool step aside for the next one's.
    LittleGameBase::HideAll(false);
    // Passing nullptr matches no child, so all harnesses are switched off and the list of choices
    // returns. `harnesses` must be set here; `onGui` checks it before calling.
    for (const auto& h : harnesses->children()) h->setActive(h.get() == chosen);
    chosen_ = chosen != nullptr;
}

void HarnessBench::onGui(ImmediateGui& gui) {
    if (!harnesses) return;
    gui.setFontSize(26);
    gui.beginRow();
    if (chosen_) {
        // The chosen harness's game fills the screen: one button to choose another.
        gui.setFill(palette::sun);
        if (gui.button("换一个 Change", {.name = "Change"})) choose(nullptr);
    } else {
        for (const auto& h : harnesses->children())
            if (gui.button(h->name())) choose(h.get());
    }
    gui.endRow();
}

} // namespace pellomar

namespace pellomar {

// An empty optional means the source could not be read, and nothing is written. An empty but
// present buffer is still copied, as an empty file.
CopyOutcome copyScore(const std::optional<std::vector<std::byte>>& received, const std::string& target) {
    if (!received) return {false, "拷贝失败：没有读到 " + target};
    const auto slash = target.rfind('/');
    // For the target "data/qvt/a.qvt" this creates "data/qvt". A target without a slash needs no
    // folder.
    if (slash != std::string::npos) makeFolders(target.substr(0, slash));
    // Success takes both a completed write and a file that is really there afterwards.
    if (!writeFileAtomic(target, std::span<const std::byte>(*received)) || !fileExists(target))
        return {false, "拷贝失败"};
    return {true, "拷贝成功"};
}

void TestSwitch::describe(Type<TestSwitch>& type) {
    type.field("jsonText", &TestSwitch::jsonText).method("backScene", &TestSwitch::backScene);
}

void TestSwitch::backScene() { ZqSceneManager::Instance()->BackScene(); }

// The name is taken by value because the routine pauses for a frame; a reference to the caller's
// string might no longer be valid when it resumes.
Routine TestSwitch::CopyFile(std::string qvtName) {
    const std::string source = packagedFile("qvt/" + qvtName + ".qvt");
    const std::string target = dataFolder() + "/qvt/" + qvtName + ".qvt";
    co_await wait::frame();
    // What arrived is checked before it is written: a missing source is a failed copy, not an empty file.
    const CopyOutcome outcome = copyScore(readFile(source), target);
    logInfo("{}", target);
    if (outcome.copied) logInfo("{}", outcome.line);
    else logError("{}", outcome.line);
    said_ = outcome.line;
}

void TestSwitch::initData() {
    const std::string text = readTextFile(packagedFile(jsonText)).value_or("");
    std::string data = text;
    for (std::size_t at; (at = data.find("{server}")) != std::string::npos;)
        data.replace(at, 8, ServiceSettings::serverOrigin);
    // The child named "Game" holds the game if there is one, otherwise this page's own node does.
    Node* canvas = node().find("Game");
    logError("{}", 0);
    // The framework may return no game; the reference is then empty, the Play and Pause buttons
    // skip it, and the status text says so.
    gameBase.reset(LittleGameBase::SetData(kGameType, data, canvas ? canvas : &node(), LittleGameMode::Homework));
    logError("{}", 1);
    said_ = gameBase ? "游戏已开始" : "没有这个游戏";
}

void TestSwitch::onGui(ImmediateGui& gui) {
    // Along the bottom from the right, as the harness places them; a press ends that pass.
    Node* root = guiRoot ? guiRoot.get() : &node();
    const auto* rect = root->get<RectTransform>();
    // Without a rectangle the layout assumes 1334 by 750. The buttons then start at x = 1134, 922,
    // 710 and 498, all at y = 662, with gaps of 12 between them.
    const float w = rect ? rect->size().x : 1334;
    const float h = rect ? rect->size().y : 750;
    constexpr float kWidth = 200, kHeight = 88;
    gui.setFontSize(26);
    gui.setFill(palette::white);
    if (gui.button({w - kWidth, h - kHeight, kWidth, kHeight}, "Restart")) return;
    gui.setFill(palette::grass);
    if (gui.button({w - 2 * kWidth - 12, h - kHeight, kWidth, kHeight}, "Play")) {
        if (LittleGameBase* g = gameBase.get()) g->BranchPlay();
        return;
    }
    gui.setFill(palette::sky);
    if (gui.button({w - 3 * kWidth - 24, h - kHeight, kWidth, kHeight}, "Pause")) {
        if (LittleGameBase* g = gameBase.get()) g->BranchPause();
        return;
    }
    gui.setFill(palette::sun);
    if (gui.button({w - 4 * kWidth - 36, h - kHeight, kWidth, kHeight}, "InitData")) {
        initData();
        return;
    }
    gui.setFill(palette::berry);
    gui.beginRow();
    // The field returns its current text, which is stored and passed in again on the next pass;
    // without that the typing would be lost.
    qvtName_ = gui.textField("QvtName", qvtName_, {.width = 200});
    // Each press starts its own routine with a copy of the name, so editing the field afterwards
    // does not change a copy under way.
    if (gui.button("CopyFile")) startRoutine(CopyFile(qvtName_));
    gui.endRow();
    if (!said_.empty()) gui.label(said_, {.name = "Said"});
}

} // namespace pellomar

#include "platform/data/record.h"

namespace pellomar {

// Builds the record straight from JSON text; the result is returned by value and nothing is kept
// here.
Test::Root Test::ParseData(const std::string& data) { return fromJsonText<Root>(data); }

} // namespace pellomar
