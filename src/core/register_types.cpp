/*
 * Enters the core's classes and enums in the registry under fixed text names. Other code can then
 * find a type without including its header, as addLabel does when it asks the global registry for
 * "Text".
 */
#include "core/register_types.h"

#include "core/audio/audio_manager.h"
#include "core/audio/background_music.h"
#include "core/events/event_manager.h"
#include "core/lua/lua_behaviour.h"
#include "core/lua/lua_manager.h"
#include "core/lua/panel_manager.h"
#include "core/lua/script_api.h"
#include "core/scenes/landscape_while_open.h"
#include "core/scenes/question_bank_scene.h"
#include "core/scenes/safe_eye.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/share/qr_code_mgr.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "platform/script/type.h"

namespace pellomar::core {

// Each name is written out separately from its class, so renaming a class in C++ need not change
// the name that lookups use. Changing the string does: a find with the old text no longer matches.
// A new type needs its header above and a line here.
void registerTypes(Registry& registry) {
    ApplicationData::registerEnums(registry);
    registry.add<EventManager>("EventManager");
    registry.add<ZqSceneManager>("ZqSceneManager");
    registry.add<SafeEyeCanvas>("SafeEyeCanvas");
    registry.add<QuestionBankScene>("QuestionBankScene");
    registry.add<LandscapeWhileOpen>("LandscapeWhileOpen");
    registry.add<QRCodeMgr>("QRCodeMgr");
    registry.add<SafeEyeUtil>("SafeEyeUtil");
    registry.add<ApplicationData>("ApplicationData");
    registry.add<UserData>("UserData");
    registry.add<UserHelper>("UserHelper");
    registry.add<LuaManager>("LuaManager");
    registry.add<LuaBehaviour>("LuaBehaviour");
    registry.add<PanelManager>("PanelManager");
    registry.add<CouponManager>("CouponManager");
    registry.add<AudioManager>("AudioManager");
    registry.add<ScriptApi>("ScriptApi");
    registry.add<UIKit>("UIKit");
    registry.add<BackGroundMusicManager>("BackGroundMusicManager");
}

} // namespace pellomar::core
