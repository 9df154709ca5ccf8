/*
 * Checks how BITParse turns two kinds of JSON into lesson objects: timelines, which become a list
 * of events plus a resource map, and the lesson API's material records, which become resources
 * directly. The map is an output that the parser empties before filling, so nothing put there
 * beforehand survives a call. Events and resources hold their details in variants, read here
 * through payload and dataAs with the expected type. One test switches a process-wide flag in
 * ApplicationData and has to switch it back for the tests that follow.
 */
#include "lesson/timeline/bit_parse.h"

#include "core/state/application_data.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace ZIR;

std::vector<BITEvent> parse(std::string_view text, ResourceMap& resources) {
    return BITParse::ParseEvents(text, resources, false);
}

// Each time is a delta added to a running sum: 500, 500 + 0, 500 + 250 = 750, 750 + 10 = 760. The
// event of unknown type 99 still moves the clock and keeps its place in the list, so later events
// would not shift if a type were not understood.
TEST(BITParseTest, EventTimesAddUpInFileOrder) {
    ResourceMap resources;
    auto events = parse(R"({"events":[
        {"time":500,"type":1,"resourceId":3,"x":-1,"y":-1,"ledData":[1,2],"debug":"show"},
        {"time":0,"type":3,"resourceId":3,"speed":1.5,"mode":2,"x":0.25,"countdown":3},
        {"time":250,"type":2,"resourceId":3},
        {"time":10,"type":99,"resourceId":4}]})",
                        resources);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].absoluteTime, 500);
    EXPECT_EQ(events[1].absoluteTime, 500);
    EXPECT_EQ(events[2].absoluteTime, 750);
    EXPECT_EQ(events[3].absoluteTime, 760);
    EXPECT_EQ(events[0].debug, "show");

    const auto* show = events[0].payload<BITEvent_Show>();
    // The assertion ends the test on a null payload, before the lines below read through the
    // pointer.
    ASSERT_TRUE(show);
    EXPECT_EQ(show->x, -1);
    EXPECT_EQ(show->ledData, (std::vector<int>{1, 2}));
    EXPECT_EQ(show->resourceId, 3);
    EXPECT_EQ(show->time, 500) << "the payload copies the event's delta";
    const auto* play = events[1].payload<BITEvent_Play>();
    ASSERT_TRUE(play);
    EXPECT_FLOAT_EQ(play->speed, 1.5f);
    EXPECT_EQ(play->mode, BITPlayMode_ModelPlay);
    EXPECT_FLOAT_EQ(play->x, 0.25f);
    EXPECT_EQ(play->countdown, 3);
    EXPECT_TRUE(events[2].payload<BITEvent_Hidden>()) << "a hidden event still has its (empty) payload";
    EXPECT_TRUE(std::holds_alternative<std::monostate>(events[3].obj)) << "unknown types have no payload";
}

// The sum is clamped after each event, and the next delta starts from the clamped value. 30000 +
// 2147483647 stops at 2147483647, adding 5 changes nothing, and taking off 2147483648 gives -1.
// The same delta again would pass the lower limit, so the sum stops there, and -10 leaves it
// unmoved.
TEST(BITParseTest, EventTimesThatAddUpPastAnIntStayAtItsLimit) {
    ResourceMap resources;
    auto events = parse(R"({"events":[{"time":30000,"type":2},{"time":2147483647,"type":2},{"time":5,"type":2},
        {"time":-2147483648,"type":2},{"time":-2147483648,"type":2},{"time":-10,"type":2}]})",
                        resources);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].absoluteTime, 30000);
    EXPECT_EQ(events[1].absoluteTime, 2147483647);
    EXPECT_EQ(events[2].absoluteTime, 2147483647);
    EXPECT_EQ(events[3].absoluteTime, -1);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so the
    // plain literal would have a wider type.
    EXPECT_EQ(events[4].absoluteTime, -2147483647 - 1);
    EXPECT_EQ(events[5].absoluteTime, -2147483647 - 1);
}

// The event's type number selects which payload the children are read into, so the same key holds
// points, frequencies, chord states or scores. Reading the first child with at throws on an empty
// list instead of reading past its end.
TEST(BITParseTest, RecordedStepsAndBranches) {
    ResourceMap resources;
    auto events = parse(R"({"events":[
        {"time":1,"type":5,"resourceId":1,"children":[{"time":10,"x":0.5,"y":0.25}]},
        {"time":1,"type":8,"resourceId":1,"children":[{"time":5,"fre":440.5}]},
        {"time":1,"type":9,"resourceId":1,"children":[{"time":5,"index":2,"status1":1,"status":[1,0,1]}]},
        {"time":1,"type":10,"resourceId":1,"children":[{"time":5,"beatIndex":3,"status":5,"totalScore":40}]},
        {"time":1,"type":12,"resourceId":1,"subType":8,"limitTime":30,"ruleArr":[1,2]},
        {"time":1,"type":6,"resourceId":1,"children":"not an array"}]})",
                        resources);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_FLOAT_EQ(events[0].payload<BITEvent_Scroll>()->children.at(0).x, 0.5f);
    EXPECT_FLOAT_EQ(events[1].payload<BITEvent_TunerData>()->children.at(0).fre, 440.5f);
    EXPECT_EQ(events[2].payload<BITEvent_ChordData>()->children.at(0).status, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(events[3].payload<BITEvent_StaveData>()->children.at(0).totalScore, 40);
    const auto* branch = events[4].payload<BITEvent_BranchTimeline>();
    // The subType uses the same numbering as the event types: 8 here is the type of the tuner
    // event above.
    EXPECT_EQ(branch->subType, BITEventType_TunerData);
    EXPECT_EQ(branch->ruleArr, (std::vector<int>{1, 2}));
    // Children that are no array cost the event only its list; the event and its Drag payload
    // remain.
    EXPECT_TRUE(events[5].payload<BITEvent_Drag>()->children.empty());
}

// Eight records with seven different ids leave seven entries. The later record replaces the
// earlier one whole, type and data included, so id 1 ends as the sample and keeps nothing of the
// picture.
TEST(BITParseTest, ResourcesByTypeAndTheLaterOfAnIdWins) {
    ResourceMap resources;
    parse(R"({"resources":[
        {"id":1,"name":"first","type":1,"data":{"url":"a.png"}},
        {"id":1,"name":"second","type":2,"data":{"url":"b.mp3"}},
        {"id":2,"type":5,"data":{"guideType":0,"type":1,"stringNum":260,"tunerInfo":{"name":"std","keys":["G4"],
            "values":[67]},"videoArr":["v.mp4"],"voiceArr":["g.mp3"]}},
        {"id":3,"type":4,"data":{"capo":258,"chordInforArr":[{"name":"C","baseFret":1,"fretArr":[0,1,200]}]}},
        {"id":4,"type":9},
        {"id":5,"type":14,"data":{"extendInfoArr":"no"}},
        {"id":6,"type":12,"data":{"tempo":90,"numerator":3,"denominator":4}},
        {"id":7,"type":13,"data":{"tips_text":"拍手","tips_posx":0.5}}]})",
          resources);
    // Indexing the map adds an empty entry for an id it lacks, so the size is checked before the
    // lookups.
    ASSERT_EQ(resources.size(), 7u);
    EXPECT_EQ(resources[1]->name, "second");
    EXPECT_EQ(resources[1]->dataAs<SampleData>()->url, "b.mp3");
    const auto* tuner = resources[2]->dataAs<TunerData>();
    ASSERT_TRUE(tuner);
    // 260 - 256 = 4. The capo below wraps the same way, 258 - 256 = 2.
    EXPECT_EQ(tuner->stringNum, 4) << "truncated to a byte";
    EXPECT_TRUE(tuner->videoArr.empty()) << "guide videos only with guideType 1";
    EXPECT_EQ(tuner->voiceArr.size(), 1u);
    EXPECT_EQ(tuner->tunerInfo.values, (std::vector<int>{67}));
    const auto* chord = resources[3]->dataAs<ChordGroupData>();
    EXPECT_EQ(chord->capo, 2);
    // A fret is a signed byte, so 200 is stored as 200 - 256 = -56, and the expected value needs
    // the same cast to match.
    EXPECT_EQ(chord->chordInforArr.at(0).fretArr.at(2), static_cast<std::int8_t>(200));
    EXPECT_EQ(chord->chordInforArr.at(0).barreNum, 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(resources[4]->data)) << "markers carry no data";
    EXPECT_TRUE(std::holds_alternative<std::monostate>(resources[5]->data));
    EXPECT_EQ(resources[6]->dataAs<MetronomeData>()->numerator, 3);
    EXPECT_EQ(resources[7]->dataAs<TipsTextData>()->tips_text, "拍手");
}

// Covers text that does not parse, a root that is no object, lists of the wrong form and an event
// that is a bare number. Such an event may be dropped or kept with type 0; the loop accepts both.
TEST(BITParseTest, BrokenTimelinesGiveAnEmptyLesson) {
    for (std::string_view text : {"", "not json", "[1,2]", "{\"events\":5,\"resources\":{}}", "{\"events\":[7]}"}) {
        ResourceMap resources;
        // A leftover entry shows that the map is emptied even when the text cannot be parsed.
        resources[9] = std::make_shared<BITResource>();
        auto events = parse(text, resources);
        EXPECT_TRUE(resources.empty()) << text;
        for (auto& e : events) EXPECT_EQ(e.type, 0) << text;
    }
}

TEST(BITParseTest, TestModeTurnsScoresNumbered) {
    ApplicationData::Instance().nsTestModeEnable = true;
    ResourceMap resources;
    BITParse::ParseEvents(R"({"resources":[{"id":1,"type":8,"data":{"qvtName":"x.qvt"}},{"id":2,"type":6}]})",
                          resources, true);
    // Switched off right after the parse, before the checks, so that a check that throws or ends
    // the test cannot leave the flag on for the others.
    ApplicationData::Instance().nsTestModeEnable = false;
    EXPECT_EQ(resources[1]->type, ResourceType_NumberedScoreVideo);
    EXPECT_TRUE(resources[1]->dataAs<VideoStaveData>());
    EXPECT_EQ(resources[2]->type, ResourceType_NumberedScore);
    EXPECT_FALSE(BITParse::hasMusicScoreRender("x.qvt-0-0")) << "numbered scores are not rendered";
}

struct MaterialCase {
    const char* json;
    ResourceType type;
};

// The type name is matched with its case, so "Score" is unknown. For scores and demos show_type
// then picks the kind, with 0 and 7 giving the same demo. An unknown name still yields a resource,
// of type Null, which is why the loop can read the type without a null check.
TEST(BITParseTest, MaterialTypesFromTheLessonApi) {
    const MaterialCase cases[] = {
        {R"({"type":"image","url":"a.png"})", ResourceType_Image},
        {R"({"type":"image_voice","url":"a.png"})", Resourcetype_ImageAndAudio},
        {R"({"type":"score","show_type":5})", ResourceType_MusicalNotation},
        {R"({"type":"score","show_type":1})", ResourceType_Stave},
        {R"({"type":"Score"})", ResourceType_Null},
        {R"({"type":"demo","show_type":7})", ResourceType_VideoStaveExternal},
        {R"({"type":"demo","show_type":0})", ResourceType_VideoStaveExternal},
        {R"({"type":"demo","show_type":1})", ResourceType_ZqGamePractice},
        {R"({"type":"demo","show_type":6})", ResourceType_MusicalNotationVideo},
        {R"({"type":"jianpu_demo"})", ResourceType_NumberedScoreVideo},
        {R"({"type":"kalimba_tuner"})", ResourceType_KalimbaTuner},
        {R"({"type":"choice_group"})", ResourceType_Quiz},
        {R"({"type":"game","game_type":63})", ResourceType_MusicalBasisGame},
        {R"({"type":"lollipop"})", ResourceType_Null},
    };
    for (const auto& c : cases) {
        auto r = BITParse::ParseAPIResource(JsonNode::parse(c.json));
        EXPECT_EQ(r->type, c.type) << c.json;
    }
    EXPECT_EQ(BITParse::ConvertAPIResourceType("audio", 0), ResourceType_Null);
    EXPECT_EQ(BITParse::ConvertAPIResourceType("video", 0), ResourceType_Video);
}

// API records use other field names than timelines: tuning_fret fills capo, tuning_to fills addKey
// and base_fret fills baseFret.
TEST(BITParseTest, MaterialFields) {
    auto tuner = BITParse::ParseAPIResource(JsonNode::parse(
        R"({"id":7,"name":"调音","type":"tuner","instrument_type":"ukulele","guide_type":1,"video_arr":["a"],
            "dur_arr":[[1,2]],"tuning_method":{"name":"std","keys":["G4","C4","E4","A4"]},"show_type":3})"));
    EXPECT_EQ(tuner->remarks, "调音") << "remarks fall back to the name";
    EXPECT_EQ(tuner->sub_type, 3);
    const auto* t = tuner->dataAs<TunerData>();
    EXPECT_EQ(t->type, 1);
    EXPECT_EQ(t->stringNum, 4);
    EXPECT_EQ(t->durArr, (std::vector<std::vector<int>>{{1, 2}}));

    auto game = BITParse::ParseAPIResource(JsonNode::parse(R"({"id":8,"type":"game","game_type":63,"show_type":2})"));
    // For a game sub_type comes from game_type, so the show_type of 2 is passed over; the tuner
    // above has its show_type there.
    EXPECT_EQ(game->sub_type, 63);
    // A game's url holds JSON text instead of an address, so it is parsed again to reach the game
    // type.
    EXPECT_EQ(JsonNode::parse(game->dataAs<SampleData>()->url)["game_type"].asInt(), 63);

    auto chords = BITParse::ParseAPIResource(JsonNode::parse(
        R"({"type":"chord_group","tuning_fret":2,"tuning_to":-3,"chords":[{"name":"G","base_fret":3,"frets":[3,2]}]})"));
    const auto* c = chords->dataAs<ChordGroupData>();
    EXPECT_EQ(c->capo, 2);
    EXPECT_FLOAT_EQ(c->addKey, -3);
    EXPECT_EQ(c->chordInforArr.at(0).baseFret, 3);

    auto block = BITParse::ParseAPIMediaBlockResource(JsonNode::parse(R"({"id":1,"type":"video","duration":2.5})"));
    // The API's duration is multiplied by 1000: 2.5 becomes 2500.
    EXPECT_EQ(block->duration, 2500);
}

// The list keeps both records, but the map keeps the first, the opposite of what ParseEvents does
// with a repeated id.
TEST(BITParseTest, MaterialArraysKeepTheFirstOfAnIdInTheMap) {
    ResourceMap resources;
    auto list = BITParse::ParseAPIResourceArr(
        JsonNode::parse(R"([{"id":1,"name":"a","type":"image"},{"id":1,"name":"b","type":"video"}])"), resources);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(resources.at(1)->name, "a");
    // An empty node gives an empty list and also clears the map filled by the call before, so
    // results of several calls do not pile up in one map.
    EXPECT_TRUE(BITParse::ParseAPIResourceArr(JsonNode(), resources).empty());
    EXPECT_TRUE(resources.empty());
}

} // namespace
} // namespace pellomar
