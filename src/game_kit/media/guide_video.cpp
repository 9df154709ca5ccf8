/*
 * Hands control from a running game to the script-side video panel, leaving a callable in the
 * panel's table as the way back.
 */
#include "game_kit/media/guide_video.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "game_kit/base/little_game_base.h"
#include "platform/script/value.h"

namespace pellomar {

void playGuideVideo(LittleGameBase& game, const std::string& url, const char* backName) {
    // Has to come before the pause: with no panel shown, no back call would arrive to resume the
    // game.
    if (url.empty()) return;
    game.BranchPause();
    AudioManager::Instance()->StopMp3();
    if (game.OnVideoStartBackCall) game.OnVideoStartBackCall();
    game.log("PlayProfileVideo_____" + url);
    // The Ref is tested when the button is pressed, so a game already gone is not touched.
    auto onBack = scriptCallable(
        [alive = Ref<LittleGameBase>(&game)](std::span<const Value>) {
            if (alive && alive->OnGuideVideoCallBack) alive->OnGuideVideoCallBack();
            return Value();
        },
        backName);
    ValueEntries table{{"video_url", Value(LittleGameBase::lessonPath(url, true))},
                       {"is_advertising", Value(true)},
                       {"advertising_type", Value(2)},
                       {"skipbtn_type", Value(3)},
                       {"onBackCall", Value(onBack)}};
    PanelManager::Instance().ShowPanel("PlayVideoPanel", nullptr, Value(std::move(table)));
}

} // namespace pellomar
