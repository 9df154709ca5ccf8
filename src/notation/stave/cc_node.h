// The base of every pooled score-node family (tablature, numbered, staff, drum and game nodes). A node object is a
// drawer: its layer copies one render record into it, calls init and draw, and takes the drawn scene node with
// `getGameObject`. The scene node belongs to the layer's content while shown and to the pools afterwards.
//
// Names carry their pool: a node taken from "ccNode" is named "ccNode-<index>", a child from the pool "imageNode" is
// named "imageNode" (a recoloured one "imageNode-doColor"), so that removing it returns it where it came from.
#pragma once

#include "platform/scene/node.h"

#include <string>

namespace pellomar {

class CCNode {
public:
    CCNode() = default;
    virtual ~CCNode() = default;

    Node* getGameObject() const { return gameObject.get(); }

    /// The scene node drawn last; the node object does not own it.
    Ref<Node> gameObject;

    /// The shared sprite template "Prefabs/spriteNode", loaded on first use.
    class _SpriteNode {
    public:
        static Node* getSpriteNode();

        Ref<Node> spriteNode;
        static inline _SpriteNode* node = nullptr;
    };

    /// The suffix that marks a child the layer recolours by a beat's judgement.
    static inline const std::string kColorSuffix = "-doColor";
    /// Whether a child's name marks it for recolouring.
    static bool isColorMarked(const std::string& name);

protected:
    /// Takes a scene node from the pool "ccNode" (a loose node when there is none), names it "ccNode-<index>",
    /// pivots it at (0, 0) and places it at (x + cursorOffset, 0). It becomes `gameObject`.
    Node& takeNode(int index, float x, float cursorOffset);
    /// A child from the named pool, named after it (plus `suffix`) and parented under `parent`; with `clear` its local
    /// rotation, scale and position are reset. An empty pool name gives a fresh copy of `templateNode`.
    static Node* addPooledChild(Node& parent, const std::string& pool, bool clear = true,
                                const std::string& suffix = "", Node* templateNode = nullptr);
};

} // namespace pellomar
