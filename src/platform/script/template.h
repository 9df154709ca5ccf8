// Templates: scenes and reusable pieces written as short Lua data files, evaluated in a sandbox.
//
//   return screen "SandGlass" {
//     kit.backdrop "beach",
//     image "sand" { sprite = sprite "art/sand", filled = "vertical", size = {180, 320} },
//     kit.button "again" { icon = "again", anchor = "bottom", y = 90, onClick = call("SandGlass", "turn", 30) },
//     script "SandGlass" { sand = node "sand", chime = clip "Audios/chime" },
//   }
//
// `image "sand" {...}` is an element: a node with the element's components, whose fields the entries set (a name
// that no component has sets the node's own `active`, `tag`, `layer`, `x`, `y`, `z`, `position`, `rotation` or
// `scale`). `script "T" {...}` adds a component of a described type. `node "path"` refers to a node of the template
// (a path from its root, or a name found anywhere in it) and fits a field of the node's type or of one of its
// components' types. `<kind> "path"` is an asset of a registered kind. `call("Type", "method", args...)` binds a
// control's event to a method of the first component of that type in the template. Plain lists inside an element
// are spliced into it, so loops can build rows of keys; `kit.*` parts come from the kit files.
//
// A template is built once into a prototype that never runs, and copied from there. A wrong element, field, method
// or asset is a `ScriptError` naming the file and the node path; a template that runs too long is stopped.
#pragma once

#include "platform/assets/asset.h"
#include "platform/scene/node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class LuaEnv;
class Registry;
class Scene;
class Template;

/// Where templates come from.
struct TemplateSources {
    /// The text of a template or kit file by its path ("practice/metronome_scene.lua"); nothing when there is none.
    std::function<std::optional<std::string>(std::string_view path)> read;
    /// An asset by kind name and path; null when there is none.
    std::function<Ref<Asset>(std::string_view kind, std::string_view path)> asset;
    /// Optional: makes the listed assets (kind name, path) ready together, so that `asset` then finds them. A template
    /// that is built asks for all of its assets this way first.
    std::function<void(const std::vector<std::pair<std::string, std::string>>& assets)> prefetch;
};

class TemplateLibrary {
public:
    TemplateLibrary();
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;

    /// The library the app uses.
    static TemplateLibrary& global();

    /// By default templates and their assets come from the packaged folder; assets are decoded by their kind's
    /// decoder and kept by the library.
    void setSources(TemplateSources sources);
    TemplateSources defaultSources();
    /// Reads templates from files below a folder (assets as before).
    void readFrom(std::string folder);

    /// `name "x" {...}` makes a node with components of these described types (in order).
    void addElement(std::string name, std::vector<std::string> componentTypes = {});
    /// A kit file: it returns a table of parts, which join the global `kit`.
    void addKit(std::string path);

    /// The template at a path, built on first use. Throws `ScriptError` naming the file and place when it is wrong.
    const Template& get(std::string_view path);
    /// Builds a template from text, not kept in the library (tests, tools).
    std::unique_ptr<Template> build(std::string_view path, std::string_view source);
    /// A copy of the template at a path, under `parent` or at the root of the active scene.
    Node& instantiate(std::string_view path, Node* parent = nullptr);
    /// A scene builder that fills each new scene with a copy of the template at a path (`Template::fillScene`):
    /// `engine.scenes().addBuilder("Showcase", TemplateLibrary::global().sceneBuilder("notation/showcase.lua"))`.
    std::function<bool(Scene& scene)> sceneBuilder(std::string path);

    /// An asset by kind name and path ("sprite", "kit/art/icon_again") from the library's sources, kept as a
    /// template's own would be; null when there is none.
    Ref<Asset> asset(std::string_view kind, std::string_view path);
    /// Several assets ({kind, path}) at once, decoded side by side on worker threads and kept as `asset` keeps them,
    /// for a screen about to show them all; those kept already are left alone.
    void prefetch(const std::vector<std::pair<std::string, std::string>>& assets);

    /// Paths of the templates built so far.
    std::vector<std::string> loaded() const;
    /// Forgets every built template and the Lua machine (kits and elements stay declared).
    void reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Template {
public:
    ~Template();
    const std::string& path() const { return path_; }
    /// The built tree: off-scene, so none of its hooks ever run.
    const Node& prototype() const { return *prototype_; }

    /// A copy named "<root>(Clone)" with references remapped and events bound, under `parent` or at the active
    /// scene's root.
    Node& instantiate(Node* parent = nullptr) const;
    /// Adds a copy to a scene as a root node, keeping the root's own name (for scene files).
    Node& fillScene(Scene& scene) const;

private:
    friend class TemplateLibrary;
    Template(std::string path, std::unique_ptr<Node> prototype);
    std::string path_;
    std::unique_ptr<Node> prototype_;
};

/// Describes the template machinery's own component; safe to call more than once.
void registerTemplateTypes(Registry& registry);

} // namespace pellomar
