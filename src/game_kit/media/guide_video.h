// A game's guide video: the game pauses, the sound stops and the video panel plays the lesson's copy of the video;
// its back button hands control to the host again (through the game's `OnGuideVideoCallBack`), which resumes the
// game. An empty address does nothing. `backName` names the back action in the panel's script, for the trace.
#pragma once

#include <string>

namespace pellomar {

class LittleGameBase;

void playGuideVideo(LittleGameBase& game, const std::string& url, const char* backName);

} // namespace pellomar
