// The node pools of a scrolling strip (the cursor fish, the drum and djembe panels): hidden nodes by kind, each kind
// with its template from a table of paths, and plain queues for the strip's beat and lyrics nodes. A strip keeps only
// the nodes in view; those that leave go back here and come out again first in, first out.
//
//   static constexpr KindTemplate kKinds[] = {{"chore", "GRhythm_CursorFishGame/Prefabs/Prefabs/FIshChorePic"}, ...};
//   pools.load(kKinds);
//   Node* box = pools.GetGameObject("chore", &KindPools::CreateGameObject);  // a stored one, or a new copy
//   ...
//   pools.StoreObj("chore", *box);                                          // hidden, waits for the next request
//   pools.destroyAll();                                                     // a restart: every kind starts again
//
// Only `StoreObj` puts a node into a kind's list, and only into a list that a request made: storing a node of a kind
// never asked for leaves it shown where it is. Nodes keep their parent while they wait. A kind without a template
// gives none and the log line "路径字典中不包含该键". Nodes destroyed while waiting are passed over. Main thread only.
#pragma once

#include "platform/scene/node.h"

#include <deque>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace pellomar {

class Template;

/// One row of a strip's template table: a pool kind and the template path it makes nodes from.
struct KindTemplate {
    std::string_view kind;
    std::string_view path;
};

class KindPools {
public:
    using Factory = std::function<Node*(const Template&)>;

    /// Loads the table's templates through the mini-game asset loader; a path that does not load leaves its kind
    /// without a template.
    void load(std::span<const KindTemplate> table);
    /// Sets one kind's template (a strip whose templates are its own children).
    void setTemplate(std::string_view kind, const Template* prefab);
    bool hasTemplate(std::string_view kind) const;

    /// The first waiting node of the kind, shown again and handed to `action`; else what `factory` makes from the
    /// kind's template (not yet pooled). The first request of a kind gives it a list.
    Node* GetGameObject(std::string_view kind, const Factory& factory, const std::function<void(Node&)>& action = {});
    /// Hides the node and queues it, when the kind has a list.
    void StoreObj(std::string_view kind, Node& node);
    /// Forgets the kind's list; its nodes are not destroyed.
    void DestroyPool(std::string_view kind);
    /// Forgets every list.
    void clear() { lists_.clear(); }
    /// Destroys every waiting node and forgets every list: a restart whose strip builds its nodes anew.
    void destroyAll();
    bool hasList(std::string_view kind) const;
    std::size_t waiting(std::string_view kind) const;

    /// A copy of the template with no parent, at the origin, unrotated, at unit scale.
    static Node* CreateGameObject(const Template& prefab);

    /// The node handed out last.
    Ref<Node> gameObj;

private:
    std::map<std::string, std::deque<Ref<Node>>, std::less<>> lists_;
    std::map<std::string, const Template*, std::less<>> templates_;
};

/// A queue of hidden nodes of one sort (a strip's beats or lyrics).
class NodeQueue {
public:
    /// The first waiting node, shown again; else a new copy of `prefab` (null when there is none).
    Node* take(const Template* prefab);
    /// Hides the node and queues it.
    void recycle(Node& node);
    /// Destroys every waiting node and empties the queue.
    void destroyAll();
    std::size_t size() const { return nodes_.size(); }

private:
    std::deque<Ref<Node>> nodes_;
};

} // namespace pellomar
