/*
 * Folds a lesson's events up to a given time into tables keyed by resource type, so that views can
 * be rebuilt after a jump without playing everything before it. The replay clears the tables,
 * walks the list in order and hands over each event that has a resource; a later event of a type
 * overwrites or erases what an earlier one left. The type predicates and the partner lists decide
 * which entries change together because they share a view. Events must be ordered by absoluteTime,
 * since the walk stops at the first later one.
 */
#include "lesson/player/state_tables.h"

namespace pellomar {

using namespace ZIR;

bool isStaveFamily(ResourceType t) {
    return t == ResourceType_Stave || t == ResourceType_VideoStaveInternal || t == ResourceType_VideoStaveExternal;
}

bool isBranchScoreVideo(ResourceType t) {
    return t == ResourceType_NumberedScoreVideo || t == ResourceType_DrumStavePractice ||
           t == ResourceType_MusicalNotationVideo;
}

// A branch event without a payload counts as no voice-over; the null test comes before the sub
// type is read.
bool isVoiceOverBranch(const BITEvent& e) {
    const auto* b = e.payload<BITEvent_BranchTimeline>();
    return e.type == BITEventType_BranchTimeline && b && b->subType == 11;
}

// The type itself is not in its own list, so callers handle it separately. The relation is
// symmetric: if one type names another, that one names it back.
std::vector<ResourceType> viewPartnersOf(ResourceType t) {
    switch (t) {
    case ResourceType_Stave: return {ResourceType_VideoStaveInternal, ResourceType_VideoStaveExternal};
    case ResourceType_VideoStaveInternal: return {ResourceType_Stave, ResourceType_VideoStaveExternal};
    case ResourceType_VideoStaveExternal: return {ResourceType_Stave, ResourceType_VideoStaveInternal};
    case ResourceType_NumberedScore: return {ResourceType_NumberedScoreVideo};
    case ResourceType_NumberedScoreVideo: return {ResourceType_NumberedScore};
    case ResourceType_DrumStave: return {ResourceType_DrumStavePractice};
    case ResourceType_DrumStavePractice: return {ResourceType_DrumStave};
    case ResourceType_MusicalNotation: return {ResourceType_MusicalNotationVideo};
    case ResourceType_MusicalNotationVideo: return {ResourceType_MusicalNotation};
    default: return {};
    }
}

void ObjectStateTables::clear() {
    _resetObjectsActiveStatusDict.clear();
    _resetObjectsActiveResources.clear();
    for (EventTable* t :
         {&_resetNeedToSetIndex, &_resetNeedToSetRecognize, &_resetNeedToMove, &_resetNeedToPlaybackData,
          &_resetNeedToPlayEvent, &_resetNeedToPauseEvent, &_resetNeedToShowEvent, &_resetNeedToShowBrachEvent})
        t->clear();
}

const BITEvent* ObjectStateTables::pendingBranch() const {
    auto it = _resetNeedToShowBrachEvent.find(ResourceType_BranchTimeline);
    return it == _resetNeedToShowBrachEvent.end() ? nullptr : &it->second;
}

// The status table works as a set, because shown() tests only for presence. A type may be shown
// with a null resource.
void ObjectStateTables::markShown(ResourceType t, const BITResourcePtr& r) {
    _resetObjectsActiveStatusDict[t] = true;
    _resetObjectsActiveResources[t] = r;
}

void ObjectStateTables::unmark(ResourceType t) {
    _resetObjectsActiveStatusDict.erase(t);
    _resetObjectsActiveResources.erase(t);
}

void ObjectStateTables::apply(const BITEvent& e, const BITEvent* next, const BITResourcePtr& r, Replay& out) {
    const ResourceType t = r->type;
    switch (e.type) {
    case BITEventType_Show:
        markShown(t, r);
        _resetNeedToShowEvent[t] = e;
        // Showing a NumberedScore stores its resource under NumberedScoreVideo too, while showing
        // a Stave marks the two other stave types with a null resource. Only the type of the event
        // gets a pending show event.
        for (ResourceType p : viewPartnersOf(t)) markShown(p, isStaveFamily(t) ? nullptr : r);
        break;
    case BITEventType_Hidden:
        out.sawHidden = true;
        // Pending play, pause, move, index and data entries stay, so an entry in those tables does
        // not prove that the view is shown.
        unmark(t);
        for (ResourceType p : viewPartnersOf(t)) unmark(p);
        _resetNeedToSetRecognize.erase(t);
        break;
    case BITEventType_Play:
        _resetNeedToPlayEvent[t] = e;
        // Play and pause displace each other, so a type never has both pending.
        _resetNeedToPauseEvent.erase(t);
        break;
    case BITEventType_Pause:
        _resetNeedToPlayEvent.erase(t);
        _resetNeedToPauseEvent[t] = e;
        break;
    case BITEventType_Scroll:
    case BITEventType_Drag: _resetNeedToMove[t] = e; break;
    case BITEventType_SetIndex: _resetNeedToSetIndex[t] = e; break;
    case BITEventType_TunerData:
    case BITEventType_ChordData:
    case BITEventType_StaveData: _resetNeedToPlaybackData[t] = e; break;
    case BITEventType_Recognize: _resetNeedToSetRecognize[t] = e; break;
    case BITEventType_BranchTimeline: {
        const auto* b = e.payload<BITEvent_BranchTimeline>();
        const int sub = b ? b->subType : 0;
        if (sub == 1 || sub == 3) {
            // With a branch at 5000 and its voice-over at 8000, a replay to 6000 leaves the branch
            // pending, and one to 9000 reaches the voice-over and erases it. A branch not directly
            // followed by a voice-over leaves nothing pending.
            if (next && isVoiceOverBranch(*next)) {
                _resetNeedToShowBrachEvent[ResourceType_BranchTimeline] = e;
                if (isBranchScoreVideo(t)) markShown(t, nullptr);
            } else {
                _resetNeedToShowBrachEvent.erase(ResourceType_BranchTimeline);
            }
        } else if (sub == 11) {
            _resetNeedToShowBrachEvent.erase(ResourceType_BranchTimeline);
            if (isBranchScoreVideo(t)) unmark(t);
        }
        break;
    }
    default: break;
    }
}

// An event exactly at playTime is still replayed. For events at 0, 1000 and 3000, time 1000 gives
// index 2 with eventsEnd false, and time 5000 gives index 2 with eventsEnd true, so the index has
// to be read together with the flag.
ObjectStateTables::Replay ObjectStateTables::replay(const std::vector<BITEvent>& events, const ResourceMap& resources,
                                                    int playTime, const std::function<void(const BITEvent&)>& seen) {
    clear();
    Replay out;
    const int count = static_cast<int>(events.size());
    for (int i = 0; i < count; ++i) {
        const BITEvent& e = events[static_cast<std::size_t>(i)];
        if (playTime < e.absoluteTime) {
            out.curEventIndex = i;
            out.eventsEnd = false;
            out.replayedAny = true;
            return out;
        }
        out.replayedAny = true;
        const bool last = i == count - 1;
        // Set before the resource is looked up, so a last event with a missing resource still ends
        // the list.
        if (last) {
            out.curEventIndex = i;
            out.eventsEnd = true;
        }
        auto found = resources.find(e.resourceId);
        if (found == resources.end() || !found->second) continue; // a broken event: the rest of the lesson plays
        apply(e, last ? nullptr : &events[static_cast<std::size_t>(i + 1)], found->second, out);
        if (seen) seen(e);
    }
    return out;
}

} // namespace pellomar
