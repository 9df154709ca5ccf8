// Things drawn in the world (and inside UI rectangles and scroll views too): sprites, meshes with vertex colours and
// simple light, lines and particles. They sort with everything else by sorting layer, order, depth and hierarchy.
#pragma once

#include "platform/assets/asset.h"
#include "platform/base/color.h"
#include "platform/render/drawable.h"
#include "platform/render/vertex.h"
#include "platform/scene/component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Sprite;
class Texture;
template <class T>
class Type;

/// What world drawings share: a sorting layer and an order in it.
class WorldDrawable : public Component, public Drawable {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

protected:
    SortInfo sort() const;
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer final : public WorldDrawable {
public:
    static void describe(Type<SpriteRenderer>& type);
    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(std::shared_ptr<Sprite> sprite);
    Color color = palette::white;
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// The size in units for sliced and tiled drawing.
    glm::vec2 size{1, 1};
    /// The sprite's extent in local units: lower left and upper right.
    std::pair<glm::vec2, glm::vec2> localBounds() const;
    void draw(DrawSink& sink) override;

private:
    std::shared_ptr<Sprite> sprite_;
    MeshData mesh_;
};

class Mesh final : public Asset {
public:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<Color> colors;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;
    /// Bumped by edits, so renderers rebuild.
    unsigned version = 0;
    void changed() { ++version; }
    /// Normals from the triangles, smooth across shared vertices.
    void recalculateNormals();
    static std::shared_ptr<Mesh> quad(glm::vec2 size);
    static std::shared_ptr<Mesh> cube(float side);
    static std::shared_ptr<Mesh> sphere(float radius, int segments = 16);
};

class MeshRenderer final : public WorldDrawable {
public:
    static void describe(Type<MeshRenderer>& type);
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Texture> texture;
    Color color = palette::white;
    /// Shaded by one light from `lightDirection` (world space) plus an ambient part.
    bool lit = false;
    static glm::vec3 lightDirection;
    static float ambient;
    /// A light of its own (world space), for a view whose camera looks from where the shared light does not reach.
    bool ownLight = false;
    glm::vec3 ownLightDirection{0, 0, 1};
    /// What the ambient part of the light is tinted with: a warm tint keeps skin from turning grey on its far side.
    Color shadeTint = palette::white;
    /// A lit mesh fades into the scene's fog (`Fog::scene()`) with its distance from the camera, unless told not to.
    bool inFog = true;
    void draw(DrawSink& sink) override;

private:
    MeshData built_;
    unsigned builtVersion_ = ~0u;
    glm::mat4 builtFor_{0};
    glm::vec3 builtLight_{0};
    Color builtTint_ = palette::white;
};

/// A polyline of some width, facing the camera along z.
class LineRenderer final : public WorldDrawable {
public:
    static void describe(Type<LineRenderer>& type);
    std::vector<glm::vec3> points;
    float width = 0.1f;
    Color color = palette::ink;
    bool loop = false;
    void draw(DrawSink& sink) override;
};

/// A simple emitter: particles that live, fall, fade and shrink.
class ParticleSystem final : public WorldDrawable {
public:
    static void describe(Type<ParticleSystem>& type);
    std::shared_ptr<Sprite> sprite;
    float rate = 20;    // a second
    float lifetime = 1; // seconds
    float speed = 2;    // units a second
    float spread = 30;  // degrees around up
    float startSize = 0.3f;
    float endSize = 0;
    Color startColor = palette::sun;
    Color endColor = palette::coral.withAlpha(0);
    glm::vec2 gravity{0, -2};
    int maxParticles = 200;
    bool playing = true;
    /// Sends out so many at once.
    void burst(int count);
    void clear() { particles_.clear(); }
    void draw(DrawSink& sink) override;

protected:
    void onFrame() override;

private:
    struct Particle {
        glm::vec2 position, velocity;
        float age, life;
    };
    void emit();
    std::vector<Particle> particles_;
    float pending_ = 0;
    unsigned seed_ = 1;
};

} // namespace pellomar
