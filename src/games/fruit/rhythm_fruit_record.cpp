// The rhythm fruit game's recording goes through its `FilmedRun`: the child's consent, the camera (or the screen)
// while playing, and the preview of the take with its save, submit and share.
#include "games/fruit/rhythm_fruit_game.h"

namespace pellomar {

void GRhythm_RhythmFruitGame::OnRecordBeginCall() { film.OnRecordBeginCall(); }

void GRhythm_RhythmFruitGame::OnThinkAgainCall() { film.OnThinkAgainCall(); }

void GRhythm_RhythmFruitGame::DidRecordingStateChange(RecordingState recordingState, const std::string& message) {
    GRhythm_RhythmFruitGame* game = instance.get() ? instance.get() : this;
    game->film.onKitState(recordingState, message);
}

void GRhythm_RhythmFruitGame::SetVideo(const std::string& videoPath) { film.SetVideo(videoPath); }

void GRhythm_RhythmFruitGame::PauseVdieo() { film.PauseVdieo(); }

} // namespace pellomar
