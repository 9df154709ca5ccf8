/*
 * Replaces a puzzle's background music in two steps: the old clip is stopped and let go at once,
 * and the new one goes onto the source in a callback once its load ends. The callback holds the
 * source, the clip and the run counter by reference, so these must still exist whenever it runs.
 */
#include "games/puzzles/puzzle_music.h"

#include "game_kit/base/little_game_base.h"
#include "game_kit/media/material_media.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace pellomar {

void loopPuzzleMusic(LittleGameBase& game, Ref<AudioSource>& source, std::shared_ptr<AudioClip>& clip,
                     const std::string& url, const unsigned& run, Callback<bool()> playing) {
    if (!source) {
        game.log("AudioSource is null");
        return;
    }
    // New data brings its own music: the clip of an earlier material is not kept.
    source->stop();
    // The source gets a bare pointer to the clip, so it lets go before the owner does.
    source->setClip(nullptr);
    clip.reset();
    if (url.empty()) {
        game.log("Mp3 is not exist");
        return;
    }
    // The run at request time: asked for in run 3 and arriving in run 4, the clip is dropped.
    const unsigned forRun = run;
    MaterialMedia::sound(LittleGameBase::mediaSource(url),
                         bind(&game, [&game, &source, &clip, &run, forRun, playing](std::shared_ptr<AudioClip> loaded) {
                             if (forRun != run || !source) return;
                             if (!loaded) {
                                 game.logError("playLocalAudio________playLocalAudio failed");
                                 return;
                             }
                             clip = std::move(loaded);
                             source->setClip(clip.get());
                             source->setLoop(true);
                             game.log("Mp3" + std::to_string(clip->length()));
                             if (playing()) source->play();
                             else source->stop();
                         }));
}

} // namespace pellomar
