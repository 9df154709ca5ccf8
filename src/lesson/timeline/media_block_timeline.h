// A lesson assembled from materials (videos, pictures, practices, games...) laid end to end on one timeline, in ms.
// Videos take their own length; every other material takes one slot, sized so that it gets `kSlotPixels` of the
// seek slider. Each material gives one resource (keyed by its id) and one event at the material's start.
//
//   MediaBlockTimeline t = buildMediaBlockTimeline(reply["data"]["materials"], lessonId, sliderWidth);
//   // t.bitEvents is sorted by time; t.blocks[id]->timeNode is where the material starts
#pragma once

#include "lesson/model/lesson_records.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar {

class JsonNode;

struct MediaBlockTimeline {
    /// Slider pixels that one material other than a video takes.
    static constexpr int kSlotPixels = 60;

    /// The materials of the reply that are not null, in order.
    std::vector<JsonNode> bitMaterialsNodeArr;
    /// One record per material id (a later material of the same id replaces the earlier one).
    ZIR::ResourceMap bitResources;
    std::map<int, ZIR::BITMediaBlockResourcePtr> blocks;
    /// Every video material, in material order.
    std::vector<ZIR::BITMediaBlockResourcePtr> videosResourceList;
    /// One event per material but the internal video stave, sorted by time.
    std::vector<ZIR::BITEvent> bitEvents;
    /// The sum of the video lengths, and the start of the last material (not its end), ms.
    int videoDuration = 0;
    int totalDuration = 0;
    /// The ms of one slot.
    int interactionNodesOffsetDuration = 0;

    /// The record of an event's material, or null.
    ZIR::BITMediaBlockResourcePtr blockOf(const ZIR::BITEvent& event) const;
    /// Position of the video material `id` in `videos`, or -1.
    int videoIndex(int id) const;
    /// How much of the lesson's videos lies before a merged time, ms: the time the lesson's clock shows.
    int videoTimeAt(int ms) const;
};

/// The record of one material; `lessonId` names the folder its files are kept in.
ZIR::BITMediaBlockResourcePtr mediaBlockResource(const JsonNode& material, const std::string& lessonId);

/// The ms of one slot for the first `count` materials on a slider `sliderWidth` pixels wide. When the slider is too
/// narrow to give every material its pixels, the materials other than videos share half of it.
int calculateInteractionOffsetDuration(const std::vector<JsonNode>& materials, std::size_t count, float sliderWidth);

/// The event of one material whose `timeNode` is set; `offset` is the slot length.
ZIR::BITEvent prepareEventNodeData(const ZIR::BITMediaBlockResource& resource, const JsonNode& material, int offset);

/// One record per material of `bitMaterialsNodeArr`, and the list of videos.
void prepareMediaBlockResources(MediaBlockTimeline& timeline, const std::string& lessonId);
/// The start of every material, the lengths, and one event per material.
void prepareEventTimeNode(MediaBlockTimeline& timeline, float sliderWidth);
/// The materials of a lesson reply into its timeline.
MediaBlockTimeline buildMediaBlockTimeline(const JsonNode& materials, const std::string& lessonId, float sliderWidth);

/// The "medal_stat" flag of material `id` in the reply's material list; false when it has none.
bool GetMadelState(const JsonNode& materials, int id);
/// Writes each material's medal flag into the resources that keep their material as JSON text.
void AppendJsonBit_MedalState(ZIR::ResourceMap& resources, const JsonNode& materials);

/// Whether the slider and the pass table count a material of this type as a practice (numbered dot).
bool isCountedPractice(ZIR::ResourceType type);
/// Whether it gets a coloured dot and an entry in the pass table.
bool isRegisteredPractice(ZIR::ResourceType type);
/// Pictures and sounds: shown by their event rather than practised in a branch.
bool isShownMaterial(ZIR::ResourceType type);

} // namespace pellomar
