/*
 * Implements small demos that build nodes at run time, lay out UI pieces and play a video. The
 * walking demo and the marker demo share one cube builder, and the 3D page finds both in its world
 * on the first frame, then offers a button and a status label. The video page opens its clip at
 * once, starts it from a routine after a delay, and shows text set by the player's events. Missing
 * scene objects are tolerated: the step that needs them is skipped.
 */
#include "devscenes/engine/engine_demos.h"

#include "core/scenes/zq_scene_manager.h"
#include "core/state/app_config.h"
#include "core/state/service_settings.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics3d.h"
#include "platform/render/camera.h"
#include "platform/render/solid_shape.h"
#include "platform/render/world_view.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "platform/video/video_player.h"
#include "ui/tools/ui_manager.h"

#include <fmt/core.h>

namespace pellomar {

namespace {
constexpr float kTrailCube = 0.1f;
constexpr glm::vec3 kMarkerScale{0.5f, 2, 0.6f};
constexpr float kLineSide = 100;
constexpr float kEdge = 20;
constexpr float kVideoDelay = 3;
/// A lesson video of the app's own server, so that nothing leaves this computer by default.
constexpr const char* kVideoPath = "files/lessons/twinkle/main.mp4";

// Builds a cube with side `side` at the world position `at`. It takes over the parent's layer, so
// whatever selects nodes by layer treats the cube like its parent.
Node& cubeUnder(Node& parent, const std::string& name, glm::vec3 at, Color color, float side) {
    Node& cube = parent.addChild(name);
    // The shape builds its mesh when it comes alive, so it is given its numbers first.
    cube.setActive(false);
    cube.setLayer(parent.layer());
    cube.transform().setPosition(at);
    auto& shape = cube.add<SolidShape>();
    shape.size = glm::vec3(side);
    shape.color = color;
    cube.setActive(true);
    return cube;
}
} // namespace

// The flag alternates, so repeated turns swing between two headings: true gives 90 degrees about y
// and then false, false gives 0 degrees and then true.
HeroTurn heroTurn(bool turn) { return {turn ? glm::vec3(0, 90, 0) : glm::vec3(0), !turn}; }

// ---- Hero ----

void Hero::describe(Type<Hero>& type) {
    type.field("targetPrefabs", &Hero::targetPrefabs)
        .field("speed", &Hero::speed)
        .field("material", &Hero::material)
        .field("turn", &Hero::turn);
}

// Each frame records the position, steps the target forward and leaves a cube at the recorded
// spot, so the trail starts behind the target. Without a target the frame does nothing and the
// count stays.
void Hero::onFrame() {
    Node* target = targetPrefabs.get();
    if (!target) return;
    pos = target->transform().position();
    // Scaling by the frame time keeps the pace independent of the frame rate: speed 1 with a 0.02
    // s frame moves 0.02 units.
    target->transform().setPosition(pos + target->transform().forward() * (speed * Time::delta()));
    // The cube becomes a sibling of the target, not its child; as a child it would be carried
    // along and leave no trail. A target without a parent uses this node instead.
    Node* parent = target->parent() ? target->parent() : &node();
    Node& cube = cubeUnder(*parent, fmt::format("Cube{}", cubes_), pos, material, kTrailCube);
    // A trigger collider detects overlap without blocking, so the trail does not obstruct bodies
    // that pass through it.
    cube.add<BoxCollider>().isTrigger = true;
    ++cubes_;
    // The key is read after the step, so a new heading first affects the next frame's movement.
    if (Input::keyDown("space")) {
        const HeroTurn next = heroTurn(turn);
        target->transform().setEulerAngles(next.angles);
        turn = next.next;
    }
}

// ---- marker cubes ----

void CVector3_Test::S_ModelArray(Color color, const std::vector<glm::vec3>& points, Node& parent) {
    S_ModelArray(color, "dddd", points, parent);
}

// Points are local to `parent`, while the cube builder places in world space; each cube is
// therefore made at the origin and then moved. Names count from 0, such as "dddd_0" and "dddd_1",
// and an empty list makes nothing.
void CVector3_Test::S_ModelArray(Color color, const std::string& name, const std::vector<glm::vec3>& points,
                                 Node& parent) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        Node& cube = cubeUnder(parent, name + "_" + std::to_string(i), glm::vec3(0), color, 1);
        cube.transform().setLocalPosition(points[i]);
        // The shape has side 1, so this scale gives its local size directly: 0.5 wide, 2 high and
        // 0.6 deep.
        cube.transform().setLocalScale(kMarkerScale);
        cube.add<BoxCollider>().setEnabled(false);
    }
}

// ---- layout ----

void DrawLine::describe(Type<DrawLine>& type) { type.field("go", &DrawLine::go).field("go1", &DrawLine::go1); }

Ref<Node> DrawLine::CreatLine(glm::vec3, float rotateAngle) {
    return UIManager::Instance().CreatLine({kLineSide, kLineSide}, palette::ink, rotateAngle);
}

// Needs a node named "Canvas" in the scene and both `go` and `go1` set; otherwise it logs and
// leaves the layout untouched.
void DrawLine::onFirstFrame() {
    UIManager& ui = UIManager::Instance();
    line = CreatLine(glm::vec3(0), 0);
    Scene* scene = node().scene();
    Node* canvas = scene ? scene->findByName("Canvas") : nullptr;
    if (!canvas || !line || !go || !go1) {
        logError("DrawLine: the page has no Canvas, go or go1");
        return;
    }
    line->setParent(canvas, false);
    _rectTransform.reset(go->get<RectTransform>());
    ui.SetUIRectPosition(line, ui.Right_Top_Position(-kLineSide, -kLineSide));
    const float h = ui.screenY;
    // The two offset pairs mirror each other vertically. With a screen height of 750, `go` gets
    // (-20, -375) and (20, 20), and `go1` gets (-20, -20) and (20, 375).
    ui.SetUIOffset(go, {-kEdge, -h / 2}, {kEdge, kEdge});
    ui.SetUIOffset(go1, {-kEdge, -kEdge}, {kEdge, h / 2});
}

// ---- the 3D page ----

void EngineDemos::describe(Type<EngineDemos>& type) {
    type.field("hero", &EngineDemos::hero).field("markers", &EngineDemos::markers).method("backScene", &EngineDemos::backScene);
}

void EngineDemos::backScene() { ZqSceneManager::Instance()->BackScene(); }

// Without "HeroWorld" both references keep what they held, and the page still draws: `onGui`
// checks each of them before use.
void EngineDemos::onFirstFrame() {
    Scene* scene = node().scene();
    Node* world = scene ? scene->find("HeroWorld") : nullptr;
    if (!world) return;
    hero.reset(world->get<Hero>());
    markers.reset(world->find("Markers"));
    if (auto* view = node().find<WorldView>("ViewCard/WorldView")) view->show(world->find<Camera>("ViewCamera"));
}

void EngineDemos::onGui(ImmediateGui& gui) {
    gui.setFontSize(30);
    gui.label("引擎小演示 Engine demos", {.height = 56, .name = "Title"});
    gui.setFontSize(26);
    gui.beginRow();
    gui.setFill(palette::grass);
    // The button is tested before `markers`, so it is drawn even when there is nowhere to put
    // cubes. A press then does nothing.
    if (gui.button("S_ModelArray") && markers) {
        std::vector<glm::vec3> points;
        // Gives x = -1.2, -0.6, 0, 0.6 and 1.2, a row centred on the parent.
        for (int i = 0; i < 5; ++i) points.push_back({-1.2f + 0.6f * static_cast<float>(i), 0.1f, 2.5f});
        CVector3_Test::S_ModelArray(palette::berry, points, *markers);
    }
    gui.endRow();
    const Node* walker = hero ? hero->targetPrefabs.get() : nullptr;
    gui.label(fmt::format("小方块 {}  朝向 {:.0f}°", hero ? hero->cubes() : 0,
                          walker ? walker->transform().eulerAngles().y : 0.0f),
              {.name = "Cubes"});
}

// ---- video ----

void PlayVideo::describe(Type<PlayVideo>& type) {
    type.field("video", &PlayVideo::video).method("backScene", &PlayVideo::backScene);
}

void PlayVideo::backScene() { ZqSceneManager::Instance()->BackScene(); }

void PlayVideo::onFirstFrame() {
    // A configured address wins; the fallback joins the server origin and the lesson video's path.
    videourl = AppConfig::GetString("playVideoUrl", ServiceSettings::serverOrigin + kVideoPath);
    videourl2 = AppConfig::GetString("playVideoUrl2", ServiceSettings::serverOrigin + kVideoPath);
    if (MediaPlayer* v = video.get()) v->open(videourl, false);
    startRoutine(startLater());
}

// The player is looked up again after the wait, since the reference may have emptied during those
// three seconds.
Routine PlayVideo::startLater() {
    co_await wait::seconds(kVideoDelay);
    if (MediaPlayer* v = video.get()) v->play();
}

// Paired with `onDisabled`, so a disabled page hears no events and enabling it again does not
// subscribe twice.
void PlayVideo::onEnabled() {
    if (MediaPlayer* v = video.get()) v->onVideoEvent.add(bind(this, &PlayVideo::onVideo));
}

void PlayVideo::onDisabled() {
    // Removal passes a newly made binding, so it relies on bindings of the same object and method
    // matching each other.
    if (MediaPlayer* v = video.get()) v->onVideoEvent.remove(bind(this, &PlayVideo::onVideo));
}

void PlayVideo::onVideo(VideoEvent event, VideoError error) {
    MediaPlayer* v = video.get();
    switch (event) {
    case VideoEvent::ReadyToPlay:
        logError("准备完毕");
        said_ = "准备完毕";
        break;
    case VideoEvent::Started:
        logError("开始播放");
        // The duration comes in milliseconds: 12500 shows as 12.5 seconds, and 0.0 stands in when
        // the player is gone.
        said_ = fmt::format("开始播放 {:.1f} 秒", v ? static_cast<double>(v->durationMs()) / 1000 : 0.0);
        logInfo("{}", said_);
        break;
    case VideoEvent::FinishedPlaying:
        logError("视频播放完成");
        said_ = "视频播放完成";
        if (v) {
            // Rewinding and pausing leaves the clip at its beginning, ready for another play.
            v->seek(0);
            v->pause();
        }
        break;
    case VideoEvent::Error:
        logError("PlayVideo: 视频打不开 {}", videourl);
        said_ = "视频打不开";
        break;
    default: break;
    }
}

void PlayVideo::onGui(ImmediateGui& gui) {
    gui.setFontSize(28);
    gui.label(said_, {.name = "Said"});
}

} // namespace pellomar
