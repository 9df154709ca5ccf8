/*
 * Gathers the classroom test actions on one page: entering rooms, tuner tips, web requests and
 * small self-checks. `onGui` copies the typed fields into members on each draw, and the button
 * handlers called from there read those members. Text rules such as parameter strings, tips and
 * list layouts come from the `devscenes` functions, while this code does the scene changes, toasts
 * and logging. The first frame sets the resolution and then runs the checks that need no input;
 * `testJson`, `test` and `replace` wait for their buttons.
 */
#include "devscenes/classroom/testg.h"

#include "bridge/api/api_request.h"
#include "bridge/host/native_bridge_helper.h"
#include "core/lua/lua_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/service_settings.h"
#include "core/state/user_helper.h"
#include "core/timing/time_util.h"
#include "core/tools/util_tools.h"
#include "lesson/model/live_class_records.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/io/settings.h"
#include "platform/net/http.h"
#include "platform/scene/node.h"
#include "platform/script/lua.h"
#include "platform/script/type.h"
#include "platform/script/value.h"
#include "platform/ui/rect_transform.h"

#include <charconv>

namespace pellomar {

using namespace devscenes;
using ZIR::BITCommandDrawingBoard;
using ZIR::DrawData;

namespace {

/// Settings of the live channel: its service's app id, and the video a student's room shows as the teacher's
/// profile. The tree ships no app id.
constexpr const char* kAppIdKey = "liveChannelAppId";
constexpr const char* kProfileVideoKey = "liveProfileVideo";
constexpr const char* kProfileVideoPath = "files/lessons/twinkle/main.mp4";

// `onGui` places the button by its centre, so a change of width moves both of its edges and not
// the centre.
constexpr float kMoveWidth = 170;
constexpr float kMoveHeight = 88;
/// Room between the page's last row and the strip the wandering button moves along.
constexpr float kMoveGap = 24;

std::string profileVideo() {
    // A stored setting takes precedence; the fallback joins the server origin and the packaged
    // lesson path.
    return Settings::shared().getString(kProfileVideoKey, ServiceSettings::serverOrigin + kProfileVideoPath);
}

/// The drawing-board command as the live class writes it.
JsonNode drawJson(const BITCommandDrawingBoard& c) {
    // The JSON is built from the inside out, because each finished part is moved into the one that
    // holds it.
    JsonNode segments = JsonNode::array();
    for (const DrawData& d : c.data.draw_data) {
        JsonNode seg = JsonNode::object();
        seg.set("vFrom", JsonNode::object().set("x", d.vFrom.x).set("y", d.vFrom.y));
        seg.set("vTo", JsonNode::object().set("x", d.vTo.x).set("y", d.vTo.y));
        segments.add(std::move(seg));
    }
    JsonNode data = JsonNode::object();
    data.set("type", c.data.type).set("mode", c.data.mode).set("size", c.data.size).set("color", c.data.color);
    data.set("draw_data", std::move(segments));
    JsonNode target = JsonNode::array();
    for (int t : c.target) target.add(t);
    JsonNode out = JsonNode::object();
    // The command type is an enum and is written as its number.
    out.set("type", static_cast<int>(c.type)).set("sub_type", c.sub_type).set("src", c.src).set("role", c.role);
    out.set("timestamp", c.timestamp).set("target", std::move(target)).set("data", std::move(data));
    return out;
}

JsonNode intArray(const std::vector<int>& values) {
    JsonNode out = JsonNode::array();
    for (int v : values) out.add(v);
    return out;
}

} // namespace

void testg::describe(Type<testg>& type) {
    type.method("backScene", &testg::backScene)
        .method("testZEZErizuz", &testg::testZEZErizuz)
        .method("ontestMove", &testg::ontestMove)
        .method("testStudent", &testg::testStudent)
        .method("testTeacher", &testg::testTeacher)
        .method("clearPreferf", &testg::clearPreferf)
        .method("onTestServer", &testg::onTestServer)
        .method("testTunePath", &testg::testTunePath)
        .method("openUrl", &testg::openUrl)
        .method("testJson", &testg::testJson)
        .method("test", &testg::test)
        .method("replace", &testg::replace);
}

std::string testg::appId() { return Settings::shared().getString(kAppIdKey); }

void testg::onFirstFrame() {
    ScreenResolution::SetAppropriateResolution();
    testArrArr2Json();
    testKalimba(10, 7);
    testKalimba(17, 7);
    testSort();
    testLua();
    testDraw();
}

void testg::backScene() { ZqSceneManager::Instance()->BackScene(); }

bool testg::spliceable(const std::string& typed) {
    // The qualified name is needed: this member hides the free function of the same name, and an
    // unqualified call would recurse without end.
    if (devscenes::spliceable(typed)) return true;
    PanelManager::Instance().ShowToast(1, "课程、频道和用户不能含有 & 或 =");
    return false;
}

void testg::testZEZErizuz() {
    if (!spliceable(lessonId)) return;
    // `previewParams` gives nothing for an empty lesson, so the button then does nothing.
    if (const auto params = previewParams(lessonId)) ZqSceneManager::Instance()->Open("LoadResourceScene", *params);
}

void testg::ontestMove() {
    bTestMove = !bTestMove;
    logError("testMove___________________________w {}", 90 - ScreenResolution::width);
}

void testg::testStudent() {
    // The three values are joined into one "key=value&key=value" string, where a typed "&" or "="
    // would start a new pair or split one. The test stops at the first bad field, so one press
    // shows at most one toast.
    if (!spliceable(lessonId) || !spliceable(userId) || !spliceable(channel)) return;
    // An empty user field means the signed-in user's own id.
    const std::string uid = userId.empty() ? UserHelper::Instance().UID() : userId;
    // `mChannelId` is static, so the channel outlives this page once the scene changes.
    mChannelId = channel;
    ZqSceneManager::Instance()->Open("LoadResourceScene", studentRoomParams(lessonId, uid, mChannelId, profileVideo()));
}

void testg::testTeacher() {
    mChannelId = channel;
    // These values travel as separate entries and not as one joined string, so `spliceable` is not
    // consulted here.
    ZqSceneManager::Instance()->Open("RUREzurari",
                                     SceneParams{{"channel", mChannelId}, {"uid", userId}, {"lessonId", lessonId}});
}

void testg::clearPreferf() {
    logError("clearPreferf__________________________________");
    // This empties the whole shared store, including the app id and any profile video set there,
    // so `profileVideo` falls back to its default afterwards.
    Settings::shared().clear();
}

// The flag belongs to `APIRequest`; the toggle in `onGui` reads it back from there, and the page
// holds no copy that could drift.
void testg::onTestServer(bool on) { APIRequest::bUseTestServer = on; }

void testg::testTunePath() {
    int offset = 0;
    const char* end = tuneOffset.data() + tuneOffset.size();
    // `from_chars` reports where it stopped, and comparing that with `end` demands that the whole
    // text be used: "-5" passes, while "12a", "+5", " 5" and a number too large for an int are
    // refused.
    auto [ptr, ec] = std::from_chars(tuneOffset.data(), end, offset);
    if (tuneOffset.empty() || ec != std::errc() || ptr != end) {
        logError("testTunePath: not a whole number: {}", tuneOffset);
        tip_ = "不是整数";
        return;
    }
    std::vector<std::string> lines;
    // The three `last...` members are read and updated by the call, so the tip for an offset can
    // depend on the presses before it.
    const devscenes::TuneTipsState tip = dispatchTunePath(offset, lastFreOff, lastTuneState, lastTuneTipsState, &lines);
    for (const std::string& line : lines) logError("{}", line);
    tip_ = "提示 " + std::to_string(static_cast<int>(tip));
}

void testg::openUrl() {
    NativeBridgeHelper::OpenURL(url);
    auto request = HttpRequest::create(HttpMethod::Get, url);
    // The handler captures nothing, neither the page nor its fields, so it can run after the page
    // has gone.
    request->send(detached([](const HttpResponse& r) {
        switch (r.state) {
        case HttpState::Finished: logError("{}", r.body); break;
        // An error that carries no text is logged with a fixed phrase, so the log line is never
        // blank.
        case HttpState::Error: logError("{}", r.error.empty() ? "Error without Exception" : r.error); break;
        case HttpState::TimedOut:
        case HttpState::ConnectionTimedOut: logError("Timed Out!"); break;
        default: logError("{}", stateName(r.state)); break;
        }
    }));
}

void testg::testArrArr2Json() {
    std::vector<int> offs, durs(14, 1601);
    // Fills 600, 10600, 20600 and so on up to 130600: 14 offsets to match the 14 durations of
    // 1601.
    for (int i = 0; i < 14; ++i) offs.push_back(600 + 10000 * i);
    JsonNode data = JsonNode::object();
    data.set("guideType", 1).set("type", 0);
    JsonNode videos = JsonNode::array(), offArr = JsonNode::array(), durArr = JsonNode::array();
    for (int i = 0; i < 4; ++i) {
        videos.add("test3.mp4");
        // The three arrays grow together, so index i in each belongs to the same video.
        offArr.add(intArray(offs));
        durArr.add(intArray(durs));
    }
    data.set("videoArr", std::move(videos)).set("offArr", std::move(offArr)).set("durArr", std::move(durArr));
    (void)data.dump();
    (void)data.dump(true);
}

void testg::testKalimba(int keys, int interval) { (void)kalimbaLabels(keys, interval); }

void testg::testSort() { (void)sortedText({100, 81, 70, 18, 91, 9, 15}); }

void testg::testLua() {
    LuaManager* manager = LuaManager::Instance();
    if (!manager) return;
    LuaEnv& lua = manager->GetLuaEnv();
    const Value gui = lua.global("GUIRx");
    // The kind is checked before `asText`; a global that is unset or not text is carried on as an
    // empty string.
    const std::string text = gui.kind() == Value::Kind::Text ? gui.asText() : std::string();
    logError("GetStringFromLua _________________{}", text);
    // A script function may be absent, so the handle is tested before the call and its absence is
    // logged instead.
    if (LuaFunction warn = lua.globalFunction("LogWarn")) warn.call({"CallLuaFunction__________________" + text});
    else logWarning("GetLuaFunction_________________NULL");
    LuaFunction error = lua.globalFunction("LogError");
    if (error) error.call({"Call Lua Function LogError __________________", "hhhhhhh"});
    else logWarning("Get Lua Function LogError _________________ NULL");
    if (!error) {
        logError("GetLuaFunction _________________ NULL");
        return;
    }
    // The second call goes through the same handle, which checks that a fetched function can be
    // called more than once.
    error.call({"CallLua Use LuaFunction LogError __________________", "hhhhhhh"});
}

void testg::testDraw() {
    BITCommandDrawingBoard command;
    command.sub_type = 0;
    command.src = UserHelper::Instance().uid();
    command.role = ZIR::Student;
    command.timestamp = TimeUtil::getTimeStampNS();
    command.data.color = UtilTools::ColorToHex(Color{0, 1, 0, 1});
    // One short green stroke, from (0.5, 0.5) to (0.55, 0.55). The command's `type` and `target`
    // keep their defaults, and the result is logged, not sent.
    command.data.draw_data.push_back({{0.5f, 0.5f}, {0.55f, 0.55f}});
    logError("SendDraw_____________ {}", drawJson(command).dump());
}

void testg::testJson() {
    JsonNode inner = JsonNode::object();
    // JSON is nested as text twice: the list is a string inside `inner`, and `inner` is dumped to
    // a string inside `outer`. Each dump escapes the quotes of the level within, so reading back
    // takes three parses, from the outside in.
    inner.set("json", R"([{"id":10,"name":"入门学习"},{"id":10,"name":"入门学习"}])").set("int", 10);
    JsonNode outer = JsonNode::object();
    outer.set("json2", inner.dump()).set("tt", "111");
    try {
        const JsonNode back = JsonNode::parseStrict(outer.dump());
        const JsonNode json2 = JsonNode::parseStrict(back["json2"].asString());
        const JsonNode list = JsonNode::parseStrict(json2["json"].asString());
        for (const JsonNode& item : list.items()) (void)item["name"].asString();
    } catch (const std::exception& e) {
        // An exception from any of the parses or reads above ends here; a successful round trip
        // logs nothing.
        logError("JsonException {}", e.what());
    }
}

void testg::test() {
    (void)joinedRows();
    logError("System.Int32[]");
}

void testg::replace() {
    for (int row = 0; row < 6; ++row) {
        std::vector<int> offs, durs;
        for (int i = 0; i < 14; ++i) {
            // The row number is added so that the six rows can be told apart: row 2 starts at 602
            // and has durations of 1603.
            offs.push_back(600 + 10000 * i + row);
            durs.push_back(1601 + row);
        }
        // Row 0 prints {600,40600,20600,50600,100600,70600,50600,80600,120600,20600,0,0,0,0}.
        logError("{}", list2String(relaidSlots(offs)));
        logError("{}", list2String(relaidSlots(durs)));
    }
}

void testg::field(ImmediateGui& gui, const std::string& words, const std::string& name, std::string& text,
                  float width) {
    gui.label(words);
    // The text is passed in and the result stored back on each draw, so the member holds what the
    // field shows when a button later in the same draw fires.
    text = gui.textField(name, text, {.width = width});
}

void testg::onGui(ImmediateGui& gui) {
    gui.setFontSize(34);
    gui.label("课堂测试 testg", {.height = 64, .name = "Title"});
    gui.setFontSize(26);
    gui.beginRow();
    field(gui, "课程", "LessonId", lessonId, 200);
    field(gui, "用户", "UserId", userId, 200);
    field(gui, "频道", "Channel", channel, 240);
    gui.endRow();
    gui.beginRow();
    gui.setFill(palette::grass);
    if (gui.button("预览课程")) testZEZErizuz();
    if (gui.button("老师进入")) testTeacher();
    if (gui.button("学生进入")) testStudent();
    gui.setFill(palette::coral);
    if (gui.button("清除设置")) clearPreferf();
    gui.setFill(palette::sky);
    // `onTestServer` runs only on a change, not on each draw.
    if (const bool on = gui.toggle("测试服务器", APIRequest::bUseTestServer); on != APIRequest::bUseTestServer)
        onTestServer(on);
    gui.endRow();
    gui.beginRow();
    field(gui, "音准偏移", "TuneOffset", tuneOffset, 160);
    if (gui.button("音准提示")) testTunePath();
    gui.label(tip_.empty() ? "—" : tip_, {.name = "Tip"});
    gui.endRow();
    gui.beginRow();
    field(gui, "网址", "Url", url, 520);
    if (gui.button("打开网址")) openUrl();
    gui.endRow();
    gui.beginRow();
    gui.setFill(palette::berry);
    if (gui.button("JSON自检")) testJson();
    if (gui.button("数组自检")) test();
    if (gui.button("换位自检")) replace();
    gui.setFill(palette::sky);
    gui.endRow();
    // The wandering button: 95 units in from the right edge, or as far in from the left, on a strip of its own below
    // the rows, so that neither place lies over a field or its words.
    const float width = gui.widthLeft();
    // Subtracting half the width turns a centre into a left edge. With 1000 units of width the
    // button starts at 820, or at 10 once `bTestMove` is set; its centre is 95 from the nearer
    // edge either way.
    const float x = bTestMove ? 95 - kMoveWidth / 2 : width - 95 - kMoveWidth / 2;
    gui.setFill(palette::sun);
    // `heightUsed` has to be read after the last row, or the strip would lie over the rows.
    if (gui.button({x, gui.heightUsed() + kMoveGap, kMoveWidth, kMoveHeight}, "移动", "Move")) ontestMove();
    gui.setFill(palette::sky);
}

} // namespace pellomar
