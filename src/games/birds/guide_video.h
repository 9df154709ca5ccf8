// The guide video of a bird or rhythm game: the game pauses, the sound stops and the video panel plays the lesson's
// copy of the video; its back button hands control to the host again.
#pragma once

#include <string>

namespace pellomar {

class LittleGameBase;

void playGuideVideo(LittleGameBase& game, const std::string& url, const char* backName);

} // namespace pellomar
