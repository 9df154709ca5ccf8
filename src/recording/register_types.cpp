#include "recording/register_types.h"

#include "platform/script/type.h"
#include "recording/capture/play_preview_video.h"
#include "recording/capture/play_video_view.h"
#include "recording/capture/record_video.h"
#include "recording/capture/upload_video_manager.h"
#include "recording/capture/video_process.h"

namespace pellomar::recording {

void registerTypes(Registry& registry) {
    registry.add<CameraImage>("CameraImage");
    registry.add<RecordVideo>("RecordVideo");
    registry.add<PlayPreviewVideo>("PlayPreviewVideo");
    registry.add<UploadVideoManager>("UploadVideoManager");
    registry.add<UploadingProgress>("UploadingProgress");
    registry.add<PlayVideoView>("PlayVideoView");
}

void addScenes(Engine&) {}

} // namespace pellomar::recording
