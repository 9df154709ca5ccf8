/*
 * Plays a ten-second clip through a BITAudioPlayer and checks where playback stands and whether it
 * runs after events, seeks and button presses. The constructor gives the view its clip directly,
 * and play() builds the events that the tests pass to BITPlay. A test activates the view's node
 * first, because an inactive view ignores the calls.
 */
#include "../../support/test_world.h"
#include "lesson/resources/bit_video_player.h"

#include <gtest/gtest.h>

namespace pellomar::testing {
namespace {

using namespace ZIR;

class AudioViewTest : public ::testing::Test {
protected:
    AudioViewTest() {
        view = &world.scene().addRoot("audio").add<BITAudioPlayer>();
        view->_audioClip = AudioClip::create("ten", 48000 * 10, 1, 48000);
        view->_audioSource->setClip(view->_audioClip.get());
        resource->id = 3;
        resource->type = ResourceType_Audio;
    }
    // x is a fraction of the clip, and at is the lesson time of the event in milliseconds.
    BITEvent play(float x, int at) {
        BITEvent e;
        e.type = BITEventType_Play;
        e.absoluteTime = at;
        BITEvent_Play p;
        p.x = x;
        e.obj = p;
        return e;
    }
    TestWorld world;
    BITAudioPlayer* view = nullptr;
    BITResourcePtr resource = std::make_shared<ZIR::BITResource>();
};

TEST_F(AudioViewTest, APlayEventStartsWhereTheLessonStands) {
    view->node().setActive(true);
    view->BITPlay(play(0.5f, 1000), 3000, false);
    // 0.5 * 10 s gives 5 s, and 3000 - 1000 ms adds 2 s, hence 7. In live mode the second part is
    // left out.
    EXPECT_NEAR(view->_audioSource->time(), 7.0f, 0.01f) << "half of ten seconds, and the two seconds since the event";
    view->setInLiveMode(1);
    view->BITPlay(play(0.5f, 1000), 3000, false);
    EXPECT_NEAR(view->_audioSource->time(), 5.0f, 0.01f) << "a live class ignores how long ago the event fired";
}

TEST_F(AudioViewTest, ASeekLeavesTheViewPausedAndAnInactiveViewIgnoresCalls) {
    view->node().setActive(true);
    view->Play();
    EXPECT_TRUE(view->isPlaying);
    view->Seek(1500);
    EXPECT_NEAR(view->_audioSource->time(), 1.5f, 0.01f);
    EXPECT_FALSE(view->isPlaying) << "paused after a seek";
    view->node().setActive(false);
    view->Play();
    EXPECT_FALSE(view->isPlaying);
    view->BITPlay(play(0.1f, 0), 0, true);
    EXPECT_FALSE(view->isPlaying) << "a play event on a hidden view does not start it";
}

TEST_F(AudioViewTest, ThePlayAndPauseOfItsButtonsReachThePlayer) {
    view->node().setActive(true);
    std::vector<std::string> heard;
    view->registerPlayCallback(detached([&](IBITResourceObject&, float speed, int mode, float x, int countdown) {
        heard.push_back("play " + std::to_string(mode) + " " + std::to_string(countdown));
    }));
    view->registerPauseCallback(detached([&](IBITResourceObject&, float x) { heard.push_back("pause"); }));
    view->onPlay(true);
    view->onPlay(false);
    // onPlay(true) reaches the play callback with mode -1 and countdown 0; onPlay(false) reaches
    // the pause callback.
    EXPECT_EQ(heard, (std::vector<std::string>{"play -1 0", "pause"}));
}

} // namespace
} // namespace pellomar::testing
