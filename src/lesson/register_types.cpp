/*
 * Fills the tables through which the lesson's classes are found by name or number: the script
 * registry gets the types, the global template library gets two Lua kits, and the resource factory
 * gets one creator for each resource type listed. registerTypes does this work; addScenes takes
 * two scene builders from that same template library and adds them to the engine. Nothing is kept
 * here, since the state lives in the registry, the library, the factory and the engine's scenes.
 */
#include "lesson/register_types.h"

#include "lesson/authoring/authoring_panels.h"
#include "lesson/authoring/ble_message_setting.h"
#include "lesson/authoring/timeline_widgets.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/overlay/item_operate.h"
#include "lesson/panels/event_node_scroll.h"
#include "lesson/panels/lesson_result_panel.h"
#include "lesson/panels/org_course_content.h"
#include "lesson/panels/transfer_panel.h"
#include "lesson/player/rozeriruzuzid_uvaviv.h"
#include "lesson/player/zezerizuz.h"
#include "lesson/resources/bit_musical_basis_game.h"
#include "lesson/resources/bit_quiz.h"
#include "lesson/resources/bit_resource_object_factory.h"
#include "lesson/resources/bit_video_player.h"
#include "lesson/resources/ble_info.h"
#include "lesson/resources/lesson_components.h"
#include "lesson/views/image_views.h"
#include "lesson/views/text_views.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::lesson {

// The string passed to add is the name scripts and templates look for, and the compiler cannot
// check it against them. When a C++ class is renamed, keep its string, or change the scripts and
// templates that use it as well.
void registerTypes(Registry& registry) {
    registry.add<ItemOperate>("ItemOperate");
    // The lesson screens' parts join the kit.
    TemplateLibrary::global().addKit("lesson/kit.lua");
    TemplateLibrary::global().addKit("lesson/screen/kit.lua");
    registry.add<LessonEndPanel>("LessonEndPanel");
    // The second type argument is the parent type. Parents are added before the types that name
    // them: LessonEndPanel here, TimeLineMarks and ZEZErizuz further down. Keep that order when
    // adding a type.
    registry.add<LessonResultPanel, LessonEndPanel>("LessonResultPanel");
    registry.add<LessonSharePanel, LessonEndPanel>("LessonSharePanel");
    registry.add<TipsText>("TipsText");
    registry.add<ScrollText>("ScrollText");
    registry.add<BITImage>("BITImage");
    registry.add<BITExpand>("BITExpand");
    registry.add<EventNodeScroll>("EventNodeScroll");
    registry.add<ORGCourseContent>("ORGCourseContent");
    registry.add<ORGCourseDropDown>("ORGCourseDropDown");
    registry.add<TransferPanel>("TransferPanel");
    registry.add<EventDetail>("EventDetail");
    registry.add<TimeAdjust>("TimeAdjust");
    registry.add<TipsTextSetting>("TipsTextSetting");
    registry.add<BLEMessageSetting>("BLEMessageSetting");
    registry.add<TimeLine::TimeLineMarks>("TimeLineMarks");
    registry.add<TimeLine::TimeLineSlider, TimeLine::TimeLineMarks>("TimeLineSlider");
    registry.add<TimeLineBar, TimeLine::TimeLineMarks>("TimeLineBar");
    // The creators capture nothing and hand the view back as IBITResourceObject. The int they
    // receive is ignored, except by the music game's creator at the end.
    BITResourceObjectFactory::registerView(ZIR::ResourceType_Text,
                                           [](int) -> ZIR::IBITResourceObject* { return ScrollText::Create(); });
    BITResourceObjectFactory::registerView(ZIR::ResourceType_TipsText,
                                           [](int) -> ZIR::IBITResourceObject* { return TipsText::Create(); });
    BITResourceObjectFactory::registerView(ZIR::ResourceType_Image,
                                           [](int) -> ZIR::IBITResourceObject* { return BITImage::Create(); });
    BITResourceObjectFactory::registerView(ZIR::ResourceType_Ex,
                                           [](int) -> ZIR::IBITResourceObject* { return BITExpand::Create(); });
    registry.add<ZEZErizuz>("ZEZErizuz");
    registry.add<ROZEriruZuzidUvaviv, ZEZErizuz>("ROZEriruZuzidUvaviv");
    // An image with audio gets its view from the same call as a plain image, so a change to
    // BITImage::Create reaches both resource types.
    BITResourceObjectFactory::registerView(ZIR::Resourcetype_ImageAndAudio,
                                           [](int) -> ZIR::IBITResourceObject* { return BITImage::Create(); });
    registry.add<BITBranchTimelineLayer>("BITBranchTimelineLayer");
    registry.add<BITQuiz>("BITQuiz");
    registry.add<BITMusicalBasisGame>("BITMusicalBasisGame");
    registry.add<BITVideoPlayer>("BITVideoPlayer");
    registry.add<BITAudioPlayer>("BITAudioPlayer");
    registry.add<BLEInfo>("BLEInfo");
    registry.add<VOff>("VOff");
    registry.add<BITSpriteSet>("BITSpriteSet");
    registry.add<TransitionAnimation>("TransitionAnimation");
    BITResourceObjectFactory::registerView(ZIR::ResourceType_Video,
                                           [](int) -> ZIR::IBITResourceObject* { return BITVideoPlayer::Create(); });
    BITResourceObjectFactory::registerView(ZIR::ResourceType_Audio,
                                           [](int) -> ZIR::IBITResourceObject* { return BITAudioPlayer::Create(); });
    BITResourceObjectFactory::registerView(ZIR::ResourceType_BlueTooth,
                                           [](int) -> ZIR::IBITResourceObject* { return BLEInfo::Create(); });
    BITResourceObjectFactory::registerView(ZIR::ResourceType_Quiz,
                                           [](int) -> ZIR::IBITResourceObject* { return BITQuiz::Create(); });
    // Here the int matters: it is the game type. BITMusicalBasisGame::Create returns one shared
    // host instead of a new object for each call, and makes the game under it when the number is
    // above 0. With 74 the host comes back with game 74 created; with 0 just the host comes back.
    BITResourceObjectFactory::registerView(
        ZIR::ResourceType_MusicalBasisGame,
        [](int gameType) -> ZIR::IBITResourceObject* { return BITMusicalBasisGame::Create(gameType); });
}

void addScenes(Engine& engine) {
    engine.scenes().addBuilder(ZEZErizuz::kScene, TemplateLibrary::global().sceneBuilder(ZEZErizuz::kTemplate));
    engine.scenes().addBuilder(ROZEriruZuzidUvaviv::kScene,
                               TemplateLibrary::global().sceneBuilder(ROZEriruZuzidUvaviv::kTemplate));
}

} // namespace pellomar::lesson
