// The one place that turns a resource type into the view that shows it.
//
// Views register by type from their layer's `registerTypes`, so that the lesson players can show tuners, scores and
// chord charts that live in higher layers:
//
//   BITResourceObjectFactory::registerView(ZIR::ResourceType_Tuner, [](int) { return GuitarTuner::Create(); });
//
// Types that share a view share its registration (Image and ImageAndAudio, Chord and ChordNew, the stave family...);
// types with no view of their own (markers, branches, practices without a view) get the quiz view. A type whose view
// is not registered is logged and gives null: the player passes its events over.
#pragma once

#include "lesson/model/resource_objects.h"

#include <functional>

namespace pellomar {

class BITResourceObjectFactory {
public:
    /// Makes a hidden view, not yet attached; null when it cannot be made. subType is the game type of a mini-game.
    using Maker = std::function<ZIR::IBITResourceObject*(int subType)>;

    /// A new view for the type (the mini-game host is one for all calls), or null when none is registered.
    static ZIR::IBITResourceObject* CreateObject(ZIR::ResourceType resuorceType, int subType = -1);

    /// Installs the maker of the view for `type` and for every type that shares it.
    static void registerView(ZIR::ResourceType type, Maker maker);
    static bool hasView(ZIR::ResourceType type);
    /// Forgets every maker (tests).
    static void clearViews();

    /// The type whose view shows `type`: the first of its family, or Quiz for the types without a view of their own.
    static ZIR::ResourceType viewTypeOf(ZIR::ResourceType type);
};

} // namespace pellomar
