// Small engine demos: `Hero` walks an object forward and leaves a cube behind it every frame (the space key turns
// it), `CVector3_Test` puts a row of marker cubes at given points, `DrawLine` places a line and two panels with the
// UI manager's layout operations, and `PlayVideo` plays a lesson video three seconds after its page opens.
#pragma once

#include "platform/base/color.h"
#include "platform/ui/immediate_gui.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class MediaPlayer;
class RectTransform;
class Text;
enum class VideoEvent;
enum class VideoError;

/// The heading the turn key sets, and the next one.
struct HeroTurn {
    glm::vec3 angles;
    bool next;
};
HeroTurn heroTurn(bool turn);

class Hero : public Behaviour {
public:
    static void describe(Type<Hero>& type);

    Ref<Node> targetPrefabs;
    float speed = 1;
    glm::vec3 pos{0};
    /// The trail cubes' colour (their material).
    Color material = palette::sun;
    bool turn = true;

    /// Cubes left so far.
    int cubes() const { return cubes_; }

protected:
    void onFrame() override;

private:
    int cubes_ = 0;
};

class CVector3_Test {
public:
    static void S_ModelArray(Color color, const std::vector<glm::vec3>& points, Node& parent);
    static void S_ModelArray(Color color, const std::string& name, const std::vector<glm::vec3>& points, Node& parent);
};

class DrawLine : public Behaviour {
public:
    static void describe(Type<DrawLine>& type);

    Ref<Node> line;
    Ref<RectTransform> _rectTransform;
    Ref<Node> go, go1;

    /// A new node "line": a 100 × 100 black image turned by `rotateAngle`; `position` is not used.
    static Ref<Node> CreatLine(glm::vec3 position, float rotateAngle);

protected:
    void onFirstFrame() override;
};

/// The page of the 3D and layout demos.
class EngineDemos : public GuiPage {
public:
    static void describe(Type<EngineDemos>& type);
    Ref<Hero> hero;
    Ref<Node> markers;
    void backScene();

protected:
    void onFirstFrame() override;
    void onGui(ImmediateGui& gui) override;
};

class PlayVideo : public GuiPage {
public:
    static void describe(Type<PlayVideo>& type);

    Ref<MediaPlayer> video;
    std::string videourl, videourl2;
    void backScene();

protected:
    void onFirstFrame() override;
    void onEnabled() override;
    void onDisabled() override;
    void onGui(ImmediateGui& gui) override;

private:
    Routine startLater();
    void onVideo(VideoEvent event, VideoError error);
    std::string said_ = "准备中…";
};

} // namespace pellomar
