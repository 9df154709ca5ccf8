// The look of a lesson at one moment, as the events before it leave it: which types are shown (and with which
// resource), and the last pending play, pause, move, data, index and recognition event of each type, plus the branch
// open at that time. Both lesson players rebuild their views from these after a jump, and the dispatch keeps the
// pending play, move and data events current during play.
#pragma once

#include "lesson/model/lesson_records.h"

#include <functional>
#include <map>
#include <vector>

namespace pellomar {

/// Types that share one view: the stave family (6, 7, 8) and the pairs 17/18, 22/23, 24/25.
std::vector<ZIR::ResourceType> viewPartnersOf(ZIR::ResourceType type);
bool isStaveFamily(ZIR::ResourceType type);
/// Score-video practices whose branch marks their own view shown (18, 23, 25).
bool isBranchScoreVideo(ZIR::ResourceType type);
/// The voice-over branch (sub type 11), which plays over the branch just before it.
bool isVoiceOverBranch(const ZIR::BITEvent& event);

struct ObjectStateTables {
    using EventTable = std::map<ZIR::ResourceType, ZIR::BITEvent>;

    std::map<ZIR::ResourceType, bool> _resetObjectsActiveStatusDict;
    std::map<ZIR::ResourceType, ZIR::BITResourcePtr> _resetObjectsActiveResources;
    EventTable _resetNeedToSetIndex;
    EventTable _resetNeedToSetRecognize;
    EventTable _resetNeedToMove;
    EventTable _resetNeedToPlaybackData;
    EventTable _resetNeedToPlayEvent;
    EventTable _resetNeedToPauseEvent;
    EventTable _resetNeedToShowEvent;
    EventTable _resetNeedToShowBrachEvent;

    struct Replay {
        /// The next event to fire after the target time.
        int curEventIndex = 0;
        bool eventsEnd = false;
        /// A Hidden event was replayed (the open branch kind is then reset).
        bool sawHidden = false;
        bool replayedAny = false;
    };

    void clear();
    bool shown(ZIR::ResourceType type) const { return _resetObjectsActiveStatusDict.count(type) != 0; }
    /// The pending branch, or null.
    const ZIR::BITEvent* pendingBranch() const;

    /// Clears the tables and replays `events` up to and including `playTime`. Events whose resource is missing are
    /// passed over. `seen` is told of every replayed event.
    Replay replay(const std::vector<ZIR::BITEvent>& events, const ZIR::ResourceMap& resources, int playTime,
                  const std::function<void(const ZIR::BITEvent&)>& seen = {});

private:
    /// One replayed event; `next` is the event after it, if any.
    void apply(const ZIR::BITEvent& event, const ZIR::BITEvent* next, const ZIR::BITResourcePtr& resource, Replay& out);
    void markShown(ZIR::ResourceType type, const ZIR::BITResourcePtr& resource);
    void unmark(ZIR::ResourceType type);
};

} // namespace pellomar
