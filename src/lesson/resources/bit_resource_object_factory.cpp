/*
 * Looks up a maker function for a resource type and runs it to get a view. Registering, asking and
 * creating all fold the type with viewTypeOf first, so types that share a view meet at the same
 * key. The makers and the types already reported as missing live in two function statics, and a
 * view has to be registered before CreateObject can return it.
 */
#include "lesson/resources/bit_resource_object_factory.h"

#include "utils/log/log.h"

#include <map>
#include <set>

namespace pellomar {

using namespace ZIR;

namespace {

constexpr const char* kTag = "BITResourceObjectFactory";

std::map<ResourceType, BITResourceObjectFactory::Maker>& makers() {
    static std::map<ResourceType, BITResourceObjectFactory::Maker> m;
    return m;
}

// Types already reported as having no view, so that a lesson full of them logs each once.
std::set<int>& reported() {
    static std::set<int> s;
    return s;
}

} // namespace

ResourceType BITResourceObjectFactory::viewTypeOf(ResourceType type) {
    switch (type) {
    case ResourceType_Text:
    case ResourceType_Image:
    case ResourceType_Audio:
    case ResourceType_Video:
    case ResourceType_Chord:
    case ResourceType_Tuner:
    case ResourceType_Stave:
    case ResourceType_BlueTooth:
    case ResourceType_Metronome:
    case ResourceType_TipsText:
    case ResourceType_Ex:
    case ResourceType_NumberedScore:
    case ResourceType_KalimbaTuner:
    case ResourceType_DrumGamePractice:
    case ResourceType_DrumStave:
    case ResourceType_MusicalNotation:
    case ResourceType_MusicalBasisGame:
    case ResourceType_StaveGame: return type;
    case Resourcetype_ImageAndAudio: return ResourceType_Image;
    case ResourceType_ChordNew: return ResourceType_Chord;
    case ResourceType_VideoStaveInternal:
    case ResourceType_VideoStaveExternal: return ResourceType_Stave;
    case ResourceType_NumberedScoreVideo: return ResourceType_NumberedScore;
    case ResourceType_DrumStavePractice: return ResourceType_DrumStave;
    case ResourceType_MusicalNotationVideo: return ResourceType_MusicalNotation;
    default: return ResourceType_Quiz; // Marker, BranchTimeline, Quiz, ZqGamePractice, GuideGame, Null, unknown
    }
}

void BITResourceObjectFactory::registerView(ResourceType type, Maker maker) {
    makers()[viewTypeOf(type)] = std::move(maker);
    // Starts the reports afresh: a type that still has no view after this registration is logged
    // once more.
    reported().clear();
}

bool BITResourceObjectFactory::hasView(ResourceType type) { return makers().count(viewTypeOf(type)) != 0; }

void BITResourceObjectFactory::clearViews() {
    makers().clear();
    reported().clear();
}

IBITResourceObject* BITResourceObjectFactory::CreateObject(ResourceType resuorceType, int subType) {
    const ResourceType viewType = viewTypeOf(resuorceType);
    auto it = makers().find(viewType);
    if (it == makers().end() || !it->second) {
        // The set holds the type as asked for, not its view type: without an Image view, Image and
        // ImageAndAudio are logged once each. insert().second is true only for a type not yet in
        // the set.
        if (reported().insert(resuorceType).second)
            Log::E(kTag, "没有这种资源的视图，跳过: " + std::to_string(static_cast<int>(resuorceType)), false);
        return nullptr;
    }
    // Only the mini-game host gets the caller's subType; a Stave asked for with subType 3 has its
    // maker called with -1.
    IBITResourceObject* view = it->second(viewType == ResourceType_MusicalBasisGame ? subType : -1);
    if (!view) Log::E(kTag, "资源视图创建失败: " + std::to_string(static_cast<int>(resuorceType)), false);
    return view;
}

} // namespace pellomar
