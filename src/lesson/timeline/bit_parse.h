// Lesson timelines and lesson-API materials into resources and events.
//
//   ZIR::ResourceMap resources;
//   std::vector<ZIR::BITEvent> events = BITParse::ParseEvents(lesson.event_data, resources);
//
// A timeline is one JSON object with "resources" and "events"; either may be missing. Reading never fails: missing
// numbers read 0, missing strings and arrays empty, unknown types give no data or payload, and text that is not JSON
// gives an empty lesson. Event times are deltas; `absoluteTime` is their running sum, in file order.
#pragma once

#include "engines/score/qvt_parse.h"
#include "lesson/model/lesson_records.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class JsonNode;

class BITParse {
public:
    /// A timeline into its events (file order) and a new resources map. Score resources are rendered into the score
    /// cache unless parseQVT is false; the cache is emptied either way.
    static std::vector<ZIR::BITEvent> ParseEvents(std::string_view text, ZIR::ResourceMap& resources,
                                                  bool parseQVT = true);
    /// The timeline form of a resource's "data".
    static ZIR::ResourceData ConvertResourceData(ZIR::ResourceType type, const JsonNode& data, bool parseQVT = true);
    /// The payload of an event whose time, type and resource are already set.
    static ZIR::EventPayload ConvertEvent(const ZIR::BITEvent& event, const JsonNode& eventObject);

    static std::vector<ZIR::BITEventData_Move> ConvertMoveDataArr(const JsonNode& array);
    static std::vector<ZIR::BITEventData_TunerData> ConvertTunerDataArr(const JsonNode& array);
    static std::vector<ZIR::BITEventData_ChordData> ConvertChordDataArr(const JsonNode& array);
    static std::vector<ZIR::BITEventData_StaveData> ConvertStaveDataArr(const JsonNode& array);
    static TunerInfo ConvertTunerInfo(const JsonNode& node);
    /// Timeline keys "name", "baseFret", "fretArr", "fingerArr".
    static std::vector<ChordInfor> ConvertChordInforArr(const JsonNode& array);
    /// API keys "name", "base_fret", "frets", "fingers".
    static std::vector<ChordInfor> ConvertAPIChordInforArr(const JsonNode& array);

    /// A lesson-API material's data record, and its resource type through `type`.
    static ZIR::ResourceData ConvertAPIResourceData(const JsonNode& material, const std::string& lessonId,
                                                    ZIR::ResourceType& type);
    static ZIR::ResourceData ConvertAPIResourceData(const JsonNode& material, const std::string& lessonId);
    /// A material type as the table gives it, except that "audio" and "image_voice" give Null.
    static ZIR::ResourceType ConvertAPIResourceType(std::string_view type, int showType);
    static ZIR::BITResourcePtr ParseAPIResource(const JsonNode& material);
    static ZIR::BITMediaBlockResourcePtr ParseAPIMediaBlockResource(const JsonNode& material);
    /// Materials in input order; the map keeps the first of each id. An absent array gives an empty result.
    static std::vector<ZIR::BITResourcePtr> ParseAPIResourceArr(const JsonNode& materials, ZIR::ResourceMap& resources);

    // ---- Score slices rendered while a timeline is read, for the score views. One cache per process.

    /// Renders one slice of a score file into the cache; a slice already there stays as it is.
    static void parseAndSaveMusicScoreRender(const std::string& qvtName, int startIndex, int endIndex, int gameType = 0,
                                             bool combineFlag = false);
    /// The key of a slice: the file's last path segment, the start and the end index joined by "-".
    static std::string getMusicScoreRenderKeyname(const std::string& qvtName, int startIndex, int endIndex);
    static bool hasMusicScoreRender(const std::string& key);
    /// The cached values; the key must be present (test with `hasMusicScoreRender`).
    static const MusicScoreRender& getMusicScoreRender(const std::string& key);
    static NativeScoreHandle getMusicScoreRenderPtr(const std::string& key);
    static float getMusicScoreSlicedHeadTime(const std::string& key);
    static float getMusicScoreSlicedOffsetTime(const std::string& key);
    /// Releases the native score parser.
    static void freeAllQvt();
    /// Resets the shared layout to the screen's and empties the cache.
    static void initRenderInfor();
    /// The layout the slices are rendered with.
    static RenderInfor& renderInfor();
};

} // namespace pellomar
