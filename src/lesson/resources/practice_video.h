// The teacher's film a score practice shows beside its score: opened from a file when there is one and started at
// the score's offset, and played or paused with the practice.
#pragma once

#include "platform/base/event.h"
#include "platform/video/media_player.h"

#include <string>

namespace pellomar {

class BITVideoPlayer;
class Node;

using PracticeVideoEvents = Event<MediaPlayer&, VideoEvent, VideoError>::Handler;

/// Opens the film at `path` in `video`, `holder` shown, and seeks it to `offsetMs`; `events` hears its player, once
/// however often the film is opened. Without the file or the player, the player is switched off, `holder` hidden and
/// the answer false.
bool openPracticeVideo(BITVideoPlayer* video, Node* holder, const std::string& path, float offsetMs,
                       const PracticeVideoEvents& events);
/// Plays or pauses the film of a practice that has one.
void playPracticeVideo(BITVideoPlayer* video, bool hasVideo, bool play);

} // namespace pellomar
