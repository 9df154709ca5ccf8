/*
 * Runs a LessonPlayer on hand-written timelines and compares the calls its views received with the
 * exact lists expected. timeline() builds the JSON, load() gives it to a player in preview mode,
 * and the view factory hands out RecordingViews that write down what they are told. The tests pass
 * the lesson time in themselves: fireDueEvent plays forwards one event per call, and
 * resetObjectsStatus rebuilds the state at a given time. The tests at the end need no player and
 * check the resting places, the replay tables and the conversions between item and lesson time.
 */
#include "../../support/test_world.h"
#include "fake_screen.h"
#include "lesson/player/lesson_items.h"
#include "lesson/player/state_tables.h"
#include "lesson/player/zezerizuz.h"
#include "lesson/resources/bit_resource_object_factory.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar::testing {
namespace {

using namespace ZIR;

/// A timeline of resources and events given as (time from the start, type, resource, extra JSON members).
struct At {
    int t;
    int type;
    int res;
    std::string extra;
};

// The JSON holds an event's time as its distance from the event before it, so events at 500, 500
// and 750 are written with times 500, 0 and 250, and the list must be given in ascending order.
// The extra text is pasted in unchanged, so it is empty or begins with a comma.
std::string timeline(const std::vector<std::pair<int, int>>& resources, const std::vector<At>& events) {
    std::string out = R"({"resources":[)";
    for (std::size_t i = 0; i < resources.size(); ++i)
        out += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(resources[i].first) + R"(,"name":"r)" +
               std::to_string(resources[i].first) + R"(","type":)" + std::to_string(resources[i].second) + "}";
    out += R"(],"events":[)";
    int last = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const At& e = events[i];
        out += (i ? "," : "") + std::string(R"({"time":)") + std::to_string(e.t - last) + R"(,"type":)" +
               std::to_string(e.type) + R"(,"resourceId":)" + std::to_string(e.res) + e.extra + "}";
        last = e.t;
    }
    return out + "]}";
}

class LessonPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory's registry is static and outlives a test. It is emptied here and again in
        // TearDown, because the makers registered below capture this fixture and must not be
        // called once it is gone.
        BITResourceObjectFactory::clearViews();
        for (ResourceType t : {ResourceType_Image, ResourceType_Audio, ResourceType_Stave, ResourceType_Tuner,
                                ResourceType_Quiz, ResourceType_DrumStave})
            BITResourceObjectFactory::registerView(t, [this](int) -> IBITResourceObject* {
                auto& view = world.scene().addRoot("view").add<RecordingView>();
                views.push_back(&view);
                return &view;
            });
    }
    void TearDown() override { BITResourceObjectFactory::clearViews(); }

    /// Loads a timeline as a preview (no video, no request) and lets it play.
    LessonPlayer& load(const std::string& json) {
        // The old player is released here, so a reference returned by an earlier load must not be
        // used afterwards.
        player = std::make_unique<LessonPlayer>(screen);
        player->Init({{"mode", "preview"}, {"eventJSON", json}});
        player->_masterTimeLinePlaying = true;
        return *player;
    }
    // objectFor may make the view on the spot, so a call here can add to views. The result is
    // dereferenced unchecked: ask only for a kind that has a view.
    RecordingView& viewOf(ResourceType t) { return *dynamic_cast<RecordingView*>(player->objectFor(t)); }

    TestWorld world;
    FakeScreen screen{world.scene().addRoot("screen")};
    std::unique_ptr<LessonPlayer> player;
    std::vector<RecordingView*> views;
};

TEST_F(LessonPlayerTest, DueEventsFireOnePerFrameInOrderAndDataKeepsItsOwnTime) {
    LessonPlayer& p = load(timeline(
        {{1, 1}, {2, 2}}, {{500, 1, 1, R"(,"x":-1,"y":-1)"}, {500, 1, 2, ""}, {750, 8, 1, R"(,"children":[])"}}));
    EXPECT_FALSE(p.fireDueEvent(499)) << "nothing is due before its time";
    EXPECT_TRUE(p.fireDueEvent(500)) << "an event is due at its own time";
    EXPECT_EQ(viewOf(ResourceType_Image).calls.front(), "Show 1");
    EXPECT_TRUE(viewOf(ResourceType_Audio).calls.empty()) << "the second event waits for the next frame";
    // A stall: both remaining events are late; they fire on the next two frames, in order.
    EXPECT_TRUE(p.fireDueEvent(2000));
    EXPECT_EQ(viewOf(ResourceType_Audio).calls.front(), "Show 2");
    EXPECT_TRUE(p.fireDueEvent(2016));
    EXPECT_EQ(viewOf(ResourceType_Image).last(), "Data 750 true") << "recorded data is given its own time";
    // With three events the index is 2 both before and after the last one fires, so _eventsEnd is
    // what tells the two apart.
    EXPECT_TRUE(p._eventsEnd);
    EXPECT_EQ(p._curEventIndex, 2) << "the index stays on the last event";
    EXPECT_FALSE(p.fireDueEvent(5000)) << "the last event fires once";
}

// The lesson's first frame makes only the views its first moments use; the others come one a frame after it, or at
// once when an event or a jump needs them sooner.
TEST_F(LessonPlayerTest, AViewFirstUsedLaterIsMadeAfterTheFirstFrame) {
    const int tuner = ResourceType_Tuner;
    const std::string json = timeline({{1, 1}, {2, tuner}}, {{100, 1, 1, ""}, {20000, 1, 2, ""}});
    LessonPlayer& p = load(json);
    // The first event uses the picture, while the tuner is not needed until 20000, so only one of
    // the two views exists after Init.
    ASSERT_EQ(views.size(), 1u) << "the picture shown at once has its view";
    world.frames(1);
    p.update();
    EXPECT_EQ(views.size(), 2u) << "the tuner's view is made in the frame after";
    p.update();
    EXPECT_EQ(views.size(), 2u);

    views.clear();
    LessonPlayer& again = load(json);
    ASSERT_EQ(views.size(), 1u);
    ASSERT_NE(again.objectFor(ResourceType_Tuner), nullptr) << "asked for first, it is made at once";
    EXPECT_EQ(views.size(), 2u);
    EXPECT_TRUE(again.fireDueEvent(100));
    EXPECT_TRUE(again.fireDueEvent(20000));
    EXPECT_EQ(viewOf(ResourceType_Tuner).calls.front(), "Show 2");
}

TEST_F(LessonPlayerTest, AnEventAloneFiresWithinOneFrameOfItsTime) {
    std::vector<At> events;
    // The 40 events lie 517 ms apart, about 31 frames, so none has to queue behind another. The
    // last is due at 300 + 39 * 517 = 20463, inside the 25000 ms that the loop covers.
    for (int i = 0; i < 40; ++i) events.push_back({300 + i * 517, i % 2 ? 2 : 1, 1, ""});
    LessonPlayer& p = load(timeline({{1, 1}}, events));
    const double frame = 1000.0 / 60;
    double worst = 0;
    std::size_t fired = 0;
    for (double t = 0; t < 25000 && fired < events.size(); t += frame)
        if (p.fireDueEvent(static_cast<float>(t))) worst = std::max(worst, t - events[fired++].t);
    // Checked as well as the delay, since a run in which nothing fired would leave worst at 0 and
    // pass the limit below.
    EXPECT_EQ(fired, events.size());
    RecordProperty("worst_ms", std::to_string(worst));
    EXPECT_LT(worst, frame) << "the latest event fired " << worst << " ms after its time";
}

TEST_F(LessonPlayerTest, AShowOfAKindThatOpensOnlyAsABranchHidesItsViewAtOnce) {
    // Quizzes and the djembe practice are shown by branch events; a plain Show on the lesson's own line
    // leaves them hidden, whether or not the event carries a position.
    LessonPlayer& p = load(timeline({{1, 1}, {15, 15}, {23, 23}}, {{100, 1, 1, ""},
                                                                  {200, 1, 15, ""},
                                                                  {300, 1, 23, R"(,"x":-1,"y":-1)"},
                                                                  {400, 2, 23, ""},
                                                                  {500, 1, 23, R"(,"x":120,"y":40)"}}));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(p.fireDueEvent(600));
    EXPECT_EQ(viewOf(ResourceType_Image).calls, std::vector<std::string>{"Show 1"}) << "a picture stays shown";
    EXPECT_EQ(viewOf(ResourceType_Quiz).calls, (std::vector<std::string>{"Show 15", "Hidden"}));
    // The third call is the Hidden event at 400; the other two Hidden calls each follow a Show.
    // Only ResourceType_DrumStave was registered, so the practice kind has to resolve to that same
    // view.
    EXPECT_EQ(viewOf(ResourceType_DrumStavePractice).calls,
              (std::vector<std::string>{"Show 23", "Hidden", "Hidden", "Show 23", "Hidden"}));
}

TEST_F(LessonPlayerTest, AnEventOfAMissingResourceOrViewIsPassedOver) {
    // Resource 9 is not in the timeline; resource 3 is a metronome, which has no view here.
    LessonPlayer& p = load(timeline({{1, 1}, {3, 12}}, {{100, 1, 9, ""}, {200, 1, 3, ""}, {300, 1, 1, ""}}));
    // An event that reaches no view still returns true and uses up its call. If it did not move
    // the index on, the player would stay on it and the picture at 300 would not be shown.
    EXPECT_TRUE(p.fireDueEvent(400));
    EXPECT_TRUE(p.fireDueEvent(400));
    EXPECT_TRUE(p.fireDueEvent(400));
    EXPECT_EQ(viewOf(ResourceType_Image).calls.front(), "Show 1") << "the rest of the lesson plays";
    p.resetObjectsStatus(1000);
    EXPECT_EQ(viewOf(ResourceType_Image).last(), "Show 1");
}

TEST_F(LessonPlayerTest, ARebuildLeavesEveryViewAsTheEventsBeforeTheTargetLeftIt) {
    LessonPlayer& p = load(timeline({{2, 2}}, {{1000, 1, 2, ""},
                                               {2000, 3, 2, R"(,"speed":1,"mode":4,"x":0)"},
                                               {3000, 4, 2, R"(,"x":0.5)"},
                                               {5000, 2, 2, ""}}));
    RecordingView& audio = viewOf(ResourceType_Audio);
    struct Case {
        int ms;
        std::vector<std::string> calls;
        int next;
        bool end;
    } cases[] = {
        {999, {"Hidden"}, 0, false},
        {1000, {"Show 2"}, 1, false},
        {2500, {"Show 2", "Play 2500 false"}, 2, false},
        {3500, {"Show 2", "Pause event"}, 3, false},
        {6000, {"Hidden", "Pause event"}, 3, true}, // a hidden view still hears its last pause
    };
    // A rebuild tells the view the outcome, not the history: at 3500 it hears Show and the Pause,
    // but not the Play at 2000 that the Pause overtook. An event exactly at the target counts as
    // passed, so 1000 gives index 1 and 999 gives 0. At 6000 all four events are passed, and the
    // index stays on the last one, 3, with the end flag set.
    for (const Case& c : cases) {
        audio.calls.clear();
        p.resetObjectsStatus(c.ms);
        EXPECT_EQ(audio.calls, c.calls) << c.ms;
        EXPECT_EQ(p._curEventIndex, c.next) << c.ms;
        EXPECT_EQ(p._eventsEnd, c.end) << c.ms;
    }
    // Between the play and its pause, resuming starts the view where the lesson stands.
    p.resetObjectsStatus(2500);
    audio.calls.clear();
    // The slider is a fraction of the lesson: 2600 of 5000 is 0.52, the same moment as the time
    // passed to the next call.
    screen.slider = 2600.0f / 5000.0f;
    p.PlayNeedToPlayObjects(2600);
    EXPECT_EQ(audio.calls, std::vector<std::string>{"Play 2600 true"});
}

// After its exit slide a chord chart waits at x -10 and a tuner at y 0, wherever they stood; others stay put.
TEST(LessonPlayerScreenTest, HiddenViewsWaitAtTheirRestingPlace) {
    struct Case {
        ResourceType type;
        glm::vec3 expected;
    };
    const glm::vec3 shown{120, 40, 0};
    for (const Case& c : {Case{ResourceType_Chord, {-10, 40, 0}}, Case{ResourceType_Tuner, {120, 0, 0}},
                          Case{ResourceType_Image, shown}, Case{ResourceType_Stave, shown}}) {
        const glm::vec3 at = ZEZErizuz::restingPlace(c.type, shown);
        EXPECT_EQ(at.x, c.expected.x) << c.type;
        EXPECT_EQ(at.y, c.expected.y) << c.type;
    }
}

TEST(StateTablesTest, SharedViewsAndPendingBranches) {
    auto res = [](int id, ResourceType t) {
        auto r = std::make_shared<ZIR::BITResource>();
        r->id = id;
        r->type = t;
        return r;
    };
    ResourceMap resources{{6, res(6, ResourceType_Stave)},
                          {8, res(8, ResourceType_VideoStaveExternal)},
                          {18, res(18, ResourceType_NumberedScoreVideo)}};
    auto ev = [](int at, BITEventType type, int resource, int sub = 0) {
        BITEvent e;
        e.absoluteTime = at;
        e.type = type;
        e.resourceId = resource;
        if (type == BITEventType_BranchTimeline) {
            BITEvent_BranchTimeline b;
            b.subType = static_cast<BITEventType>(sub);
            e.obj = b;
        }
        return e;
    };
    ObjectStateTables tables;
    // The stave family shares one view: hiding one member hides all three.
    tables.replay({ev(100, BITEventType_Show, 6), ev(200, BITEventType_Hidden, 6)}, resources, 300);
    for (ResourceType t : {ResourceType_Stave, ResourceType_VideoStaveInternal, ResourceType_VideoStaveExternal})
        EXPECT_FALSE(tables.shown(t)) << t;
    tables.replay({ev(100, BITEventType_Show, 8)}, resources, 300);
    EXPECT_TRUE(tables.shown(ResourceType_Stave));
    // A branch followed by its recognition point is open between the two, and only there.
    std::vector<BITEvent> branch{ev(100, BITEventType_BranchTimeline, 18, 3),
                                 ev(900, BITEventType_BranchTimeline, 18, 11)};
    // The target 500 lies between the branch at 100 and its follower at 900, so the branch is
    // pending and its view shown. At 1000 both are passed and neither holds.
    tables.replay(branch, resources, 500);
    EXPECT_NE(tables.pendingBranch(), nullptr);
    EXPECT_TRUE(tables.shown(ResourceType_NumberedScoreVideo));
    tables.replay(branch, resources, 1000);
    EXPECT_EQ(tables.pendingBranch(), nullptr);
    EXPECT_FALSE(tables.shown(ResourceType_NumberedScoreVideo));
    tables.replay({ev(100, BITEventType_BranchTimeline, 18, 3)}, resources, 500);
    EXPECT_EQ(tables.pendingBranch(), nullptr) << "a branch without a follower is not reopened by a rebuild";
}

TEST(LessonItemsTest, LessonTimeAndEventIndexesAcrossItems) {
    LessonItems items;
    // event_data is a string that itself holds JSON, hence the escaped quotes. The items end at
    // 1000, 3000 and 3500 in lesson time and hold 2, 3 and 0 events, so the running event counts
    // are 2, 5 and 5. Only b has a practice, as the list of c is empty.
    const JsonNode set = JsonNode::parse(R"([
        {"id":"a","duration":1000,"video_url":"http://x/a.mp4","event_data":"{\"resources\":[],\"events\":[{\"time\":1},{\"time\":1}]}"},
        {"id":"b","duration":2000,"video_url":"http://x/b.mp4","practice_materials":[{"id":5,"type":"choice_group"}],
         "event_data":"{\"resources\":[],\"events\":[{\"time\":1},{\"time\":1},{\"time\":1}]}"},
        {"id":"c","duration":500,"video_url":"http://x/c.mp4","practice_materials":[]}])");
    items.read(set);
    items.join();
    int k = 0;
    EXPECT_EQ(items.allTime2SubTime(1000, k), 1000);
    EXPECT_EQ(k, 0) << "an item's end belongs to it";
    EXPECT_EQ(items.allTime2SubTime(1001, k), 1);
    EXPECT_EQ(k, 1);
    // One past the total of 3500: the time comes back as 0 and the item as -1.
    EXPECT_EQ(items.allTime2SubTime(3501, k), 0);
    EXPECT_EQ(k, -1);
    EXPECT_EQ(items.subTime2AllTime(500, 1), 1500);
    EXPECT_EQ(items.allIndex2SubIndex(2, k), 2);
    EXPECT_EQ(k, 0) << "an index equal to a running count is the end of that item";
    EXPECT_EQ(items.allIndex2SubIndex(3, k), 1);
    EXPECT_EQ(k, 1);
    // The items hold 5 events in all. An index past them gives 0 in item 0, not item -1 as a time
    // does.
    EXPECT_EQ(items.allIndex2SubIndex(6, k), 0);
    EXPECT_EQ(k, 0);
    // Item first, index second, the reverse of subTime2AllTime: index 2 in item b follows the 2
    // events of item a, giving 4.
    EXPECT_EQ(items.subIndex2AllIndex(1, 2), 4);
    EXPECT_EQ(items.allEventArr[2].absoluteTime, 1001) << "merged events are in lesson time";
    // Only the unfinished item with a practice blocks a forward move past it; backwards is always allowed.
    EXPECT_EQ(items.blockingItemBetween(500, 3200), 1);
    EXPECT_EQ(items.blockingItemBetween(3200, 500), -1);
    EXPECT_EQ(items.blockingItemBetween(1500, 2500), -1) << "moving inside the practice's own item";
    items.playerDataArr[1].isFinished = true;
    EXPECT_EQ(items.blockingItemBetween(500, 3200), -1);
}

} // namespace
} // namespace pellomar::testing
