/*
 * Checks how a MediaBlockPlayer keeps its events in step with a list of materials. load() gives
 * the player a JSON list, RecordingViews write down what they are told, and FakeShell notes some
 * of what reaches the screen. The tests place the player by setting _curEventIndex before they
 * rebuild or fire, because the current event decides which material counts as current.
 */
#include "lesson/player/media_block_player.h"

#include "../../support/test_world.h"
#include "content/lessons/lesson_util.h"
#include "fake_screen.h"
#include "lesson/resources/bit_resource_object_factory.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar::testing {
namespace {

using namespace ZIR;

/// The screen's own side of the media-block player, writing down what it is told.
class FakeShell : public MediaBlockShell {
public:
    float sliderDotWidth() override { return 1000; }
    void showControls(bool) override {}
    void showDotLabels(bool, bool) override {}
    void markEvent(int, int) override {}
    void showAudioButton(bool visible) override { audioButton = visible; }
    void materialShown(int index) override { shown.push_back(index); }
    void videoUnplayable(const std::string& message) override { unplayable = message; }
    void registerAllCallback(IBITResourceObject&, const BITResourcePtr&) override { ++registered; }

    bool audioButton = false;
    std::vector<int> shown;
    std::string unplayable;
    int registered = 0;
};

class MediaBlockPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        BITResourceObjectFactory::clearViews();
        // Only these three kinds have a view; the video, tuner and quiz materials used below have
        // none.
        for (ResourceType t : {ResourceType_Image, ResourceType_Audio, Resourcetype_ImageAndAudio})
            BITResourceObjectFactory::registerView(
                t, [this](int) -> IBITResourceObject* { return &world.scene().addRoot("view").add<RecordingView>(); });
    }
    void TearDown() override { BITResourceObjectFactory::clearViews(); }

    MediaBlockPlayer& load(std::string_view materials) {
        player = std::make_unique<MediaBlockPlayer>(screen, shell);
        player->lessonId = "L7";
        player->dealMaterials(JsonNode::parse(materials));
        return *player;
    }
    RecordingView& viewOf(ResourceType t) { return *dynamic_cast<RecordingView*>(player->objectFor(t)); }
    // Looks the event up by material id, since a material may have no event of its own and the two
    // lists then drift apart. Returns -1 when there is none, which must not be used as an index.
    int eventOf(int materialId) {
        for (std::size_t k = 0; k < player->_bitEvents.size(); ++k)
            if (player->_bitEvents[k].resourceId == materialId) return static_cast<int>(k);
        return -1;
    }

    TestWorld world;
    FakeScreen screen{world.scene().addRoot("screen")};
    FakeShell shell;
    std::unique_ptr<MediaBlockPlayer> player;
};

TEST_F(MediaBlockPlayerTest, TheCurrentVideoIsTheCurrentEventsOwnMaterial) {
    // The internal video stave has no event, so events and materials no longer line up after it.
    MediaBlockPlayer& p = load(R"([{"id":1,"type":"video","url":"http://h/a.mp4","duration":10},
        {"id":2,"type":"demo","show_type":3},{"id":3,"type":"video","url":"http://h/b.mp4","duration":10},
        {"id":4,"type":"image","url":"p.png"}])");
    // Four materials give three events: material 2 has none.
    ASSERT_EQ(p._bitEvents.size(), 3u);
    p._curEventIndex = eventOf(3);
    EXPECT_EQ(p.GetCurLocalVideoPath(), LessonUtil::URLtoLessonPath("http://h/b.mp4", "L7", true));
    p._curEventIndex = eventOf(4);
    EXPECT_EQ(p.GetCurLocalVideoPath(), "") << "a picture has no video";
    EXPECT_EQ(p.getCurrentPosition(), p.GetCurRes()->timeNode) << "without its video open, a material's start";
    EXPECT_EQ(shell.registered, 1) << "the picture view's close and tap reach the screen";
}

TEST_F(MediaBlockPlayerTest, ARebuildShowsOnlyTheCurrentMaterialsKind) {
    MediaBlockPlayer& p = load(R"([{"id":1,"type":"video","url":"v.mp4","duration":60},{"id":2,"type":"image"},
        {"id":3,"type":"audio","url":"s.mp3"},{"id":4,"type":"image"},{"id":5,"type":"choice_group"}])");
    RecordingView& image = viewOf(ResourceType_Image);
    RecordingView& audio = viewOf(ResourceType_Audio);
    const int at4 = p.timeline().blocks.at(4)->timeNode;
    // Set before the rebuild: the time says which materials have been passed, and the current
    // event says which kind stays visible.
    p._curEventIndex = eventOf(4);
    p.resetObjectsStatus(at4);
    EXPECT_EQ(image.last(), "Show 4") << "the later of two pictures";
    EXPECT_EQ(audio.last(), "Hidden") << "the sound is of another kind than the current material";
    EXPECT_TRUE(p._eventsEnd == false);
    p._curEventIndex = eventOf(5);
    // At the total duration the quiz has been passed too, so the end flag is set; at at4 it was
    // still ahead.
    p.resetObjectsStatus(p.timeline().totalDuration);
    EXPECT_EQ(image.last(), "Hidden") << "the current material is a quiz";
    EXPECT_TRUE(p._eventsEnd);
    p.resetObjectsStatus(-1);
    EXPECT_FALSE(p._eventsEnd) << "before every material nothing is replayed";
    EXPECT_EQ(p.eventIndexAt(at4), eventOf(4));
    // A material lasts until just before the next one starts, so one step earlier than picture 4
    // the sound of material 3 is current.
    EXPECT_EQ(p.eventIndexAt(at4 - 1), eventOf(3));
}

TEST_F(MediaBlockPlayerTest, FiringAPictureShowsItAndCountsItSeen) {
    MediaBlockPlayer& p = load(R"([{"id":1,"type":"video","url":"v.mp4","duration":60},{"id":2,"type":"image_voice",
        "image_url":"p.png","voice_url":"v.mp3"},{"id":3,"type":"tuner"}])");
    p._curEventIndex = eventOf(2);
    // The event and its index are passed separately, and the index is what the shell's
    // materialShown receives.
    p.doBITEvent(p._bitEvents[static_cast<std::size_t>(eventOf(2))], eventOf(2));
    EXPECT_EQ(viewOf(Resourcetype_ImageAndAudio).last(), "Show 2");
    EXPECT_TRUE(shell.audioButton) << "a picture with a voice offers its voice";
    EXPECT_EQ(shell.shown, std::vector<int>{eventOf(2)});
    EXPECT_FLOAT_EQ(screen.slider, p.fractionOf(p.timeline().blocks.at(2)->timeNode)) << "the slider stands at it";
    // A material whose kind has no view here is passed over.
    p._curEventIndex = eventOf(3);
    p.doBITEvent(p._bitEvents[static_cast<std::size_t>(eventOf(3))], eventOf(3));
    // Still the one entry left by the picture, so the tuner was not reported as shown.
    EXPECT_EQ(shell.shown.size(), 1u);
}

} // namespace
} // namespace pellomar::testing
