/*
 * Turns a lesson reply's materials into records, start times and events in two passes. The first
 * pass makes a record for each material and stores the same pointer in both id maps. The second
 * derives the slot length from the video lengths and the slider width, then walks the materials in
 * order, writing each start into its shared record and building the event from it. It finds
 * records by id, so the first pass must have run. The remaining functions look things up in the
 * finished timeline, write medal flags into resources and sort types into practices and shown
 * material.
 */
#include "lesson/timeline/media_block_timeline.h"

#include "content/lessons/lesson_util.h"
#include "lesson/timeline/bit_parse.h"
#include "platform/data/json.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

using namespace ZIR;

namespace {

// Agrees with `materialType`, where "video" is the one type text that gives ResourceType_Video.
// The slot calculation and the layout would otherwise disagree on which materials take a slot.
bool isVideoMaterial(const JsonNode& m) { return m["type"].asString() == "video"; }

// "score" and "demo" depend on "show_type", so they are settled before the table lookup. A demo
// with another show type and no "url" becomes the internal video stave, which later gets no event.
// Type texts not handled here fall back to Text.
ResourceType materialType(const JsonNode& m) {
    static const std::map<std::string, ResourceType, std::less<>> kTypes = {
        {"video", ResourceType_Video},
        {"image", ResourceType_Image},
        {"image_voice", Resourcetype_ImageAndAudio},
        {"audio", ResourceType_Audio},
        {"tuner", ResourceType_Tuner},
        {"kalimba_tuner", ResourceType_KalimbaTuner},
        {"metronome", ResourceType_Metronome},
        {"chord_group", ResourceType_Chord},
        {"new_chord_group", ResourceType_ChordNew},
        {"jianpu", ResourceType_NumberedScore},
        {"jianpu_demo", ResourceType_NumberedScoreVideo},
        {"tipstext", ResourceType_TipsText},
        {"expand_info", ResourceType_Ex},
        {"choice_group", ResourceType_Quiz},
        {"blueteeth", ResourceType_BlueTooth},
        {"game", ResourceType_MusicalBasisGame},
        {"game_guide", ResourceType_GuideGame},
    };
    const std::string kind = m["type"].asString();
    const int show = m["show_type"].asInt();
    if (kind == "score") return show == 5 || show == 6 ? ResourceType_MusicalNotation : ResourceType_Stave;
    if (kind == "demo") {
        switch (show) {
        case 1: return ResourceType_ZqGamePractice;
        case 2: return ResourceType_DrumGamePractice;
        case 5:
        case 6: return ResourceType_MusicalNotationVideo;
        default: return m["url"].asString().empty() ? ResourceType_VideoStaveInternal : ResourceType_VideoStaveExternal;
        }
    }
    auto it = kTypes.find(kind);
    return it == kTypes.end() ? ResourceType_Text : it->second;
}

/// Practices whose event carries a three-number pass rule from the material.
bool takesMaterialRule(ResourceType t) {
    switch (t) {
    case ResourceType_Chord:
    case ResourceType_Stave:
    case ResourceType_VideoStaveExternal:
    case ResourceType_NumberedScore:
    case ResourceType_NumberedScoreVideo:
    case ResourceType_DrumGamePractice:
    case ResourceType_MusicalNotation:
    case ResourceType_MusicalNotationVideo: return true;
    default: return false;
    }
}

// Builds the play event for a branch. The time is written to both the event and its payload; the
// caller still has to set the outer `resourceId` and `absoluteTime`.
BITEvent doSubTimeLineEvent(const BITMediaBlockResource& r, int time, int limitTime, std::vector<int> rule) {
    BITEvent e;
    e.type = BITEventType_BranchTimeline;
    e.time = time;
    BITEvent_BranchTimeline b;
    b.time = time;
    b.type = BITEventType_BranchTimeline;
    b.resourceId = r.id;
    b.subType = BITEventType_Play;
    b.limitTime = limitTime;
    b.ruleArr = std::move(rule);
    e.obj = std::move(b);
    return e;
}

} // namespace

// Uses `find` rather than `[]`, so an unknown id gives null without adding an empty entry to
// `blocks`.
BITMediaBlockResourcePtr MediaBlockTimeline::blockOf(const BITEvent& event) const {
    auto it = blocks.find(event.resourceId);
    return it == blocks.end() ? nullptr : it->second;
}

int MediaBlockTimeline::videoIndex(int id) const {
    for (std::size_t i = 0; i < videosResourceList.size(); ++i)
        if (videosResourceList[i] && videosResourceList[i]->id == id) return static_cast<int>(i);
    return -1;
}

// Adds the played part of each video, so the clock stands still between videos. With 60000 ms
// videos starting at 0 and 76500, time 70000 gives 60000, and time 80000 gives 60000 + 3500 =
// 63500.
int MediaBlockTimeline::videoTimeAt(int ms) const {
    int shown = 0;
    for (const auto& v : videosResourceList)
        if (v && ms > v->timeNode) shown += std::min(v->duration, ms - v->timeNode);
    return shown;
}

BITMediaBlockResourcePtr mediaBlockResource(const JsonNode& m, const std::string& lessonId) {
    auto r = std::make_shared<BITMediaBlockResource>();
    r->id = m["id"].asInt();
    r->name = m["name"].asString();
    r->pre_guide_url = m["pre_guide_url"].asString();
    r->inlive_countdown = m["inlive_countdown"].asInt();
    // The name stands in when the material has no remarks.
    r->remarks = m["remarks"].asString().empty() ? r->name : m["remarks"].asString();
    r->data = BITParse::ConvertAPIResourceData(m, lessonId);
    r->sub_type = m["show_type"].asInt();
    r->type = materialType(m);
    switch (r->type) {
    case ResourceType_Video:
        // "duration" is in seconds and the record in ms, so 12.5 becomes 12500. Without a positive
        // length, neither the duration nor the video address is set.
        if (m["duration"].asFloat() > 0) {
            r->duration = static_cast<int>(m["duration"].asFloat() * 1000);
            r->videoUrl = m["url"].asString();
        }
        break;
    case ResourceType_Image:
    case Resourcetype_ImageAndAudio:
        r->imageUrl = m["image_url"].asString();
        if (r->type == Resourcetype_ImageAndAudio) r->audioUrl = m["voice_url"].asString();
        // The picture view shows the data's address: a material that names its picture only as "image_url" would
        // show an empty frame.
        if (const auto* d = r->dataAs<SampleData>(); (!d || d->url.empty()) && !r->imageUrl.empty())
            r->data = SampleData{r->imageUrl};
        break;
    case ResourceType_Audio: r->audioUrl = m["url"].asString(); break;
    // For the two game types the sub type comes from their own key, replacing the "show_type"
    // stored above.
    case ResourceType_MusicalBasisGame: r->sub_type = m["game_type"].asInt(); break;
    case ResourceType_GuideGame: r->sub_type = m["guide_type"].asInt(); break;
    case ResourceType_TipsText:
        // "tips_data" holds the bubble in the timeline's own form, which the tips view reads.
        if (m["tips_data"].exists()) r->data = BITParse::ConvertResourceData(ResourceType_TipsText, m["tips_data"]);
        break;
    default: break;
    }
    return r;
}

// Solves slot / (videoMs + others * slot) = kSlotPixels / sliderWidth for the slot. With 120000 ms
// of video, two other materials and 600 pixels, room is 600 - 120 = 480 and the slot is 120000 *
// 60 / 480 = 15000 ms. The total is then 150000 ms, of which one slot is a tenth, or 60 pixels.
int calculateInteractionOffsetDuration(const std::vector<JsonNode>& materials, std::size_t count, float sliderWidth) {
    long long videoMs = 0;
    int others = 0;
    for (std::size_t i = 0; i < count && i < materials.size(); ++i) {
        // Widened before multiplying, so that long videos and their sum do not overflow an int in
        // ms.
        if (isVideoMaterial(materials[i])) videoMs += static_cast<long long>(materials[i]["duration"].asInt()) * 1000;
        else ++others;
    }
    // Without video time there is no scale to derive a slot from, so the slot is 0.
    if (videoMs == 0) return 0;
    const float room = sliderWidth - static_cast<float>(others * MediaBlockTimeline::kSlotPixels);
    // No pixels are left for the videos, and the division below would fail or turn negative.
    // Sharing out the video time instead gives 100000 ms of video and five other materials a slot
    // of 20000 ms each. The zero test covers a slider without width and no other materials.
    if (room <= 0) return others > 0 ? static_cast<int>(videoMs / others) : 0;
    return static_cast<int>(static_cast<float>(videoMs) * MediaBlockTimeline::kSlotPixels / room);
}

// `time` is either 0 or the slot length, depending on the type; the place on the lesson's timeline
// goes into `absoluteTime`, taken from `timeNode`. The start must therefore be final before this
// is called.
BITEvent prepareEventNodeData(const BITMediaBlockResource& r, const JsonNode& material, int offset) {
    BITEvent e;
    switch (r.type) {
    case ResourceType_Image:
    case ResourceType_Audio:
    case Resourcetype_ImageAndAudio: {
        const int time = r.type == ResourceType_Image ? 0 : offset;
        e.type = BITEventType_Show;
        e.time = time;
        BITEvent_Show show;
        show.time = time;
        show.type = BITEventType_Show;
        show.resourceId = r.id;
        show.x = -1;
        show.y = -1;
        e.obj = std::move(show);
        break;
    }
    case ResourceType_BlueTooth:
    // These two start at 0 and carry the slot length as their limit, whereas the other branches
    // start at the slot length with a limit of -1.
    case ResourceType_TipsText: e = doSubTimeLineEvent(r, 0, offset, {}); break;
    case ResourceType_Tuner: {
        const auto* tuner = r.dataAs<TunerData>();
        // The rule is a list of ones: four when the tuner's type is not 0, otherwise six, which
        // also covers a record without tuner data.
        e = doSubTimeLineEvent(r, offset, -1, std::vector<int>(tuner && tuner->type != 0 ? 4 : 6, 1));
        break;
    }
    default:
        if (takesMaterialRule(r.type)) {
            std::vector<int> rule{0, 0, 0};
            const JsonNode& given = material["ruleArr"];
            // A missing or empty "ruleArr" leaves the rule at three zeros; of a longer one, the
            // first three numbers are used.
            if (given.isArray() && given.size() > 0)
                for (std::size_t i = 0; i < 3; ++i) rule[i] = given[i].asInt();
            e = doSubTimeLineEvent(r, offset, -1, std::move(rule));
        } else {
            e = doSubTimeLineEvent(r, offset, -1, {});
        }
        break;
    }
    e.resourceId = r.id;
    e.absoluteTime = r.timeNode;
    return e;
}

void prepareMediaBlockResources(MediaBlockTimeline& t, const std::string& lessonId) {
    t.blocks.clear();
    t.bitResources.clear();
    for (const JsonNode& m : t.bitMaterialsNodeArr) {
        BITMediaBlockResourcePtr r = mediaBlockResource(m, lessonId);
        // Both maps hold the same record, so a start time or medal flag written through one is
        // seen through the other.
        t.blocks[r->id] = r;
        t.bitResources[r->id] = r;
        if (r->type == ResourceType_Video) t.videosResourceList.push_back(r);
    }
    // Materials of one id share the record: the videos' list takes the final records.
    for (auto& v : t.videosResourceList) v = t.blocks[v->id];
}

void prepareEventTimeNode(MediaBlockTimeline& t, float sliderWidth) {
    const std::size_t n = t.bitMaterialsNodeArr.size();
    t.videoDuration = 0;
    t.interactionNodesOffsetDuration = calculateInteractionOffsetDuration(t.bitMaterialsNodeArr, n, sliderWidth);
    const int o = t.interactionNodesOffsetDuration;
    BITMediaBlockResourcePtr previous;
    for (std::size_t i = 0; i < n; ++i) {
        // `[]` would insert a null record for an id that is not there, and the next line
        // dereferences it. Every id must already have been entered by
        // `prepareMediaBlockResources`.
        BITMediaBlockResourcePtr r = t.blocks[t.bitMaterialsNodeArr[i]["id"].asInt()];
        const bool video = r->type == ResourceType_Video;
        if (video) t.videoDuration += r->duration;
        if (previous) {
            // A video follows after a tenth of a slot, anything else after a whole one. With a
            // slot of 15000, a picture after a 60000 ms video from 0 starts at 75000; if the
            // picture's duration is 0, the next video starts at 76500.
            const int gap = video ? static_cast<int>(std::floor(static_cast<float>(o) * 0.1f)) : o;
            r->timeNode = previous->timeNode + previous->duration + gap;
        }
        const bool last = i + 1 == n;
        if (!video && !last) {
            const ResourceType next = materialType(t.bitMaterialsNodeArr[i + 1]);
            // Looks one material ahead: set when a picture, a voiced picture or a video follows,
            // but not for plain audio.
            r->autoNextStep =
                next == ResourceType_Image || next == ResourceType_Video || next == Resourcetype_ImageAndAudio;
        }
        if (last) t.totalDuration = r->timeNode;
        // The internal video stave is left out of the events but still becomes `previous`, so it
        // keeps its place in the layout.
        if (r->type != ResourceType_VideoStaveInternal)
            t.bitEvents.push_back(prepareEventNodeData(*r, t.bitMaterialsNodeArr[i], o));
        previous = r;
    }
}

MediaBlockTimeline buildMediaBlockTimeline(const JsonNode& materials, const std::string& lessonId, float sliderWidth) {
    MediaBlockTimeline t;
    // Null entries are dropped first, so that index i + 1 in the later pass is the material that
    // really follows.
    for (const JsonNode& m : materials.items())
        if (m.exists()) t.bitMaterialsNodeArr.push_back(m);
    prepareMediaBlockResources(t, lessonId);
    prepareEventTimeNode(t, sliderWidth);
    return t;
}

bool GetMadelState(const JsonNode& materials, int id) {
    // The first material with the id decides. The text "false" counts as false, whatever `asBool`
    // makes of a string.
    for (const JsonNode& m : materials.items())
        if (m["id"].asInt() == id) return m["medal_stat"].asBool() && m["medal_stat"].asString() != "false";
    return false;
}

// Here `url` may hold a whole material as JSON text instead of an address. An object gets the flag
// for its own "id" and is written back; an array is only written back in the parser's form,
// without a flag. Other text stays unchanged.
void AppendJsonBit_MedalState(ResourceMap& resources, const JsonNode& materials) {
    for (auto& [id, r] : resources) {
        auto* sample = r ? std::get_if<SampleData>(&r->data) : nullptr;
        if (!sample) continue;
        JsonNode node = JsonNode::parse(sample->url);
        if (node.isObject()) {
            node.set("medal_stat", JsonNode(GetMadelState(materials, node["id"].asInt())));
            sample->url = node.dump();
        } else if (node.isArray()) {
            sample->url = node.dump();
        }
    }
}

// A new type is not counted until it is listed here, and the default case keeps the compiler from
// pointing out the omission. Carrying a pass rule is not enough: NumberedScore and MusicalNotation
// have one but are not counted.
bool isCountedPractice(ResourceType type) {
    switch (type) {
    case ResourceType_Image:
    case ResourceType_Audio:
    case ResourceType_Chord:
    case ResourceType_Tuner:
    case ResourceType_Stave:
    case ResourceType_VideoStaveInternal:
    case ResourceType_VideoStaveExternal:
    case ResourceType_Quiz:
    case ResourceType_ZqGamePractice:
    case ResourceType_NumberedScoreVideo:
    case ResourceType_ChordNew:
    case ResourceType_KalimbaTuner:
    case ResourceType_DrumStavePractice:
    case ResourceType_MusicalNotationVideo:
    case ResourceType_MusicalBasisGame:
    case ResourceType_StaveGame:
    case Resourcetype_ImageAndAudio: return true;
    default: return false;
    }
}

// The drum game is registered without being counted, so registered entries can outnumber the
// counted practices.
bool isRegisteredPractice(ResourceType type) {
    return isCountedPractice(type) || type == ResourceType_DrumGamePractice;
}

// These are the types that `prepareEventNodeData` gives a Show event; the two lists must stay in
// step.
bool isShownMaterial(ResourceType type) {
    return type == ResourceType_Image || type == ResourceType_Audio || type == Resourcetype_ImageAndAudio;
}

} // namespace pellomar
