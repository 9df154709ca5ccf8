/*
 * Hands out hidden nodes by kind, oldest first, and makes a new one from the kind's template only
 * when no live node waits. GetGameObject opens a kind's queue on its first request and StoreObj
 * fills only a queue that is open, so a request has to come before a store. KindPools and
 * NodeQueue both draw through popLive; NodeQueue is the plain form, with one queue and no opening
 * step.
 */
#include "notation/strip/kind_pools.h"

#include "game_kit/base/little_game_assets.h"
#include "platform/script/template.h"
#include "utils/log/log.h"

#include <glm/gtc/quaternion.hpp>

namespace pellomar {

namespace {
constexpr const char* kTag = "KindPools";

/// The first live node of a queue, taken out.
Node* popLive(std::deque<Ref<Node>>& queue) {
    // Null and destroyed entries are dropped for good as the search passes them, so a queue of
    // dead nodes ends up empty and the caller goes on to the template.
    while (!queue.empty()) {
        Ref<Node> first = queue.front();
        queue.pop_front();
        if (first && !first->destroyed()) return first.get();
    }
    return nullptr;
}
} // namespace

void KindPools::load(std::span<const KindTemplate> table) {
    for (const KindTemplate& row : table) setTemplate(row.kind, LittleGameAssets::Load(row.path));
}

void KindPools::setTemplate(std::string_view kind, const Template* prefab) {
    // A null template removes the row, so hasTemplate is true only for kinds with something to
    // copy. The bare pointer is kept, so the template has to outlive its row.
    if (prefab) templates_[std::string(kind)] = prefab;
    else templates_.erase(std::string(kind));
}

bool KindPools::hasTemplate(std::string_view kind) const { return templates_.find(kind) != templates_.end(); }

Node* KindPools::GetGameObject(std::string_view kind, const Factory& factory, const std::function<void(Node&)>& action) {
    auto list = lists_.find(kind);
    if (list == lists_.end()) {
        // Opened before the template is looked up, so even a kind without a template can store
        // nodes after this.
        lists_.emplace(std::string(kind), std::deque<Ref<Node>>{});
    } else if (Node* waiting = popLive(list->second)) {
        gameObj.reset(waiting);
        waiting->setActive(true);
        if (action) action(*waiting);
        return waiting;
    }
    const auto prefab = templates_.find(kind);
    if (prefab == templates_.end()) {
        Log::E(kTag, "路径字典中不包含该键 " + std::string(kind), false);
        return nullptr;
    }
    // A new node gets no call of `action` and joins the queue only when it is given to StoreObj.
    return factory ? factory(*prefab->second) : nullptr;
}

void KindPools::StoreObj(std::string_view kind, Node& node) {
    auto list = lists_.find(kind);
    if (list == lists_.end()) return;
    list->second.emplace_back(&node);
    node.setActive(false);
}

void KindPools::DestroyPool(std::string_view kind) {
    if (auto list = lists_.find(kind); list != lists_.end()) lists_.erase(list);
}

void KindPools::destroyAll() {
    for (auto& [kind, waiting] : lists_)
        for (Ref<Node>& node : waiting)
            if (node && !node->destroyed()) destroy(*node);
    lists_.clear();
}

bool KindPools::hasList(std::string_view kind) const { return lists_.find(kind) != lists_.end(); }

std::size_t KindPools::waiting(std::string_view kind) const {
    // The size still counts nodes destroyed while waiting, since they leave the queue only when
    // popLive reaches them.
    const auto list = lists_.find(kind);
    return list == lists_.end() ? 0 : list->second.size();
}

Node* KindPools::CreateGameObject(const Template& prefab) {
    Node& copy = prefab.instantiate(nullptr);
    copy.transform().setLocalPosition(glm::vec3(0));
    copy.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    copy.transform().setLocalScale(glm::vec3(1));
    return &copy;
}

Node* NodeQueue::take(const Template* prefab) {
    if (Node* waiting = popLive(nodes_)) {
        waiting->setActive(true);
        return waiting;
    }
    return prefab ? KindPools::CreateGameObject(*prefab) : nullptr;
}

void NodeQueue::recycle(Node& node) {
    node.setActive(false);
    // No check for duplicates: recycling a node twice without a take between would hand it out
    // twice.
    nodes_.emplace_back(&node);
}

void NodeQueue::destroyAll() {
    for (Ref<Node>& node : nodes_)
        if (node && !node->destroyed()) destroy(*node);
    nodes_.clear();
}

} // namespace pellomar
