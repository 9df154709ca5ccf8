/*
 * Reads lessons from JSON into resources and events, from two sources: a timeline text with its
 * own resources and events, and the materials of the lesson API. Both end in the same data types,
 * so the rest of the program needn't know the source; only key names and a few rules differ. In a
 * timeline the resources are read first, and scores may be rendered on the way; the events follow,
 * their time steps added up to absolute times. Reading is lenient: a missing member becomes 0, an
 * empty text or an empty list, and an unknown type gets an empty payload.
 */
#include "lesson/timeline/bit_parse.h"

#include "core/state/application_data.h"
#include "platform/data/json.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pellomar {

using namespace ZIR;

namespace {

// ---- Reading rules shared by every key.

int num(const JsonNode& n) { return n.isNumber() || n.isText() ? n.asInt() : 0; }
// A value written as text is read as a number too; what is neither number nor text counts as 0.
float real(const JsonNode& n) { return n.isNumber() || n.isText() ? n.asFloat() : 0.0f; }
std::string text(const JsonNode& n) { return n.exists() ? n.asString() : std::string(); }

std::vector<int> ints(const JsonNode& n) {
    std::vector<int> out;
    if (!n.isArray()) return out;
    out.reserve(n.size());
    // An item that can't be read becomes 0 instead of being dropped, so the others keep their
    // positions.
    for (const JsonNode& item : n.items()) out.push_back(num(item));
    return out;
}
std::vector<std::int8_t> signedBytes(const JsonNode& n) {
    std::vector<std::int8_t> out;
    // Keeps the low eight bits as a signed value, so -1 stays -1 and 255 becomes -1 as well.
    for (int v : ints(n)) out.push_back(static_cast<std::int8_t>(v));
    return out;
}
std::vector<std::string> texts(const JsonNode& n) {
    std::vector<std::string> out;
    if (!n.isArray()) return out;
    out.reserve(n.size());
    for (const JsonNode& item : n.items()) out.push_back(text(item));
    return out;
}
std::vector<std::vector<int>> intArrays(const JsonNode& n) {
    std::vector<std::vector<int>> out;
    if (!n.isArray()) return out;
    // An inner item that is no list gives an empty list, so the outer positions still match the
    // data.
    for (const JsonNode& item : n.items()) out.push_back(ints(item));
    return out;
}
// Calls read for each item in order, so the result has as many entries as the JSON list; anything
// but a list gives an empty result.
template <class T, class F>
std::vector<T> each(const JsonNode& n, F read) {
    std::vector<T> out;
    if (!n.isArray()) return out;
    out.reserve(n.size());
    for (const JsonNode& item : n.items()) out.push_back(read(item));
    return out;
}

// Keeps the low eight bits: 6 stays 6, 260 becomes 4.
std::uint8_t byte(const JsonNode& n) { return static_cast<std::uint8_t>(num(n)); }

// ---- Families of resource types.

bool isSampleType(int t) {
    // These types carry a single text in SampleData. From a timeline it is the url; for quizzes,
    // new chords and basis games from the lesson API it is a piece of JSON, so a reader has to
    // know the source.
    switch (t) {
    case ResourceType_Text:
    case ResourceType_Image:
    case ResourceType_Audio:
    case ResourceType_Video:
    case ResourceType_Quiz:
    case ResourceType_ChordNew:
    case ResourceType_MusicalBasisGame: return true;
    default: return false;
    }
}
// Scores without a video, read into StaveData. A type belongs in one family at most, because
// ConvertResourceData takes the first family that matches.
bool isStaveType(int t) {
    switch (t) {
    case ResourceType_Stave:
    case ResourceType_NumberedScore:
    case ResourceType_DrumStave:
    case ResourceType_MusicalNotation:
    case ResourceType_StaveGame: return true;
    default: return false;
    }
}
// Practices that pair a score with a video, read into VideoStaveData; two of the game types belong
// here too.
bool isVideoStaveType(int t) {
    switch (t) {
    case ResourceType_VideoStaveInternal:
    case ResourceType_VideoStaveExternal:
    case ResourceType_ZqGamePractice:
    case ResourceType_NumberedScoreVideo:
    case ResourceType_DrumGamePractice:
    case ResourceType_DrumStavePractice:
    case ResourceType_MusicalNotationVideo: return true;
    default: return false;
    }
}
// Score types whose slice is rendered while the timeline is read; numbered scores and the fish game render their own.
bool rendersStave(int t) {
    return t == ResourceType_Stave || t == ResourceType_DrumStave || t == ResourceType_MusicalNotation;
}
bool rendersVideoStave(int t) { return isVideoStaveType(t) && t != ResourceType_NumberedScoreVideo; }

// Swaps staves for numbered scores within the same family, so the same members are read from the
// data. It has to happen before the conversion: a stave would be rendered there, the numbered
// score is not.
ResourceType testModeType(ResourceType t) {
    if (t == ResourceType_VideoStaveInternal || t == ResourceType_VideoStaveExternal)
        return ResourceType_NumberedScoreVideo;
    if (t == ResourceType_Stave) return ResourceType_NumberedScore;
    return t;
}

// Instrument kind and string count by the API's "instrument_type".
struct Instrument {
    // 2 for a kalimba, 1 for a ukulele, 0 for the rest.
    int type;
    std::uint8_t strings;
};
// A missing or unknown kind falls to the last line, type 0 with 6 strings, so a material always
// gets a usable string count.
Instrument instrumentOf(const JsonNode& material) {
    const std::string kind = text(material["instrument_type"]);
    if (kind == "kalimba") return {2, 17};
    if (kind == "ukulele") return {1, 4};
    return {0, 6};
}

// Copies the event's own time step, type and resource into the payload. The caller must have set
// them on the event already; the payload's other fields keep their defaults.
template <class Payload>
Payload withHead(const BITEvent& e) {
    Payload p;
    p.time = e.time, p.type = e.type, p.resourceId = e.resourceId;
    return p;
}

// Resources that the timeline and the lesson API spell alike.
TipsTextData tipsText(const JsonNode& d) {
    // The values fill TipsTextData by position, so their order must follow its members. The keys
    // must match the JSON letter for letter, tips_hight included.
    return TipsTextData{num(d["tips_width"]), num(d["tips_hight"]),     text(d["tips_text"]), text(d["tips_color"]),
                        num(d["tips_size"]),  text(d["tips_bg_color"]), real(d["tips_posx"]), real(d["tips_posy"])};
}

BLEData bleData(const JsonNode& d) { return BLEData{num(d["ins_type"]), ints(d["ble_arr"])}; }

/// Extra information cards; a list that is there but not a list is no resource.
ResourceData expandData(const JsonNode& arr) {
    // A missing list goes on and gives an ExpandData without cards, which differs from the empty
    // payload returned here.
    if (!arr.isMissing() && !arr.isArray()) return std::monostate{};
    return ExpandData{each<ExpandInfo>(arr, [](const JsonNode& i) {
        return ExpandInfo{num(i["infoType"]), num(i["duration"]), text(i["title"]), text(i["coverUrl"]),
                          text(i["content"])};
    })};
}

/// A tuner guided by videos (guide type 1) carries the videos and their timings, under names that differ by source.
void guideVideos(TunerData& t, const JsonNode& d, const char* videos, const char* durations, const char* offsets) {
    // guideType must be set before the call. With another guide type the three lists stay empty
    // even if the data has videos.
    if (t.guideType != 1) return;
    t.videoArr = texts(d[videos]);
    t.durArr = intArrays(d[durations]);
    t.offArr = intArrays(d[offsets]);
}

/// An event whose payload is its list of timed points.
template <class Payload, class Convert>
Payload withChildren(const BITEvent& e, const JsonNode& o, Convert convert) {
    auto p = withHead<Payload>(e);
    // Without children in the JSON the converter gets a node that is no list and returns an empty
    // list, so the event is kept without points.
    p.children = convert(o["children"]);
    return p;
}

/// The member names of a chord's fields, which the timeline and the lesson API spell differently.
struct ChordKeys {
    const char* baseFret;
    const char* frets;
    const char* fingers;
};

std::vector<ChordInfor> chordInfors(const JsonNode& a, ChordKeys keys) {
    // Both spellings share this one reader. The keys are taken by value, and the callers pass
    // string literals, so the pointers outlast the reading.
    return each<ChordInfor>(a, [keys](const JsonNode& i) {
        ChordInfor c;
        c.name = text(i["name"]);
        c.baseFret = byte(i[keys.baseFret]);
        // Frets and fingers are signed while the base fret is not, so negative entries in the two
        // lists survive.
        c.fretArr = signedBytes(i[keys.frets]);
        c.fingerArr = signedBytes(i[keys.fingers]);
        return c;
    });
}

} // namespace

// ---- Timeline.

std::vector<BITEvent> BITParse::ParseEvents(std::string_view timeline, ResourceMap& resources, bool parseQVT) {
    // Both resets come before the first return, so an empty or unreadable timeline leaves an empty
    // map behind and not the resources of the lesson before.
    initRenderInfor();
    resources = ResourceMap();
    if (timeline.empty()) return {};
    const JsonNode doc = JsonNode::parse(timeline);
    if (!doc.isObject()) return {};

    // Read once, so one setting holds for all resources of the timeline.
    const bool testMode = ApplicationData::Instance().nsTestModeEnable;
    for (const JsonNode& r : doc["resources"].items()) {
        if (!r.isObject()) continue;
        auto resource = std::make_shared<BITResource>();
        resource->id = num(r["id"]);
        resource->name = text(r["name"]);
        // The number is cast as it is; one that no case knows ends in the default of
        // ConvertResourceData and gives a resource without data.
        resource->type = static_cast<ResourceType>(num(r["type"]));
        resource->sub_type = num(r["sub_type"]);
        if (testMode) resource->type = testModeType(resource->type);
        // Uses the type after the test mode swap, not the one in the file.
        resource->data = ConvertResourceData(resource->type, r["data"], parseQVT);
        // If an id occurs twice, the later resource replaces the earlier one; ParseAPIResourceArr
        // does the opposite.
        resources[resource->id] = std::move(resource);
    }

    const JsonNode& list = doc["events"];
    std::vector<BITEvent> events;
    events.reserve(list.isArray() ? list.size() : 0);
    // Event times in the file are steps from the event before: 0, 1500, 500 become 0, 1500, 2000.
    // The addition is done in 64 bits, since an int overflow would be undefined behaviour.
    int sum = 0;
    // No item is left out, even one of unknown type, so an event's index equals its position in
    // the file. The practice numbers and dots rely on that index.
    for (const JsonNode& e : list.items()) {
        BITEvent event;
        event.time = num(e["time"]);
        event.type = static_cast<BITEventType>(num(e["type"]));
        event.resourceId = num(e["resourceId"]);
        // ConvertEvent copies time, type and resourceId from the event, so they must be filled in
        // before. The absolute time isn't known yet and is not part of the payload.
        event.obj = ConvertEvent(event, e);
        // A lesson's times are far from the limits of an int; a file whose deltas add up past them stays at the limit.
        sum = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{sum} + event.time,
                                                        std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
        event.absoluteTime = sum;
        event.debug = text(e["debug"]);
        events.push_back(std::move(event));
    }
    return events;
}

// Tries the three families first, then the single types. Besides returning the data it may render
// a score, which makes it more than a plain conversion.
ResourceData BITParse::ConvertResourceData(ResourceType type, const JsonNode& d, bool parseQVT) {
    if (isSampleType(type)) return SampleData{text(d["url"])};
    if (isStaveType(type)) {
        StaveData s{text(d["qvtName"]),   text(d["original_url"]), text(d["accompaniment_url"]),
                    num(d["startIndex"]), num(d["endIndex"]),      num(d["show_type"])};
        // With parseQVT off the same StaveData comes back and nothing is rendered. The slice is
        // given by startIndex and endIndex, and the last argument is 1 for musical notation only.
        if (parseQVT && rendersStave(type))
            parseAndSaveMusicScoreRender(s.qvtName, s.startIndex, s.endIndex,
                                         type == ResourceType_MusicalNotation ? 1 : 0);
        return s;
    }
    if (isVideoStaveType(type)) {
        VideoStaveData v;
        v.qvtName = text(d["qvtName"]);
        v.original_url = text(d["original_url"]);
        v.accompaniment_url = text(d["accompaniment_url"]);
        v.videoUrl = text(d["videoUrl"]);
        v.startIndex = num(d["startIndex"]);
        v.endIndex = num(d["endIndex"]);
        v.offsetTime = num(d["offsetTime"]);
        v.show_type = num(d["show_type"]);
        // The timed points of the score come with the timeline only; the lesson API's version of
        // this data leaves them empty.
        v.children = ConvertStaveDataArr(d["children"]);
        if (parseQVT && rendersVideoStave(type))
            parseAndSaveMusicScoreRender(v.qvtName, v.startIndex, v.endIndex,
                                         type == ResourceType_MusicalNotationVideo ? 1 : 0);
        return v;
    }
    switch (type) {
    case ResourceType_Chord: {
        ChordGroupData c;
        c.type = num(d["type"]);
        c.stringNum = byte(d["stringNum"]);
        c.tunerInfo = ConvertTunerInfo(d["tunerInfo"]);
        // Only the low eight bits are kept: 2 stays 2, 258 becomes 2 and -1 becomes 255. The
        // lesson API's capo is taken without this mask.
        c.capo = num(d["capo"]) & 0xFF;
        c.chordInforArr = ConvertChordInforArr(d["chordInforArr"]);
        return c;
    }
    case ResourceType_Tuner:
    case ResourceType_KalimbaTuner: {
        TunerData t;
        t.guideType = num(d["guideType"]);
        t.type = num(d["type"]);
        t.stringNum = byte(d["stringNum"]);
        t.tunerInfo = ConvertTunerInfo(d["tunerInfo"]);
        t.voiceArr = texts(d["voiceArr"]);
        guideVideos(t, d, "videoArr", "durArr", "offArr");
        return t;
    }
    case ResourceType_BlueTooth: return bleData(d);
    case ResourceType_Metronome:
        return MetronomeData{num(d["tempo"]), num(d["numerator"]), num(d["denominator"]), num(d["tone"])};
    case ResourceType_TipsText: return tipsText(d);
    case ResourceType_Ex: return expandData(d["extendInfoArr"]);
    // Types without data of their own end here, so a reader must ask what the payload holds before
    // using it.
    default: return std::monostate{};
    }
}

// Picks the payload by the event's type, which the caller has set, and reads only that payload's
// members from the JSON. An unknown type gives an empty payload, but the event itself stays in the
// list.
EventPayload BITParse::ConvertEvent(const BITEvent& e, const JsonNode& o) {
    switch (e.type) {
    case BITEventType_Show: {
        auto p = withHead<BITEvent_Show>(e);
        p.trackIndex = num(o["trackIndex"]);
        p.ledData = ints(o["ledData"]);
        p.x = real(o["x"]);
        p.y = real(o["y"]);
        return p;
    }
    case BITEventType_Hidden: return withHead<BITEvent_Hidden>(e);
    case BITEventType_Play: {
        auto p = withHead<BITEvent_Play>(e);
        p.speed = real(o["speed"]);
        p.mode = static_cast<BITPlayMode>(num(o["mode"]));
        p.x = real(o["x"]);
        p.countdown = num(o["countdown"]);
        return p;
    }
    case BITEventType_Pause: {
        auto p = withHead<BITEvent_Pause>(e);
        p.x = real(o["x"]);
        return p;
    }
    case BITEventType_Scroll: return withChildren<BITEvent_Scroll>(e, o, ConvertMoveDataArr);
    case BITEventType_Drag: return withChildren<BITEvent_Drag>(e, o, ConvertMoveDataArr);
    case BITEventType_SetIndex: {
        auto p = withHead<BITEvent_SetIndex>(e);
        p.index = num(o["index"]);
        p.beatIndex = num(o["beatIndex"]);
        return p;
    }
    case BITEventType_TunerData: return withChildren<BITEvent_TunerData>(e, o, ConvertTunerDataArr);
    case BITEventType_ChordData: return withChildren<BITEvent_ChordData>(e, o, ConvertChordDataArr);
    case BITEventType_StaveData: return withChildren<BITEvent_StaveData>(e, o, ConvertStaveDataArr);
    case BITEventType_Recognize: {
        auto p = withHead<BITEvent_SetRecognize>(e);
        p.isTurn = num(o["isTurn"]);
        return p;
    }
    case BITEventType_BranchTimeline: {
        auto p = withHead<BITEvent_BranchTimeline>(e);
        // Cast without a check, because the sub type may be a play event or the recognition point
        // 11. A missing limitTime reads as 0 and a missing ruleArr as empty, and with those
        // neither a tuner nor a chord holds the learner.
        p.subType = static_cast<BITEventType>(num(o["subType"]));
        p.limitTime = num(o["limitTime"]);
        p.ruleArr = ints(o["ruleArr"]);
        return p;
    }
    default: return std::monostate{};
    }
}

std::vector<BITEventData_Move> BITParse::ConvertMoveDataArr(const JsonNode& a) {
    return each<BITEventData_Move>(a, [](const JsonNode& i) {
        return BITEventData_Move{num(i["time"]), real(i["x"]), real(i["y"])};
    });
}
std::vector<BITEventData_TunerData> BITParse::ConvertTunerDataArr(const JsonNode& a) {
    return each<BITEventData_TunerData>(a, [](const JsonNode& i) {
        return BITEventData_TunerData{num(i["time"]), real(i["fre"])};
    });
}
std::vector<BITEventData_ChordData> BITParse::ConvertChordDataArr(const JsonNode& a) {
    return each<BITEventData_ChordData>(a, [](const JsonNode& i) {
        return BITEventData_ChordData{num(i["index"]), num(i["status1"]), num(i["time"]), ints(i["status"])};
    });
}
std::vector<BITEventData_StaveData> BITParse::ConvertStaveDataArr(const JsonNode& a) {
    return each<BITEventData_StaveData>(a, [](const JsonNode& i) {
        // The last field has no member in the JSON and starts at 0.
        return BITEventData_StaveData{num(i["time"]), num(i["beatIndex"]), num(i["status"]), num(i["totalScore"]), 0};
    });
}
TunerInfo BITParse::ConvertTunerInfo(const JsonNode& n) {
    if (!n.exists()) return {};
    // Names and values are read as separate lists whose lengths aren't compared; the last field
    // stays empty.
    return TunerInfo{text(n["name"]), texts(n["keys"]), ints(n["values"]), {}};
}
std::vector<ChordInfor> BITParse::ConvertChordInforArr(const JsonNode& a) {
    return chordInfors(a, {"baseFret", "fretArr", "fingerArr"});
}
std::vector<ChordInfor> BITParse::ConvertAPIChordInforArr(const JsonNode& a) {
    return chordInfors(a, {"base_fret", "frets", "fingers"});
}

// ---- Lesson-API materials.

ResourceData BITParse::ConvertAPIResourceData(const JsonNode& m, const std::string& lessonId, ResourceType& type) {
    // The kind, and for scores and demos the show type, decide the resource type, which goes out
    // through `type` beside the data. It is set to ResourceType_Null first, so an unknown kind
    // reports that type with an empty payload.
    const std::string kind = text(m["type"]);
    const int showType = num(m["show_type"]);
    type = ResourceType_Null;
    // Each of these helpers sets the type together with the data it builds, so the two can't drift
    // apart in the list of kinds below.
    auto sample = [&](ResourceType t) -> ResourceData {
        type = t;
        return SampleData{text(m["url"])};
    };
    auto tuner = [&](ResourceType t, Instrument ins) -> ResourceData {
        type = t;
        TunerData d;
        d.guideType = num(m["guide_type"]);
        d.type = ins.type;
        d.stringNum = ins.strings;
        d.tunerInfo = ConvertTunerInfo(m["tuning_method"]);
        d.voiceArr = texts(m["voices"]);
        guideVideos(d, m, "video_arr", "dur_arr", "off_arr");
        return d;
    };
    auto videoStave = [&](ResourceType t) -> ResourceData {
        type = t;
        // The score's addresses sit in a nested object, while the video's url and offset belong to
        // the material itself. Slice and timed points keep their defaults.
        const JsonNode& score = m["score"];
        VideoStaveData d;
        d.qvtName = text(score["url"]);
        d.original_url = text(score["original_url"]);
        d.accompaniment_url = text(score["accompaniment_url"]);
        d.videoUrl = text(m["url"]);
        d.offsetTime = num(m["offset_time"]);
        d.show_type = showType;
        return d;
    };
    auto stave = [&](ResourceType t) -> ResourceData {
        type = t;
        // The lesson API gives no slice, so both indices are 0.
        return StaveData{text(m["url"]), text(m["original_url"]), text(m["accompaniment_url"]), 0, 0, showType};
    };

    if (kind == "image") return sample(ResourceType_Image);
    if (kind == "image_voice") return sample(Resourcetype_ImageAndAudio);
    if (kind == "audio") return sample(ResourceType_Audio);
    if (kind == "video") return sample(ResourceType_Video);
    if (kind == "score")
        return stave(showType == 5 || showType == 6 ? ResourceType_MusicalNotation : ResourceType_Stave);
    if (kind == "jianpu") return stave(ResourceType_NumberedScore);
    if (kind == "demo") {
        // A demo with show type 1 or 2 is a game and not a plain score video. Any other number, a
        // missing one included, becomes an external video score; the internal kind comes from
        // timelines only.
        switch (showType) {
        case 1: return videoStave(ResourceType_ZqGamePractice);
        case 2: return videoStave(ResourceType_DrumGamePractice);
        case 5:
        case 6: return videoStave(ResourceType_MusicalNotationVideo);
        default: return videoStave(ResourceType_VideoStaveExternal);
        }
    }
    if (kind == "jianpu_demo") return videoStave(ResourceType_NumberedScoreVideo);
    if (kind == "tuner") return tuner(ResourceType_Tuner, instrumentOf(m));
    // Instrument and strings are fixed here, whatever the material's instrument_type says.
    if (kind == "kalimba_tuner") return tuner(ResourceType_KalimbaTuner, {2, 17});
    if (kind == "chord_group") {
        type = ResourceType_Chord;
        const Instrument ins = instrumentOf(m);
        ChordGroupData d;
        d.type = ins.type;
        d.stringNum = ins.strings;
        d.tunerInfo = ConvertTunerInfo(m["tuning_method"]);
        d.capo = num(m["tuning_fret"]);
        // Read as a whole number and then stored as a float; a chord group from a timeline leaves
        // this field at its default.
        d.addKey = static_cast<float>(num(m["tuning_to"]));
        d.chordInforArr = ConvertAPIChordInforArr(m["chords"]);
        return d;
    }
    if (kind == "new_chord_group") {
        type = ResourceType_ChordNew;
        // Only the new_chords part is passed on as JSON text, whereas quizzes and games below pass
        // on the whole material.
        return SampleData{m["new_chords"].dump()};
    }
    if (kind == "metronome") {
        type = ResourceType_Metronome;
        return MetronomeData{num(m["beat_speed"]), num(m["beat_numerator"]), num(m["beat_denominator"]),
                             num(m["tone"])};
    }
    if (kind == "tipstext") {
        type = ResourceType_TipsText;
        return tipsText(m);
    }
    if (kind == "blueteeth") {
        type = ResourceType_BlueTooth;
        return bleData(m);
    }
    if (kind == "expand_info") {
        type = ResourceType_Ex;
        return expandData(m["extend_info_arr"]);
    }
    if (kind == "choice_group") {
        type = ResourceType_Quiz;
        return SampleData{m.dump()};
    }
    if (kind == "game") {
        type = ResourceType_MusicalBasisGame;
        return SampleData{m.dump()};
    }
    return std::monostate{};
}

// For callers that need only the data; the type found on the way is dropped.
ResourceData BITParse::ConvertAPIResourceData(const JsonNode& material, const std::string& lessonId) {
    ResourceType ignored;
    return ConvertAPIResourceData(material, lessonId, ignored);
}

ResourceType BITParse::ConvertAPIResourceType(std::string_view kind, int showType) {
    // These two kinds report no type here, although converting a real material of either kind
    // gives one.
    if (kind == "audio" || kind == "image_voice") return ResourceType_Null;
    // Sends a made-up material with just the two deciding members through the real conversion, so
    // the mapping exists once. "demo" with 2 gives ResourceType_DrumGamePractice, an unknown kind
    // ResourceType_Null.
    JsonNode probe = JsonNode::object();
    probe.set("type", JsonNode(kind));
    probe.set("show_type", JsonNode(showType));
    ResourceType type;
    ConvertAPIResourceData(probe, {}, type);
    return type;
}

namespace {
void fillAPIResource(BITResource& r, const JsonNode& m, bool withLiveFields) {
    r.id = num(m["id"]);
    r.name = text(m["name"]);
    r.pre_guide_url = text(m["pre_guide_url"]);
    // Must come before the sub type, because this call sets r.type, which decides whether
    // game_type or show_type is read.
    r.data = BITParse::ConvertAPIResourceData(m, {}, r.type);
    r.sub_type = r.type == ResourceType_MusicalBasisGame ? num(m["game_type"]) : num(m["show_type"]);
    if (!withLiveFields) return;
    r.inlive_countdown = num(m["inlive_countdown"]);
    r.remarks = text(m["remarks"]);
    // Remarks fall back to the name, so they are empty only if the name is empty too; the name has
    // to be read first.
    if (r.remarks.empty()) r.remarks = r.name;
}
} // namespace

BITResourcePtr BITParse::ParseAPIResource(const JsonNode& m) {
    auto r = std::make_shared<BITResource>();
    fillAPIResource(*r, m, true);
    return r;
}

BITMediaBlockResourcePtr BITParse::ParseAPIMediaBlockResource(const JsonNode& m) {
    auto r = std::make_shared<BITMediaBlockResource>();
    fillAPIResource(*r, m, true);
    // Seconds become whole milliseconds, the rest cut off: 12.5 gives 12500. A missing, zero or
    // negative duration gives 0.
    const float seconds = real(m["duration"]);
    r->duration = seconds > 0 ? static_cast<int>(seconds * 1000) : 0;
    return r;
}

std::vector<BITResourcePtr> BITParse::ParseAPIResourceArr(const JsonNode& materials, ResourceMap& resources) {
    // Cleared before the list test, so materials that are no list leave both the map and the
    // result empty.
    resources = ResourceMap();
    std::vector<BITResourcePtr> out;
    if (!materials.isArray()) return out;
    out.reserve(materials.size());
    for (const JsonNode& m : materials.items()) {
        auto r = std::make_shared<BITResource>();
        fillAPIResource(*r, m, false);
        // The returned list keeps every material in order, repeated ids included, while the map
        // holds one for each id. Both share the same objects, so a change made through one is seen
        // through the other.
        resources.emplace(r->id, r); // the first of an id wins
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace pellomar
