/*
 * Feeds short JSON lessons to buildMediaBlockTimeline and checks what comes out: each material's
 * start on the lesson's clock, its resource record and the events made for it. Starts are
 * cumulative, so one wrong length or slot moves all that follows, and the expected values build on
 * one another. The MediaBlockPracticeBookTest cases go further down the same path: they pass a
 * finished timeline's events and resources to buildMediaBlockPracticeBook, which turns stored
 * progress into coloured dots, and then to practicesDone for the end card.
 */
#include "lesson/timeline/media_block_timeline.h"

#include "lesson/screen/practice_book.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace ZIR;

// The width matters as much as the materials: a material that is not a video gets its length on
// the clock from the pixels its slot takes.
MediaBlockTimeline build(std::string_view materials, float width = 1000) {
    return buildMediaBlockTimeline(JsonNode::parse(materials), "L1", width);
}

// Durations are written in seconds and come out in milliseconds. The order gives both kinds of
// neighbour: a material before a video and two materials in a row without one.
const char* kExample = R"([
    {"id":1,"type":"video","url":"a.mp4","duration":100},
    {"id":2,"type":"tuner","instrument_type":"ukulele"},
    {"id":3,"type":"video","url":"b.mp4","duration":200},
    {"id":4,"type":"image","image_url":"p.svg"},
    {"id":5,"type":"choice_group"}])";

TEST(MediaBlockTimelineTest, MaterialsLieEndToEndWithOneSlotEachBesideTheVideos) {
    // Three slots of 60 pixels leave 820 for the videos, so a slot is worth 300000 * 60 / 820 =
    // 21951 ms, cut down from 21951.2.
    const MediaBlockTimeline t = build(kExample);
    // 300 s of video over a slider of 1000 pixels, 180 of them for the three other materials.
    EXPECT_EQ(t.interactionNodesOffsetDuration, 21951);
    auto at = [&](int id) { return t.blocks.at(id)->timeNode; };
    EXPECT_EQ(at(1), 0);
    // The slot lies before its material: the tuner starts at 121951, one slot after the first
    // video ends.
    EXPECT_EQ(at(2), 100000 + 21951);
    // A tenth of 21951 is cut to 2195, which puts the second video at 121951 + 2195 = 124146.
    EXPECT_EQ(at(3), at(2) + 2195) << "a video follows a tenth of a slot after the material before it";
    // 124146 + 200000 + 21951 = 346097 for the image; the choice group follows one slot later at
    // 368048.
    EXPECT_EQ(at(4), at(3) + 200000 + 21951);
    EXPECT_EQ(at(5), at(4) + 21951);
    EXPECT_EQ(t.totalDuration, at(5)) << "the last material's start, not its end";
    EXPECT_EQ(t.videoDuration, 300000);
    EXPECT_TRUE(t.blocks.at(2)->autoNextStep) << "the tuner is followed by a video";
    // The image is followed by a choice group and the choice group by nothing, so neither gets the
    // flag the tuner has.
    for (int id : {1, 3, 4, 5}) EXPECT_FALSE(t.blocks.at(id)->autoNextStep) << id;
    ASSERT_EQ(t.videosResourceList.size(), 2u);
    // The index counts videos, not materials: id 3 is the third material but the second video,
    // hence 1. An id that is no video gives -1.
    EXPECT_EQ(t.videoIndex(3), 1);
    EXPECT_EQ(t.videoIndex(4), -1);

    // The events stand in order of time, which lets the checks below pick them by position: 1 is
    // the tuner, 3 the image, 4 the choice group.
    ASSERT_EQ(t.bitEvents.size(), 5u);
    for (std::size_t i = 0; i + 1 < t.bitEvents.size(); ++i)
        EXPECT_LE(t.bitEvents[i].absoluteTime, t.bitEvents[i + 1].absoluteTime);
    const BITEvent& tuner = t.bitEvents[1];
    ASSERT_EQ(tuner.type, BITEventType_BranchTimeline);
    const auto* b = tuner.payload<BITEvent_BranchTimeline>();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->subType, BITEventType_Play);
    EXPECT_EQ(b->limitTime, -1);
    EXPECT_EQ(b->ruleArr, std::vector<int>(4, 1)) << "a ukulele tuner has four strings to tune";
    // This is the length of the slot, not the start on the lesson's clock: that is 121951 for the
    // tuner and is carried by absoluteTime.
    EXPECT_EQ(tuner.time, 21951);
    const BITEvent& image = t.bitEvents[3];
    EXPECT_EQ(image.type, BITEventType_Show);
    EXPECT_EQ(image.payload<BITEvent_Show>()->time, 0);
    EXPECT_EQ(image.absoluteTime, at(4));
    EXPECT_TRUE(t.bitEvents[4].payload<BITEvent_BranchTimeline>()->ruleArr.empty());
}

TEST(MediaBlockTimelineTest, EachMaterialTypeGivesItsResource) {
    const MediaBlockTimeline t = build(R"([
        {"id":1,"type":"score","show_type":5},
        {"id":2,"type":"score","show_type":1,"ruleArr":[1,80]},
        {"id":3,"type":"demo","show_type":3},
        {"id":4,"type":"demo","show_type":3,"url":"v.mp4"},
        {"id":5,"type":"demo","show_type":2},
        {"id":6,"type":"game","game_type":63,"show_type":9},
        {"id":7,"type":"game_guide","guide_type":4},
        {"id":8,"type":"image_voice","image_url":"p.png","voice_url":"v.mp3"},
        {"id":9,"type":"audio","url":"s.mp3"},
        {"id":10,"type":"Video"},
        {"id":11,"type":"tuner"},
        {"id":12,"type":"video","url":"x.mp4"},
        null])");
    auto type = [&](int id) { return t.blocks.at(id)->type; };
    EXPECT_EQ(type(1), ResourceType_MusicalNotation);
    EXPECT_EQ(type(2), ResourceType_Stave);
    // Ids 3 and 4 share type and show_type; having a url is what makes the second one external.
    EXPECT_EQ(type(3), ResourceType_VideoStaveInternal);
    EXPECT_EQ(type(4), ResourceType_VideoStaveExternal);
    EXPECT_EQ(type(5), ResourceType_DrumGamePractice);
    EXPECT_EQ(type(6), ResourceType_MusicalBasisGame);
    // Id 6 also carries a show_type of 9, so taking the sub type from the wrong field would show
    // here.
    EXPECT_EQ(t.blocks.at(6)->sub_type, 63) << "a game's sub type is its game type";
    EXPECT_EQ(type(7), ResourceType_GuideGame);
    EXPECT_EQ(t.blocks.at(7)->sub_type, 4);
    EXPECT_EQ(type(8), Resourcetype_ImageAndAudio);
    EXPECT_EQ(t.blocks.at(8)->audioUrl, "v.mp3");
    EXPECT_EQ(t.blocks.at(8)->dataAs<SampleData>()->url, "p.png") << "the picture view is given the picture";
    EXPECT_EQ(t.blocks.at(9)->audioUrl, "s.mp3");
    EXPECT_EQ(type(10), ResourceType_Text) << "types are compared exactly";
    EXPECT_EQ(t.blocks.at(12)->duration, 0);
    EXPECT_TRUE(t.blocks.at(12)->videoUrl.empty()) << "a video without a length has no address of its own";
    // The one entry is id 12. Neither the demo with a url, id 4, nor the capitalised "Video", id
    // 10, counts as a video.
    EXPECT_EQ(t.videosResourceList.size(), 1u) << "it is still one of the lesson's videos";
    EXPECT_EQ(t.bitMaterialsNodeArr.size(), 12u) << "null materials are dropped";

    EXPECT_EQ(t.bitEvents.size(), 11u) << "the internal video stave has no event";
    // Gives the rule of the first event that belongs to the resource. The fallback {-1} equals
    // none of the rules expected below, so a missing event fails the comparison.
    auto rule = [&](int id) {
        for (const BITEvent& e : t.bitEvents)
            if (e.resourceId == id) return e.payload<BITEvent_BranchTimeline>()->ruleArr;
        return std::vector<int>{-1};
    };
    // A rule is filled up with zeros to three elements: {1, 80} becomes {1, 80, 0}, and a score
    // without a rule gets three zeros.
    EXPECT_EQ(rule(2), (std::vector<int>{1, 80, 0}));
    EXPECT_EQ(rule(1), (std::vector<int>{0, 0, 0}));
    // Id 11 names no instrument and gets six ones, against four for the ukulele in kExample.
    EXPECT_EQ(rule(11), std::vector<int>(6, 1)) << "a guitar tuner";
    for (const BITEvent& e : t.bitEvents)
        if (e.resourceId == 8) EXPECT_EQ(e.payload<BITEvent_Show>()->time, t.interactionNodesOffsetDuration);
}

TEST(MediaBlockTimelineTest, TipsKeepTheirBubbleInTheFormTheirViewReads) {
    const MediaBlockTimeline t = build(R"([{"id":1,"type":"tipstext","tips_text":"old",
        "tips_data":{"tips_text":"跟着唱","tips_size":32,"tips_width":400,"tips_color":"#3B3355"}}])");
    const auto* tips = t.blocks.at(1)->dataAs<TipsTextData>();
    ASSERT_TRUE(tips);
    // The text stands both on the material and inside tips_data, and the inner one wins over
    // "old".
    EXPECT_EQ(tips->tips_text, "跟着唱");
    EXPECT_EQ(tips->tips_size, 32);
    const auto* b = t.bitEvents.at(0).payload<BITEvent_BranchTimeline>();
    EXPECT_EQ(t.bitEvents.at(0).time, 0);
    EXPECT_EQ(b->limitTime, t.interactionNodesOffsetDuration);
}

TEST(MediaBlockTimelineTest, OddLessons) {
    // Without videos nothing has a length: every material stands at 0.
    MediaBlockTimeline none = build(R"([{"id":1,"type":"image"},{"id":2,"type":"choice_group"}])");
    EXPECT_EQ(none.interactionNodesOffsetDuration, 0);
    EXPECT_EQ(none.totalDuration, 0);
    EXPECT_EQ(none.blocks.at(2)->timeNode, 0);
    // One video alone: the lesson's length is its start.
    EXPECT_EQ(build(R"([{"id":1,"type":"video","duration":30}])").totalDuration, 0);
    // A slider too narrow for the slots: the slots share half of it instead of going negative or dividing by 0.
    for (float width : {0.f, 60.f, 120.f}) {
        const MediaBlockTimeline narrow = build(R"([{"id":1,"type":"video","duration":10},{"id":2,"type":"image"},
            {"id":3,"type":"quiz"}])",
                                                width);
        // Two slots of 60 pixels would leave -120, -60 or 0 pixels for the video. With the slots
        // on one half and the video's 10000 ms on the other, both slots together are worth 10000
        // ms and each 5000, whatever the width.
        EXPECT_EQ(narrow.interactionNodesOffsetDuration, 5000) << width;
        EXPECT_GT(narrow.blocks.at(3)->timeNode, narrow.blocks.at(2)->timeNode);
    }
    // Two materials of one id share the record.
    const MediaBlockTimeline twice =
        build(R"([{"id":1,"type":"image","name":"a"},{"id":1,"type":"image","name":"b"}])");
    EXPECT_EQ(twice.blocks.size(), 1u);
    // Both places in the lesson keep their own event, while the later material's fields replace
    // the earlier ones in the shared record.
    EXPECT_EQ(twice.bitEvents.size(), 2u);
    EXPECT_EQ(twice.blocks.at(1)->name, "b");
}

TEST(MediaBlockTimelineTest, MedalFlagsReachTheMaterialsKeptAsJson) {
    // The parsed materials are kept here, where other tests use build, because the medal flags are
    // read from them again after the timeline is built.
    const JsonNode materials = JsonNode::parse(R"([{"id":6,"type":"game","game_type":4,"medal_stat":true},
        {"id":7,"type":"choice_group"},{"id":8,"type":"image","url":"p.png"}])");
    EXPECT_TRUE(GetMadelState(materials, 6));
    EXPECT_FALSE(GetMadelState(materials, 7));
    // An id that no material has counts as having no medal.
    EXPECT_FALSE(GetMadelState(materials, 99));
    MediaBlockTimeline t = buildMediaBlockTimeline(materials, "L1", 1000);
    // This changes the resources, so t cannot be const. The checks below see the change through
    // blocks because both collections refer to the same records.
    AppendJsonBit_MedalState(t.bitResources, materials);
    EXPECT_TRUE(JsonNode::parse(t.blocks.at(6)->dataAs<SampleData>()->url)["medal_stat"].asBool());
    // Material 7 has no medal_stat of its own, yet its JSON must come out with a false written
    // into it.
    EXPECT_EQ(JsonNode::parse(t.blocks.at(7)->dataAs<SampleData>()->url)["medal_stat"].asString(), "false");
    EXPECT_EQ(t.blocks.at(8)->dataAs<SampleData>()->url, "p.png") << "an address is left as it is";
}

TEST(MediaBlockPracticeBookTest, PicturesAndPracticesAreNumberedAndPassedInOrder) {
    const MediaBlockTimeline t = build(R"([
        {"id":1,"type":"video","duration":10},{"id":2,"type":"tuner"},{"id":3,"type":"demo","show_type":2},
        {"id":4,"type":"image"},{"id":5,"type":"game","game_type":4},{"id":6,"type":"metronome"}])");
    PracticeProgress progress;
    const PracticeBook fresh = buildMediaBlockPracticeBook(t.bitEvents, t.bitResources, progress);
    // Counted are the tuner, the image and the game. The dictionary has a fourth entry because the
    // drum game is held to a pass as well.
    EXPECT_EQ(fresh._allPracticeCount, 3) << "the drum game is coloured but not counted; the metronome is neither";
    EXPECT_EQ(fresh._practiceEventPassedDict.size(), 4u);
    EXPECT_FALSE(fresh.allPassed());
    // There is a dot for each event, video included, so dots[1] is the tuner and dots[5] the
    // metronome.
    ASSERT_EQ(fresh.dots.size(), 6u);
    EXPECT_FALSE(fresh.dots[0].labelShown) << "a video's dot has no label";
    EXPECT_EQ(fresh.dots[5].colour, DotColour::Template);
    EXPECT_EQ(fresh.dots[1].colour, DotColour::Red);

    // Three counted practices, two of them passed. The passes are dealt out from the front of the
    // dictionary, so they go to the tuner and the drum game, although the latter is not among the
    // three.
    progress.statusText = "3-2";
    progress.gameStatus = [](int, int) { return 1; };
    const PracticeBook later = buildMediaBlockPracticeBook(t.bitEvents, t.bitResources, progress);
    EXPECT_EQ(later.dots[1].colour, DotColour::Green);
    EXPECT_EQ(later.dots[2].colour, DotColour::Green);
    EXPECT_EQ(later.dots[3].colour, DotColour::Red);

    // The first number is held against _allPracticeCount, which is 3, and not against the four
    // entries of the dictionary.
    progress.statusText = "4-4";
    EXPECT_EQ(buildMediaBlockPracticeBook(t.bitEvents, t.bitResources, progress).passedCount, 0)
        << "progress stored for another count of practices is ignored";

    // The status text still holds the rejected 4-4, so completion has to pass all practices by
    // itself.
    progress.completed = true;
    const PracticeBook done = buildMediaBlockPracticeBook(t.bitEvents, t.bitResources, progress);
    EXPECT_TRUE(done.allPassed());
    EXPECT_EQ(done.dots[4].colour, DotColour::Green) << "in a completed lesson even a faulted game is green";
}

TEST(MediaBlockPracticeBookTest, TheEndCardShowsEachPracticeWithItsPictureAndWhetherItPassed) {
    const MediaBlockTimeline t = build(R"([
        {"id":1,"type":"video","duration":10},{"id":2,"type":"tuner"},{"id":3,"type":"demo","show_type":2},
        {"id":4,"type":"image"},{"id":5,"type":"game","game_type":4},{"id":6,"type":"metronome"}])");
    PracticeProgress progress;
    progress.statusText = "3-2";
    const PracticeBook book = buildMediaBlockPracticeBook(t.bitEvents, t.bitResources, progress);
    const std::vector<PracticeDone> done = practicesDone(book, t.bitEvents, t.bitResources);
    // An ASSERT, because front() and back() below need at least one entry.
    ASSERT_EQ(done.size(), book._practiceEventPassedDict.size()) << "one sticker for each practice held to a pass";
    std::vector<std::string> icons;
    std::vector<bool> passed;
    for (const PracticeDone& d : done) icons.push_back(d.icon), passed.push_back(d.passed);
    EXPECT_EQ(icons.front(), "guitar") << "the tuner, first in the lesson, first on the card";
    EXPECT_EQ(icons.back(), "game");
    EXPECT_EQ(passed, (std::vector<bool>{true, true, false, false})) << "two of the practices passed, in order";
    EXPECT_TRUE(practicesDone(PracticeBook{}, t.bitEvents, t.bitResources).empty());

    // A practice passed by its skip button is passed, and shown as skipped; one not passed is never "skipped".
    PracticeBook skipping = book;
    // The dictionary runs in lesson order: its first key is the tuner, which passed, and its last
    // the game, which did not. Marking both as skipped tests each side of the rule.
    const int firstPassed = skipping._practiceEventPassedDict.begin()->first;
    const int lastUnpassed = skipping._practiceEventPassedDict.rbegin()->first;
    skipping.skippedPractices = {firstPassed, lastUnpassed};
    std::vector<bool> skipped;
    for (const PracticeDone& d : practicesDone(skipping, t.bitEvents, t.bitResources)) skipped.push_back(d.skipped);
    EXPECT_EQ(skipped, (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(skipping.allPassed() == book.allPassed()) << "a skip still counts as a pass for the lesson's rules";
}

} // namespace
} // namespace pellomar
