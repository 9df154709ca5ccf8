/*
 * Opens, places and starts a practice's film through a BITVideoPlayer. openPracticeVideo comes
 * first, and its answer tells whether there is a film, which playPracticeVideo takes as hasVideo.
 */
#include "lesson/resources/practice_video.h"

#include "lesson/resources/bit_video_player.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"

namespace pellomar {

bool openPracticeVideo(BITVideoPlayer* video, Node* holder, const std::string& path, float offsetMs,
                       const PracticeVideoEvents& events) {
    if (path.empty() || !fileExists(path) || !video) {
        if (video) video->setEnabled(false);
        if (holder) holder->setActive(false);
        return false;
    }
    video->setEnabled(true);
    if (holder) holder->setActive(true);
    video->Load(path);
    // Load does nothing for a film already open, so this seek is what brings it back to the
    // offset.
    video->Seek(static_cast<int>(offsetMs));
    if (MediaPlayer* player = video->_mediaPlayer.get()) {
        player->onEvent.remove(events);
        player->onEvent.add(events);
    }
    return true;
}

void playPracticeVideo(BITVideoPlayer* video, bool hasVideo, bool play) {
    if (!hasVideo || !video) return;
    if (play) video->Play();
    else video->Pause();
}

} // namespace pellomar
