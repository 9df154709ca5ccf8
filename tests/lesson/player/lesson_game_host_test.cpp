// The lesson's game host hands a game what its own host answers: whether the child lets it film, and the points
// the server gave for the play.
#include "core/lua/panel_manager.h"
#include "game_kit/base/little_game_base.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/model/lesson_records.h"
#include "lesson/resources/bit_musical_basis_game.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/layer_world.h"
#include "support/panel_recorder.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// The type whose template the fixture replaces; resources below use it as their sub type, and the
// pool is asked for it.
constexpr int kChoice = 63; // "ganswer_choicegame/prefabs/choicegamemain"

/// A game that asks to film as it starts and shows the points it is given.
class FilmingGame : public LittleGameBase {
public:
    // Binds the callbacks the host will call and ignores the data. They have to be in place before
    // the first answer or points arrive.
    void InitData(const JsonNode&) override {
        OnThinkAgainCallBack = bind(this, [this] { ++thinkAgain; });
        OnRecordBeginCallBack = bind(this, [this] { ++recordBegin; });
        // The flag is stored as 1 or 0 so that all three values fit one array: (5, 2, true)
        // becomes {5, 2, 1}.
        OnShowIntegralCallBack = bind(this, [this](int total, int count, bool has) {
            points = {total, count, has ? 1 : 0};
        });
    }
    void BranchPlay() override {
        // Asks through the host, and does nothing if no host has set the callback.
        if (OnRecordTipCallBack) OnRecordTipCallBack();
    }
    void BranchBack() override {}
    void BranchPause() override {}
    int thinkAgain = 0, recordBegin = 0;
    std::array<int, 3> points{};
};

class LessonGameHost : public ::testing::Test, public testing::PanelRecorder {
protected:
    LessonGameHost() {
        auto& registry = Registry::global();
        // The registry outlives the fixture, so the second test finds the type already there and
        // must not add it twice.
        if (!registry.find("FilmingGame")) registry.add<FilmingGame, LittleGameBase>("FilmingGame");
        // The app's own templates and pictures, with a filming game in the place of the choice game.
        TemplateSources sources = TemplateLibrary::global().defaultSources();
        // The capture copies the previous reader before the assignment replaces it; without that
        // copy the fallback below would have nothing to call.
        sources.read = [read = sources.read](std::string_view path) -> std::optional<std::string> {
            if (path == "ganswer_choicegame/prefabs/choicegamemain.lua")
                return R"(return group "ChoiceGameMain" { script "FilmingGame" {} })";
            return read(path);
        };
        TemplateLibrary::global().setSources(std::move(sources));
        install();
    }
    // Undoes what the constructor and the tests left in program-wide state. The pool must not hand
    // a FilmingGame to a later test, nor the library the replaced template. This body runs while
    // world still exists, so the games are hidden before their scene goes.
    ~LessonGameHost() override {
        release();
        LittleGameBase::HideAll(true);
        LittleGameBase::gamePool().clear();
        TemplateLibrary::global().setSources(TemplateLibrary::global().defaultSources());
        TemplateLibrary::global().reset();
    }
    // Plays the user's part: finds the named function in the data of the recorded panel and calls
    // it without arguments. A missing key, or one that holds no function, fails the test but does
    // not stop it.
    void answer(const std::string& key) {
        for (const auto& [name, call] : lastData.asTable())
            if (name == key && call.kind() == Value::Kind::Function) {
                call.asFunction()->invoke({});
                return;
            }
        ADD_FAILURE() << "the panel has no " << key;
    }

    // Members are built before the constructor's body runs, so this world is set up before the
    // template is exchanged.
    testing::LayerWorld<testing::Layer::Lesson> world{PELLOMAR_BINARY_DIR}; // the overlay draws built pictures
};

TEST_F(LessonGameHost, TheFilmingQuestionAndThePointsOfAPlayReachTheGame) {
    BITMusicalBasisGame* host = BITMusicalBasisGame::Create(kChoice);
    ASSERT_NE(host, nullptr);
    auto resource = std::make_shared<ZIR::BITResource>();
    resource->id = 7;
    resource->type = ZIR::ResourceType_MusicalBasisGame;
    resource->sub_type = kChoice;
    resource->data = ZIR::SampleData{R"({"game_type": 63, "game_group": {"game_data": [{"q": 1}]}})"};
    Node& parent = world.scene().addRoot("Lesson");
    host->Show(parent, resource, ZIR::BITShowMode_Branch);
    // The cast proves that the replaced template was used; any other game in the pool gives null.
    auto* game = dynamic_cast<FilmingGame*>(LittleGameBase::pooled(kChoice));
    ASSERT_NE(game, nullptr);

    host->BranchPlay(false);
    // The whole list is compared, so a second panel would fail as well.
    ASSERT_EQ(panels, std::vector<std::string>{"RecordTipPanel"}) << "the game's question is asked";
    answer("onRecordBeginCall");
    answer("onThinkAgainCall");
    EXPECT_EQ(game->recordBegin, 1);
    EXPECT_EQ(game->thinkAgain, 1);

    ASSERT_TRUE(host->onShowIntegralCallBack);
    // Calls the host's end of the chain by hand; the points must come out at the game's end.
    host->onShowIntegralCallBack(5, 2, true);
    EXPECT_EQ(game->points, (std::array<int, 3>{5, 2, 1}));
}

TEST_F(LessonGameHost, TheEndOfAGamesGuideVideoReachesTheLessonThroughTheOverlay) {
    BITBranchTimelineLayer* layer = BITBranchTimelineLayer::Create();
    ASSERT_NE(layer, nullptr);
    int ended = 0;
    // Set on the overlay, not on the host: the test follows the signal from the host through the
    // overlay to this counter.
    layer->videoEndCallBack = bind(layer, [&ended] { ++ended; });
    auto resource = std::make_shared<ZIR::BITResource>();
    resource->id = 8;
    resource->type = ZIR::ResourceType_MusicalBasisGame;
    resource->sub_type = kChoice;
    resource->data = ZIR::SampleData{R"({"game_type": 63, "game_group": {"game_data": [{"q": 1}]}})"};
    ZIR::BITEvent event;
    event.type = ZIR::BITEventType_BranchTimeline;
    event.obj = ZIR::BITEvent_BranchTimeline{};
    // No practice view is passed, because for this type the overlay brings up the game host
    // itself, found below through current().
    layer->ShowSubObject(world.scene().addRoot("Lesson"), nullptr, resource, event, {}, 0);
    BITMusicalBasisGame* host = BITMusicalBasisGame::current();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->viddoEndCallBack) << "the host tells the overlay when the guide video is over";
    host->viddoEndCallBack();
    EXPECT_EQ(ended, 1);

    // The game's own guide video: its start ends a guide audio's wait, its end reaches the lesson too.
    LittleGameBase* game = LittleGameBase::pooled(kChoice);
    // The pointer is tested first, so the callbacks are not read from a null game.
    ASSERT_TRUE(game && game->OnVideoStartBackCall && game->OnGuideVideoCallBack);
    // Set by hand, as no guide audio plays here.
    host->inGuideAudio = true;
    game->OnVideoStartBackCall();
    EXPECT_FALSE(host->inGuideAudio) << "the game does not start behind the video when the guide audio ends";
    game->OnGuideVideoCallBack();
    // The second count comes from the game's own callback, which reaches the same counter by way
    // of the host.
    EXPECT_EQ(ended, 2);
}

} // namespace
} // namespace pellomar
