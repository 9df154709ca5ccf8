// Between the multi-video record scene and the homework host that runs a mini-game inside it: it hands the host the
// chosen material of the scene's data, and relays events both ways through plain actions, so that neither side
// holds the other. The host's recording events reach whatever the scene subscribed; the scene's requests (play the
// game, start its audio) reach the host.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class MoreVideoHomeWork;

class RecordVideoGameData : public Behaviour {
public:
    static void describe(Type<RecordVideoGameData>& type);

    Ref<MoreVideoHomeWork> moreVideoHomeWork;
    /// The material to play: the scene's chosen window − 1.
    int material_Index = 0;
    std::string jsonData, game_data, lesson_id, game_type, material_id;

    // ---- The scene's handlers of the host's events.
    Callback<void(bool)> onSetGameStatus;
    Callback<void()> onRecordEnd, onReplayCapture, onCompleteCapture, onBackGameRefresh, onStartCapture,
        onPauseCapture, onStopCapture;
    // ---- The scene's requests.
    Callback<void()> onPlayGame, onInitAudio;

protected:
    void onCreated() override;
    void onEnabled() override;
};

} // namespace pellomar
