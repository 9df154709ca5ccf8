/*
 * Makes the recording types and scenes known to the engine by name. registerTypes fills the
 * registry it is given with classes, some together with a parent type; addScenes takes builders
 * from the global template library and adds them to the engine's scenes.
 */
#include "recording/register_types.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "recording/capture/play_preview_video.h"
#include "recording/capture/play_video_view.h"
#include "recording/capture/record_video.h"
#include "recording/capture/upload_video_manager.h"
#include "recording/capture/user_take_photo.h"
#include "recording/capture/video_process.h"
#include "recording/hosts/homework_host.h"
#include "recording/hosts/more_video_home_work.h"
#include "recording/hosts/test_library_scene.h"
#include "recording/multivideo/exam_environment_test_panel.h"
#include "recording/multivideo/more_video_record_layer.h"
#include "recording/multivideo/record_video_game_data.h"
#include "recording/screen/screen_record_panel.h"

namespace pellomar::recording {

void registerTypes(Registry& registry) {
    // The string is the name a type is registered under, here the same as its class name.
    // CameraImage, UploadingProgress and HomeWorkScene come from headers named after other types.
    registry.add<CameraImage>("CameraImage");
    registry.add<RecordVideo>("RecordVideo");
    registry.add<PlayPreviewVideo>("PlayPreviewVideo");
    registry.add<UploadVideoManager>("UploadVideoManager");
    registry.add<UploadingProgress>("UploadingProgress");
    registry.add<PlayVideoView>("PlayVideoView");
    // The second type argument gives the parent. HomeworkHost is added ahead of HomeWorkScene and
    // MoreVideoHomeWork, which both name it as theirs; keep parents first when adding a type.
    registry.add<HomeworkHost, GameHostBase>("HomeworkHost");
    registry.add<HomeWorkScene, HomeworkHost>("HomeWorkScene");
    registry.add<TestLibraryScene, GameHostBase>("TestLibraryScene");
    registry.add<ExamEnvironmentTestPanel>("ExamEnvironmentTestPanel");
    registry.add<UserTakePhoto>("UserTakePhoto");
    registry.add<MoreVideoHomeWork, HomeworkHost>("MoreVideoHomeWork");
    registry.add<RecordVideoGameData>("RecordVideoGameData");
    registry.add<MoreVideoRecordLayer>("MoreVideoRecordLayer");
    registry.add<ScreenRecordPanel>("ScreenRecordPanel");
}

void addScenes(Engine& engine) {
    TemplateLibrary& templates = TemplateLibrary::global();
    // Scene names are a separate list from type names, even where they coincide: HomeWorkScene and
    // TestLibraryScene appear in both, while MoreVideoRecordScene is a scene with no type of that
    // name registered above. The path selects the template the scene is built from.
    engine.scenes().addBuilder("HomeWorkScene", templates.sceneBuilder("recording/home_work_scene.lua"));
    engine.scenes().addBuilder("TestLibraryScene", templates.sceneBuilder("recording/test_library_scene.lua"));
    engine.scenes().addBuilder("MoreVideoRecordScene", templates.sceneBuilder("recording/more_video_record_scene.lua"));
}

} // namespace pellomar::recording
