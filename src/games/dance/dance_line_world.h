// What the dance line's world is made of: the running line and its trail, the floor tiles and their decorations,
// and the shapes they are drawn with. Positions are in the world node's space, y up; the path lies on y = 0.
#pragma once

#include "games/dance/dance_line_rules.h"
#include "games/dance/vd_component.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pellomar {
template <class T>
class Type;
class Template;
}

namespace pellomar::DanceLineGame {

/// The layer the world is drawn on: only its own camera sees it.
inline constexpr int kWorldLayer = 10;
/// The line rests this high over the floor.
inline constexpr float kLineHeight = 0.25f;

/// A lit shape made in code on the node's mesh renderer: "floor", "block", "hill", "tree", "door", "post", "head",
/// "trail" or "ground", in `color`.
class DanceLineModel final : public Behaviour {
public:
    static void describe(Type<DanceLineModel>& type);
    std::string shape;
    Color color = palette::white;
    /// The models of a tree of nodes on the world's layer.
    static void toWorldLayer(Node& root);

protected:
    void onCreated() override;
};

/// One piece of the trail a straight run leaves.
struct HeroLineTrail {
    glm::vec3 startPos{0}, endPos{0}, pos{0}, dir{0};
    float length = 0;
    Ref<Node> obj;
};

/// The trail behind the line: one piece for each straight run, laid from where the run began to the line.
class DanceLineTrail final : public Behaviour {
public:
    static void describe(Type<DanceLineTrail>& type);

    void SetParent(Node* parent);
    void CreateNewTrail();
    void SetCurrentTrailPos();
    /// Drops pieces from the oldest on: all, or those whose end is `dis` or more behind the line; they wait for
    /// reuse (up to `recycleNum`) or go.
    void Clear(float dis, bool clearAll, bool isDestroy);

    bool isPlaying = false;
    Ref<Node> piecePrefab;
    float scaler = 0.5f;
    int recycleNum = 6;

    const std::vector<HeroLineTrail>& pieces() const { return lineList; }
    int idlePieces() const { return static_cast<int>(lineUnUseList.size()); }

protected:
    void onAfterFrame() override;
    void onFrame() override;

private:
    glm::vec3 here() const;
    Ref<Node> parent;
    HeroLineTrail* currentLineTrail = nullptr;
    std::vector<HeroLineTrail> lineList;
    std::vector<HeroLineTrail> lineUnUseList;
};

/// The running line: it runs at `speed` the way it faces, turns on each tap, rests on the tiles' safe volumes
/// (a ray down) and falls where none is under it.
class HeroLine final : public Behaviour {
public:
    static void describe(Type<HeroLine>& type);

    void SetStatus(glm::vec3 position, bool isLeftDir);
    void SetSpeed(float value) { speed = value; }
    void SetPlayStatus(bool playing);
    void Reset();
    void Free();

    /// Heading +z (along the even tiles) and heading +x (along the odd ones).
    glm::vec3 leftDirection{0, 0, 0}, forwardDirection{0, 90, 0};
    glm::vec3 currentDir{0, 0, 0};
    float speed = 4;
    bool isPlaying = false;
    DanceLineTrail* trail() const { return _trailLineTrail.get(); }
    /// Whether a tile is under the line now.
    bool onTile() const;
    /// How often the child has turned the line since it was last set at the start.
    int turns() const { return turns_; }

protected:
    void onCreated() override;
    void onFrame() override;

private:
    static bool tapped();
    Ref<DanceLineTrail> _trailLineTrail;
    float fallSpeed_ = 0;
    int turns_ = 0;
};

/// One floor tile: the visible floor "Quad", its block "Edge" and its safe volume "safe".
class TileBox final : public VDComponent {
public:
    void SetData(TileBoxData& tileData, float safeTileW, std::shared_ptr<class TileMountain> mountain);
    void ChangeParent(Node& parent);
    std::shared_ptr<TileMountain> mountain;
    glm::vec3 safeTileVec3{1};

protected:
    void Init() override;
};

/// A decoration beside an odd tile.
class TileMountain final : public VDComponent {
public:
    void SetPos(int direct, int seed);
    void ChangeParent(Node& parent);
};

class MapLayer final : public VDComponent {};
class WallLayer final : public VDComponent {};

} // namespace pellomar::DanceLineGame
