/*
 * Connects the scene and the mini-game host in two steps. On creation it fills the host's event
 * slots with forwarders to the scene's handlers, and its own request slots with calls into the
 * host. On being enabled it reads the scene's "jsonData" parameter, picks one material out of it
 * and passes that to the host.
 */
#include "recording/multivideo/record_video_game_data.h"

#include "core/scenes/zq_scene_manager.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/script/type.h"
#include "recording/hosts/more_video_home_work.h"

namespace pellomar {

void RecordVideoGameData::describe(Type<RecordVideoGameData>& type) {
    type.field("moreVideoHomeWork", &RecordVideoGameData::moreVideoHomeWork)
        .field("material_Index", &RecordVideoGameData::material_Index);
}

// Without a host nothing is wired, so onPlayGame and onInitAudio stay as they were too.
void RecordVideoGameData::onCreated() {
    if (!moreVideoHomeWork) return;
    MoreVideoHomeWork& host = *moreVideoHomeWork;
    // Each forwarder does nothing while the scene has not subscribed.
    host.onRecordEnd = bind(this, [this] { if (onRecordEnd) onRecordEnd(); });
    // The forwarders look up the scene's handler when the event fires, not now, so the scene may
    // subscribe or replace it after creation.
    host.OnReplayCapture = bind(this, [this] { if (onReplayCapture) onReplayCapture(); });
    host.OnCompleteCapture = bind(this, [this] { if (onCompleteCapture) onCompleteCapture(); });
    host.onBackGameRefresh = bind(this, [this] { if (onBackGameRefresh) onBackGameRefresh(); });
    host.onStartCapture = bind(this, [this] { if (onStartCapture) onStartCapture(); });
    host.onPauseCapture = bind(this, [this] { if (onPauseCapture) onPauseCapture(); });
    host.onStopCapture = bind(this, [this] { if (onStopCapture) onStopCapture(); });
    host.onSetGameStatus = bind(this, [this](bool playing) { if (onSetGameStatus) onSetGameStatus(playing); });
    // Requests test the host again when they run, and playing also needs the host's own OnPlayGame
    // to be set.
    onPlayGame = bind(this, [this] {
        if (moreVideoHomeWork && moreVideoHomeWork->OnPlayGame) moreVideoHomeWork->OnPlayGame();
    });
    onInitAudio = bind(this, [this] {
        if (moreVideoHomeWork) moreVideoHomeWork->InitAudio();
    });
}

void RecordVideoGameData::onEnabled() {
    jsonData = ZqSceneManager::GetParams("jsonData", "");
    const JsonNode json = JsonNode::parse(jsonData);
    // On unreadable data the host gets no SetData call, and the material fields keep their earlier
    // values.
    if (!json.isObject()) {
        logError("ERROR：数据异常！");
        return;
    }
    // material_Index counts from zero and is read here, so it has to be set before this object is
    // enabled; a later change has no effect until the next enabling.
    const JsonNode& material = json["data"]["materials"][material_Index];
    game_data = material.dump();
    lesson_id = material["lesson_id"].asString();
    game_type = material["game_type"].asString();
    if (moreVideoHomeWork) moreVideoHomeWork->SetData("", game_data, lesson_id, material_id, game_type);
}

} // namespace pellomar
