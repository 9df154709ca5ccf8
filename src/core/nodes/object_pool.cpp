/*
 * Keeps nodes for reuse in four independent pools, each with its own way of marking what is free.
 * ObjectPool moves nodes out of its idle list on take and accepts them back up to a fixed size;
 * Pool keeps hold of its copies and looks for an inactive one; PoolMgr and Pools queue returned
 * nodes by type. When nothing idle is left they can clone a template. Nodes are held through Ref,
 * which is tested before use because a node may have been destroyed elsewhere in the meantime.
 */
#include "core/nodes/object_pool.h"

#include "core/nodes/game_object_panel_extend.h"
#include "platform/base/log.h"
#include "platform/render/text.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"

#include <mutex>

namespace pellomar {

namespace {
// Hands out the owning pointer itself, so that clear can empty it and getInstance can fill it
// again.
std::unique_ptr<ObjectPool>& sharedSlot() {
    static std::unique_ptr<ObjectPool> slot;
    return slot;
}
// Applies only to the copies createPool makes: nodes with these names stay active while waiting,
// but put deactivates them like others when they return.
bool staysActiveInPool(const std::string& name) {
    return name == "lyricsNode" || name == "chordNameNode" || name == "nsChordNameNode";
}
Node& copyOf(Node& templateNode, Node* parent, const std::string& name) {
    Node& copy = clone(templateNode, parent, false);
    copy.setName(name);
    return copy;
}
} // namespace

ObjectPool& ObjectPool::getInstance() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<ObjectPool>();
    return *slot;
}

// A separate object with its own pools and root: a pool created through getInstance is unknown
// here. The lock covers creation only, not the use of the returned pool.
ObjectPool& ObjectPool::getInstance2() {
    static std::mutex lock;
    static std::unique_ptr<ObjectPool> second;
    std::lock_guard guard(lock);
    if (!second) second = std::make_unique<ObjectPool>();
    return *second;
}

Node& ObjectPool::getPoolRootObject() {
    if (!rootObject) rootObject.reset(&createNode("ObjectPoolRoot"));
    return *rootObject;
}

void ObjectPool::createPool(const std::string& name, int size, Node& templateNode) {
    // A pool made again lets go of what the old one held, its template too.
    if (auto it = pools_.find(name); it != pools_.end()) {
        for (auto& idle : it->second.idle)
            if (idle) destroyNow(*idle);
        // The same template may be passed again to resize a pool, so it must survive the cleanup
        // that removes a different old one.
        if (Node* old = it->second.templateNode.get(); old && old != &templateNode) destroyNow(*old);
    }
    PoolState& pool = pools_[name];
    pool.idle.clear();
    pool.size = size;
    pool.templateNode.reset(&templateNode);
    Node& root = getPoolRootObject();
    // The caller's template leaves its former parent here, and the pool destroys it later in
    // removePool or clear.
    templateNode.setParent(&root, false);
    for (int i = 0; i < size; ++i) {
        Node& copy = copyOf(templateNode, &root, name);
        if (!staysActiveInPool(name)) copy.setActive(false);
        pool.idle.emplace_back(&copy);
    }
}

bool ObjectPool::hasPool(const std::string& name) const { return pools_.count(name) != 0; }

int ObjectPool::poolSize(const std::string& name) const {
    auto it = pools_.find(name);
    return it == pools_.end() ? 0 : it->second.size;
}

// The name must match the pool exactly; the "ccNode" prefix rule belongs to put. The node returned
// last is handed out first. A reused node keeps the parent it had, while a fresh copy is made
// without one, so callers place the node themselves or use takeOrAdd.
Node* ObjectPool::take(const std::string& name) {
    auto it = pools_.find(name);
    if (it == pools_.end()) return nullptr;
    PoolState& pool = it->second;
    // Idle nodes whose scene went away are skipped.
    while (!pool.idle.empty()) {
        Ref<Node> node = pool.idle.back();
        pool.idle.pop_back();
        if (node) {
            node->setActive(true);
            return node.get();
        }
    }
    logInfo("ObjectPool get [{}] left count {} / {}", name, 0, pool.size);
    if (!pool.templateNode) return nullptr;
    Node& copy = copyOf(*pool.templateNode, nullptr, name);
    copy.setActive(true);
    return &copy;
}

Node& ObjectPool::takeOrAdd(const std::string& name, Node& parent, const std::string& nodeName) {
    Node* n = take(name);
    if (!n) {
        n = &parent.addChild(nodeName);
        n->add<RectTransform>();
    }
    // The node now carries nodeName instead of the pool's name, so the caller must remember the
    // pool's name for put. Only rotation and scale are reset below; position, size and content may
    // still be those of the previous use.
    n->setName(nodeName);
    n->setParent(&parent, false);
    n->setActive(true);
    n->transform().setLocalEulerAngles({0, 0, 0});
    n->transform().setLocalScale({1, 1, 1});
    return *n;
}

void ObjectPool::restoreText(const std::string& name, Node& node) const {
    auto it = pools_.find(name);
    if (it == pools_.end() || !it->second.templateNode) return;
    const Text* from = it->second.templateNode->get<Text>();
    Text* to = node.get<Text>();
    // Either node may lack a Text, and the node may be the template itself; in these cases there
    // is nothing to copy.
    if (!from || !to || from == to) return;
    to->setFont(from->font());
    to->setFontSize(from->fontSize());
    to->setFontStyle(from->fontStyle());
    to->setAlignment(from->alignment());
    to->setRichText(from->richText());
    to->setHorizontalOverflow(from->horizontalOverflow());
    to->setVerticalOverflow(from->verticalOverflow());
    to->setLineSpacing(from->lineSpacing());
    to->setBestFit(from->bestFit());
    to->setBestFitRange(from->bestFitMinSize(), from->bestFitMaxSize());
    to->setColor(from->color());
}

void ObjectPool::put(const std::string& name, Node& node) {
    // The prefix test sends "ccNode-7" and "ccNode-12" to the one pool "ccNode"; other names are
    // used whole.
    const std::string key = name.rfind("ccNode", 0) == 0 ? "ccNode" : name;
    auto it = pools_.find(key);
    // With size 200 and 200 entries idle, the next node back is destroyed, so extra copies made by
    // take during a peak do not pile up.
    if (it == pools_.end() || static_cast<int>(it->second.idle.size()) >= it->second.size) {
        destroyNow(node);
        return;
    }
    node.setActive(false);
    if (key == "ccNode") GameObjectPanelExtend::setScale(node, 1);
    it->second.idle.emplace_back(&node);
}

void ObjectPool::removePool(const std::string& name) {
    auto it = pools_.find(name);
    if (it == pools_.end()) return;
    for (auto& idle : it->second.idle)
        if (idle) destroyNow(*idle);
    if (it->second.templateNode) destroyNow(*it->second.templateNode);
    pools_.erase(it);
}

void ObjectPool::clear() {
    for (auto& [name, pool] : pools_)
        for (auto& idle : pool.idle)
            if (idle) destroyNow(*idle);
    for (auto& [name, pool] : pools_)
        if (pool.templateNode) destroyNow(*pool.templateNode);
    // The root goes last, after the idle nodes and templates that hang under it.
    if (rootObject) destroyNow(*rootObject);
    pools_.clear();
    // On the shared instance this deletes the object the method runs on, so no member may be
    // touched after it, and references from getInstance must not be kept across a clear.
    sharedSlot().reset();
}

// Copies are placed beside the pool's own node, not under it, and start inactive, which is what
// marks them as free.
Node& Pool::makeCopy() {
    Node& copy = clone(*poolObj, node().parent(), false);
    copy.setActive(false);
    objs.emplace_back(&copy);
    return copy;
}

void Pool::onFirstFrame() {
    objs.clear();
    if (!poolObj) return;
    for (int i = 0; i < amount; ++i) makeCopy();
}

// The node comes back still inactive. The caller must activate it before asking again, or the next
// call finds the same one.
Node* Pool::GetPoolObject() {
    for (int i = 0; i < amount && i < static_cast<int>(objs.size()); ++i)
        if (objs[static_cast<std::size_t>(i)] && !objs[static_cast<std::size_t>(i)]->activeInHierarchy())
            return objs[static_cast<std::size_t>(i)].get();
    if (!willCreate || !poolObj) return nullptr;
    // The limit grows together with the list, since the scan above stops at amount: with 3 copies
    // in use, amount becomes 4 and the new copy is found by later calls.
    ++amount;
    return &makeCopy();
}

void PoolMgr::CreatePool(const std::string& type, Node& templateNode) {
    // The first template for a type stays; later calls with another one change nothing.
    if (poolDic.count(type)) return;
    poolDic[type].emplace_back(&templateNode);
}

Node* PoolMgr::GetObj(const std::string& type) {
    auto it = poolDic.find(type);
    if (it == poolDic.end()) {
        logError("错误...请创建");
        return nullptr;
    }
    auto& list = it->second;
    Node* node = nullptr;
    // Element 0 is the template and is never handed out. From [T, A, B] the loop takes A and
    // leaves [T, B]; destroyed nodes are dropped on the way until a live one turns up or only T
    // remains.
    while (list.size() > 1 && !node) {
        node = list[1].get();
        list.erase(list.begin() + 1);
    }
    if (!node) {
        if (!list.front()) return nullptr;
        node = &clone(*list.front(), list.front()->parent(), false);
    }
    node->setActive(true);
    return node;
}

void PoolMgr::PushObj(const std::string& type, Node& node) {
    auto it = poolDic.find(type);
    // A node of an unknown type is left untouched, still active and with its caller.
    if (it == poolDic.end()) return;
    node.setActive(false);
    it->second.emplace_back(&node);
}

Node* Pools::GetObject(const std::string& type, Node& templateNode) {
    // The first template given for a type is remembered, and later ones are ignored until
    // DestroyPool forgets it.
    if (!objCloneDic.count(type)) objCloneDic[type].reset(&templateNode);
    return GetObject(type, [](Node& t) { return &CreateObject(t); });
}

Node* Pools::GetObject(const std::string& type, const std::function<Node*(Node&)>& make,
                       const std::function<void(Node&)>& prepare) {
    // Asking for a type creates its list, even when the call then fails. StoreObj relies on this
    // and ignores types that were never requested.
    auto& list = gameObjPoolDic[type];
    while (!list.empty()) {
        Ref<Node> node = list.front();
        list.erase(list.begin());
        if (!node) continue;
        gameObj = node;
        node->setActive(true);
        // Only reused nodes are prepared; a new node is whatever make returns.
        if (prepare) prepare(*node);
        return node.get();
    }
    auto t = objCloneDic.find(type);
    if (t == objCloneDic.end() || !t->second) {
        logError("路径字典中不包含该键");
        return nullptr;
    }
    Node* made = make(*t->second);
    gameObj.reset(made);
    return made;
}

Node& Pools::CreateObject(Node& templateNode) {
    Node& copy = clone(templateNode, templateNode.parent(), false);
    copy.transform().setLocalPosition({0, 0, 0});
    copy.transform().setLocalEulerAngles({0, 0, 0});
    copy.transform().setLocalScale({1, 1, 1});
    return copy;
}

void Pools::StoreObj(const std::string& type, Node& node) {
    auto it = gameObjPoolDic.find(type);
    if (it == gameObjPoolDic.end()) return;
    it->second.emplace_back(&node);
    GameObjectPanelExtend::setPosition(node, 0.0f, 0.0f);
    node.setActive(false);
    node.setName("clone");
}

void Pools::DestroyPool(const std::string& type) {
    if (auto it = gameObjPoolDic.find(type); it != gameObjPoolDic.end()) {
        for (auto& n : it->second)
            if (n) destroyNow(*n);
        gameObjPoolDic.erase(it);
    }
    // The template is only forgotten, not destroyed, so the next GetObject may bring a different
    // one.
    objCloneDic.erase(type);
}

void Pools::SetObjectParent(Node& node, Node& parent) {
    // The local values are set after the move because they are relative to the new parent.
    node.setParent(&parent, true);
    node.transform().setLocalPosition({0, 0, 0});
    node.transform().setLocalScale({1, 1, 1});
    node.transform().setLocalEulerAngles({0, 0, 0});
}

} // namespace pellomar
