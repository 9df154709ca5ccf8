/*
 * Gives views to the entries of a long list that lie in the visible band and takes them back when
 * they leave it. Entries sit in poolList in order along the scroll axis, and leftIndex, rightIndex
 * and usedIndexList refer to them by position there, so any insertion, removal or sort must keep
 * those in step. Refresh compares the scroll position with the previous one, then either searches
 * for the first visible entry or extends the window from its ends. Views travel between show and
 * recycle through a spare list per key. Templates must be registered before entries that use them
 * are added.
 */
#include "ui/lists/refresh_pool.h"

#include "platform/base/log.h"
#include "platform/scene/node.h"
#include "platform/scene/transform.h"
#include "platform/script/codec.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace pellomar::DMVREFRESHPOOL {

RefreshPool::RefreshPool(RectTransform& content) : parent(&content) {
    // The content's parent serves as the visible window. Without a RectTransform there, the
    // window's size counts as zero.
    if (Node* up = content.node().parent()) parentParent.reset(RectTransform::of(*up));
}

Ref<RefreshPool> RefreshPool::Create(Ref<RectTransform> content) {
    if (!content) return {};
    Node& n = content->node();
    auto* holder = n.get<RefreshPoolHolder>();
    if (!holder) holder = &n.add<RefreshPoolHolder>();
    // Each call makes a further pool, owned by the holder on the content's node. Holding it by
    // unique_ptr keeps its address stable when the vector grows, which the returned reference
    // depends on.
    holder->pools.push_back(std::make_unique<RefreshPool>(*content));
    return Ref<RefreshPool>(holder->pools.back().get());
}

void RefreshPool::describe(Type<RefreshPool>& type) {
    type.staticMethod("Create", &RefreshPool::Create)
        .field("isHorizontal", &RefreshPool::isHorizontal)
        .field("space", &RefreshPool::space)
        .field("startSpace", &RefreshPool::startSpace)
        .field("endSpace", &RefreshPool::endSpace)
        .event("onItemInit", &RefreshPool::onItemInit)
        .event("onItemRemove", &RefreshPool::onItemRemove)
        .method("AddPrefab", &RefreshPool::AddPrefab)
        .method("AddItem", &RefreshPool::AddItem)
        .method("AddItemAt", &RefreshPool::AddItemAt)
        .method("AddByIndex", &RefreshPool::AddByIndex)
        .method("Refresh", &RefreshPool::Refresh)
        .method("Clear", &RefreshPool::Clear)
        .method("FindIndex", &RefreshPool::FindIndex)
        .method("GetItemPosition", &RefreshPool::GetItemPosition)
        .method("AddToOtherRefreshObj", &RefreshPool::AddToOtherRefreshObj)
        .method("RemoveOtherRefreshObj", &RefreshPool::RemoveOtherRefreshObj)
        .method("RefreshOther", &RefreshPool::RefreshOther);
}

// ---- geometry -----------------------------------------------------------------------------------------------------

float RefreshPool::axisPosition() const {
    if (!parent) return 0;
    const glm::vec2 c = parent->anchoredPosition();
    return isHorizontal ? c.x : c.y;
}

RefreshPool::Band RefreshPool::band() const {
    const glm::vec2 view = parentParent ? parentParent->size() : glm::vec2(0);
    const glm::vec2 c = parent ? parent->anchoredPosition() : glm::vec2(0);
    // The window in the content's own coordinates, where y falls from 0 at the top. Content moved
    // up by 200 in a 600 tall view gives T = -200 and B = -800.
    return {-c.x, view.x - c.x, -c.y, -c.y - view.y};
}

bool RefreshPool::startsBeyondFar(const Item& i, const Band& b) const {
    // This test and endsBeforeNear are strict, the other two include the edge. An entry that just
    // touches an edge is thus shown by the scan moving towards that edge and recycled by the one
    // moving away.
    return isHorizontal ? i.pos.x > b.R : i.pos.y < b.B;
}
bool RefreshPool::endsAtOrBeforeNear(const Item& i, const Band& b) const {
    return isHorizontal ? i.pos.x + i.size.x <= b.L : i.pos.y - i.size.y >= b.T;
}
bool RefreshPool::endsBeforeNear(const Item& i, const Band& b) const {
    return isHorizontal ? i.pos.x + i.size.x < b.L : i.pos.y - i.size.y > b.T;
}
bool RefreshPool::startsAtOrBeyondFar(const Item& i, const Band& b) const {
    return isHorizontal ? i.pos.x >= b.R : i.pos.y <= b.B;
}

// Takes the extent from the last entry alone, so it relies on list order. With y = -960, height 96
// and endSpace 20 the content becomes 1076 tall. An empty list leaves the size as it was.
void RefreshPool::sizeContent() {
    if (!parent || poolList.empty()) return;
    const Item& last = poolList.back();
    glm::vec2 size = parent->sizeDelta();
    if (isHorizontal) size.x = last.pos.x + last.size.x + endSpace;
    else size.y = last.size.y - last.pos.y + endSpace;
    parent->setSizeDelta(size);
}

void RefreshPool::place(Item& item) {
    if (!item.obj) return;
    if (auto* r = RectTransform::of(*item.obj)) {
        r->setAnchoredPosition(item.pos);
        r->setSizeDelta(item.size);
    }
}

int RefreshPool::find(const std::string& key, int index) const {
    // A linear search in which the cheap number is compared before the string. If a key and index
    // pair was added twice, the first one is found.
    for (std::size_t i = 0; i < poolList.size(); ++i)
        if (poolList[i].index == index && poolList[i].key == key) return static_cast<int>(i);
    return -1;
}

int RefreshPool::clonesOf(const std::string& key) const {
    auto it = clones_.find(key);
    return it == clones_.end() ? 0 : it->second;
}

// ---- views --------------------------------------------------------------------------------------------------------

void RefreshPool::show(int p) {
    if (p < 0 || p >= static_cast<int>(poolList.size())) return;
    Item& item = poolList[static_cast<std::size_t>(p)];
    if (item.isShow) return;
    auto& spare = unUseObjPoolDic[item.key];
    Node* view = nullptr;
    // Spare views may have been destroyed in the meantime; those are dropped until a live one
    // turns up, and only then is the template cloned.
    while (!spare.empty() && !view) {
        view = spare.back().get();
        spare.pop_back();
    }
    if (!view) {
        auto prefab = prefabsDic.find(item.key);
        // Without a template or content the entry stays hidden with isShow false, so a later pass
        // tries again.
        if (prefab == prefabsDic.end() || !prefab->second || !parent) return;
        view = &clone(*prefab->second, &parent->node());
        ++clones_[item.key];
    }
    view->setName(std::to_string(p));
    view->setParent(&parent->node(), false);
    view->transform().setLocalScale({1, 1, 1});
    view->transform().setLocalPosition({0, 0, 0});
    if (auto* r = RectTransform::of(*view)) {
        // A top left pivot makes the anchored position the entry's top left corner, which is what
        // the band tests assume.
        r->setPivot({0, 1});
        r->setAnchoredPosition(item.pos);
        r->setSizeDelta(item.size);
    }
    view->setActive(true);
    item.obj.reset(view);
    // The state is complete before onItemInit is raised, so a handler that asks for the visible
    // entries already finds this one.
    item.isShow = true;
    if (std::find(usedIndexList.begin(), usedIndexList.end(), p) == usedIndexList.end()) usedIndexList.push_back(p);
    onItemInit(item.obj, item.key, item.index);
}

void RefreshPool::recycle(int p, bool remove) {
    if (p < 0 || p >= static_cast<int>(poolList.size())) return;
    Item& item = poolList[static_cast<std::size_t>(p)];
    if (item.isShow) {
        // Raised while the view is still active and attached, so the handler can release what it
        // put there before the view goes to the spares.
        onItemRemove(item.obj, item.key, item.index);
        if (item.obj) {
            item.obj->setActive(false);
            unUseObjPoolDic[item.key].push_back(item.obj);
        }
        item.obj.reset();
        item.isShow = false;
    }
    usedIndexList.erase(std::remove(usedIndexList.begin(), usedIndexList.end(), p), usedIndexList.end());
    if (!remove) return;
    poolList.erase(poolList.begin() + p);
    // Positions behind the erased entry move down by one. A window of 3 to 7 becomes 3 to 6 when 5
    // is removed. Removing entry 0 with leftIndex at 0 gives -1, which makes the next Refresh
    // search anew.
    for (int& u : usedIndexList)
        if (u >= p) --u;
    if (rightIndex >= p) --rightIndex;
    if (leftIndex >= p) --leftIndex;
}

// ---- entries ------------------------------------------------------------------------------------------------------

void RefreshPool::AddPrefab(const std::string& key, Ref<Node> prefab) {
    // The first template for a key stays; a later one under the same key is ignored.
    if (prefabsDic.count(key)) return;
    prefabsDic[key] = prefab;
    unUseObjPoolDic[key];
}

void RefreshPool::AddItem(const std::string& key, int index, glm::vec2 size) {
    if (!prefabsDic.count(key)) return;
    Item item{key, index, {0, 0}, size};
    if (poolList.empty()) {
        item.pos = isHorizontal ? glm::vec2(startSpace, 0) : glm::vec2(0, -startSpace);
    } else {
        const Item& last = poolList.back();
        // Each entry starts where the last one ends plus the gap: startSpace 10, height 96 and
        // space 4 give y = -10, -110, -210. No view is made until Refresh.
        item.pos = isHorizontal ? glm::vec2(last.pos.x + last.size.x + space, 0)
                                : glm::vec2(0, last.pos.y - last.size.y - space);
    }
    poolList.push_back(item);
    sizeContent();
}

void RefreshPool::AddItemAt(const std::string& key, int index, glm::vec2 pos, glm::vec2 size) {
    if (!prefabsDic.count(key)) return;
    poolList.push_back(Item{key, index, pos, size});
    // A sort would change the positions that usedIndexList holds, so it is requested only while no
    // view is out. The content's size is not touched here, unlike in AddItem.
    needSort = usedIndexList.empty();
}

void RefreshPool::reflowFrom(int p, OnItemRefreshPos* onRefresh) {
    // Every position is derived from the entry before it, so the first entry is never moved.
    // Hidden entries just get their numbers; show places the view later.
    for (std::size_t i = static_cast<std::size_t>(std::max(p, 1)); i < poolList.size(); ++i) {
        const Item& prev = poolList[i - 1];
        Item& item = poolList[i];
        if (isHorizontal) item.pos.x = prev.pos.x + prev.size.x + space;
        else item.pos.y = prev.pos.y - prev.size.y - space;
        if (!item.isShow) continue;
        // With a callback the view is not moved here: the callback receives the target position
        // and is left to bring the view there, for instance with an animation.
        if (onRefresh) (*onRefresh)(item.obj, item.key, item.index, item.pos);
        else place(item);
    }
}

void RefreshPool::AddByIndex(const std::string& upKey, int upIndex, const std::string& currentKey, int currentIndex,
                             glm::vec2 size) {
    if (!prefabsDic.count(upKey)) return;
    if (!prefabsDic.count(currentKey)) {
        logError("refresh pool: no template for \"{}\"", currentKey);
        return;
    }
    const int u = find(upKey, upIndex);
    Item item{currentKey, currentIndex, {0, 0}, size};
    int p = 0;
    if (u < 0) {
        item.pos = isHorizontal ? glm::vec2(startSpace, 0) : glm::vec2(0, -startSpace);
    } else {
        const Item& up = poolList[static_cast<std::size_t>(u)];
        // Worked out before the insert, which may move the elements and leave the reference to the
        // upper entry dangling.
        item.pos =
            isHorizontal ? glm::vec2(up.pos.x + up.size.x + space, 0) : glm::vec2(0, up.pos.y - up.size.y - space);
        p = u + 1;
    }
    poolList.insert(poolList.begin() + p, item);
    reflowFrom(p + 1, nullptr);
    // With a window of 2 to 6, inserting at 4 gives 2 to 7 and used positions 4, 5, 6 become 5, 6,
    // 7. Inserting at 2 leaves leftIndex at 2, so the new entry joins the window and is shown.
    if (rightIndex >= p) ++rightIndex;
    if (leftIndex > p) ++leftIndex;
    for (int& used : usedIndexList)
        if (used >= p) ++used;
    if (leftIndex <= p && p <= rightIndex) show(p);
    sizeContent();
    // Both directions are needed: the forward pass picks up entries at the far end, the backward
    // pass recycles those the insertion pushed out of the band.
    Refresh(false, 1);
    Refresh(false, -1);
}

bool RefreshPool::RemoveByIndex(const std::string& key, int index, bool updateAll, OnItemRefreshPos* onRefresh) {
    const int p = find(key, index);
    if (p < 0) {
        logError("refresh pool: no entry {} {}", key, index);
        return false;
    }
    // Copied first, because recycle erases the entry.
    const glm::vec2 size = poolList[static_cast<std::size_t>(p)].size;
    recycle(p, true);
    // Without updateAll the gap stays open, and neither the content's size nor the window is
    // refreshed.
    if (!updateAll) return true;
    for (std::size_t i = static_cast<std::size_t>(p); i < poolList.size(); ++i) {
        Item& item = poolList[i];
        if (isHorizontal) item.pos.x -= size.x + space;
        else item.pos.y += size.y + space;
        if (!item.isShow) continue;
        if (onRefresh) (*onRefresh)(item.obj, item.key, item.index, item.pos);
        else place(item);
    }
    // When a callback moves the views, refreshing the window is left to the caller.
    if (!onRefresh) Refresh(false, 0);
    sizeContent();
    return true;
}

bool RefreshPool::ReviseByIndex(const std::string& key, int index, glm::vec2 size, OnItemRefreshPos* onRefresh) {
    const int p = find(key, index);
    if (p < 0) {
        logError("refresh pool: no entry {} {}", key, index);
        return false;
    }
    Item& item = poolList[static_cast<std::size_t>(p)];
    item.size = size;
    if (item.isShow) place(item);
    // The entry keeps its own start; only those after it shift by the change in size.
    reflowFrom(p + 1, onRefresh);
    if (!onRefresh) Refresh(false, 0);
    sizeContent();
    return true;
}

// ---- refreshing ---------------------------------------------------------------------------------------------------

void RefreshPool::Refresh(bool farceRefreshAll, int refreshDir) {
    if (needSort) {
        // Sorting is possible only while no view is out, since positions in use would otherwise
        // point at other entries.
        if (usedIndexList.empty()) sortByPosition();
        needSort = false;
    }
    RefreshOther();
    if (farceRefreshAll)
        for (int p : std::vector<int>(usedIndexList)) {
            const Item& item = poolList[static_cast<std::size_t>(p)];
            onItemInit(item.obj, item.key, item.index);
        }
    const float current = axisPosition();
    const float moved = std::abs(lastPos - current);
    // Scrolling towards the end raises the content's y but lowers its x. No movement counts as
    // forward.
    bool forward = isHorizontal ? lastPos >= current : lastPos <= current;
    lastPos = current;
    const glm::vec2 view = parentParent ? parentParent->size() : glm::vec2(0);
    // After a jump longer than the view, walking from the old window would show and recycle
    // everything in between, so the window is dropped instead. As lastPos is already updated, the
    // nested call sees no movement and does not recurse again.
    if ((isHorizontal ? view.x : view.y) < moved) {
        leftIndex = rightIndex = -1;
        Refresh(false, 0);
        return;
    }
    if (refreshDir == 1) forward = true;
    else if (refreshDir == -1) forward = false;
    const Band b = band();
    const int count = static_cast<int>(poolList.size());
    if (leftIndex == -1) {
        // Also recycles every view still out, so the window is rebuilt from nothing. If no entry
        // is visible both ends stay -1 and the next Refresh searches again.
        const int i = FindIndex();
        leftIndex = rightIndex = i;
        if (i == -1) return;
        for (int k = i; k < count; ++k) {
            if (startsBeyondFar(poolList[static_cast<std::size_t>(k)], b)) break;
            rightIndex = k;
            show(k);
        }
    }
    if (forward) scrollForward(b);
    else scrollBack(b);
}

void RefreshPool::sortByPosition() {
    // Vertically, higher y comes first and equal y goes left to right: (0,-100), (200,0), (0,0)
    // becomes (0,0), (200,0), (0,-100). Being stable, it keeps entries at the same spot in the
    // order they were added.
    std::stable_sort(poolList.begin(), poolList.end(), [this](const Item& a, const Item& b) {
        if (isHorizontal) return a.pos.x != b.pos.x ? a.pos.x < b.pos.x : a.pos.y > b.pos.y;
        return a.pos.y != b.pos.y ? a.pos.y > b.pos.y : a.pos.x < b.pos.x;
    });
}

void RefreshPool::scrollForward(const Band& b) {
    for (int i = std::max(rightIndex, 0); i < static_cast<int>(poolList.size()); ++i) {
        // Stopping at the first entry beyond the edge is right only because the list is ordered
        // along the axis.
        if (startsBeyondFar(poolList[static_cast<std::size_t>(i)], b)) return;
        rightIndex = i;
        show(i);
        for (int j = std::max(leftIndex, 0); j <= rightIndex; ++j) {
            if (!endsAtOrBeforeNear(poolList[static_cast<std::size_t>(j)], b)) break;
            // The window's end stays on the entry just recycled, not on the next one. The opposite
            // scan starts there and can show it again; recycling it twice does nothing.
            leftIndex = j;
            recycle(j, false);
        }
    }
}

void RefreshPool::scrollBack(const Band& b) {
    // The mirror image of scrollForward. The bound guards against a window end that lies past the
    // list.
    for (int i = std::min(leftIndex, static_cast<int>(poolList.size()) - 1); i >= 0; --i) {
        if (endsBeforeNear(poolList[static_cast<std::size_t>(i)], b)) return;
        leftIndex = i;
        show(i);
        for (int j = std::min(rightIndex, static_cast<int>(poolList.size()) - 1); j >= leftIndex; --j) {
            if (!startsAtOrBeyondFar(poolList[static_cast<std::size_t>(j)], b)) break;
            rightIndex = j;
            recycle(j, false);
        }
    }
}

// More than a query: it recycles all shown views, raising onItemRemove for them, before it looks
// for the first entry that overlaps the band.
int RefreshPool::FindIndex() {
    while (!usedIndexList.empty()) {
        const int p = usedIndexList.front();
        recycle(p, false);
        // A stale entry that recycling could not clear is dropped so the loop ends.
        if (!usedIndexList.empty() && usedIndexList.front() == p) usedIndexList.erase(usedIndexList.begin());
    }
    const Band b = band();
    for (std::size_t i = 0; i < poolList.size(); ++i) {
        const Item& it = poolList[i];
        const bool visible =
            isHorizontal ? it.pos.x < b.R && it.pos.x + it.size.x > b.L : it.pos.y > b.B && it.pos.y - it.size.y < b.T;
        if (visible) return static_cast<int>(i);
    }
    return -1;
}

void RefreshPool::Clear(bool isDelete) {
    // Must come before the list is emptied, since the views are reached through their entries.
    // Templates and watched objects survive, so the pool can be filled again at once.
    for (int p = 0; p < static_cast<int>(poolList.size()); ++p) recycle(p, false);
    poolList.clear();
    usedIndexList.clear();
    leftIndex = rightIndex = -1;
    lastPos = 0;
    if (isDelete) {
        for (auto& [key, spare] : unUseObjPoolDic) {
            for (auto& view : spare)
                if (view) destroy(*view);
            spare.clear();
        }
    }
    needSort = true;
}

glm::vec2 RefreshPool::GetItemPosition(const std::string& key, int index) const {
    const int p = find(key, index);
    // A missing entry also yields zero, which is a real position too when startSpace is 0.
    return p < 0 ? glm::vec2(0) : poolList[static_cast<std::size_t>(p)].pos;
}

std::vector<RefreshPool::Item> RefreshPool::GetAllVisibleItem() const {
    std::vector<Item> out;
    // Copies, in the order in which the entries were shown, which need not be list order.
    for (int p : usedIndexList) out.push_back(poolList[static_cast<std::size_t>(p)]);
    return out;
}

std::optional<RefreshPool::Item> RefreshPool::GetCenterItem(const std::string& key) const {
    const glm::vec2 view = parentParent ? parentParent->size() : glm::vec2(0);
    const glm::vec2 c = parent ? parent->anchoredPosition() : glm::vec2(0);
    // The middle of the window in content coordinates: offset 200 and height 600 give -500. An
    // entry at -450 that is 96 tall has its middle at -498, a distance of 2. On a tie the earlier
    // entry stays.
    const float centre = isHorizontal ? view.x / 2 - c.x : -c.y - view.y / 2;
    std::optional<Item> best;
    float bestDistance = 0;
    for (int p = std::max(leftIndex, 0); p <= rightIndex && p < static_cast<int>(poolList.size()); ++p) {
        const Item& it = poolList[static_cast<std::size_t>(p)];
        if (it.key != key || !it.isShow) continue;
        const float d = std::abs((isHorizontal ? it.pos.x + it.size.x / 2 : it.pos.y - it.size.y / 2) - centre);
        if (!best || d < bestDistance) {
            best = it;
            bestDistance = d;
        }
    }
    return best;
}

void RefreshPool::AddToOtherRefreshObj(const std::string& key, Ref<Node> obj) {
    if (otherRefreshList.count(key)) return;
    otherRefreshList[key] = OtherRefreshItem{obj};
}

void RefreshPool::RemoveOtherRefreshObj(const std::string& key) { otherRefreshList.erase(key); }

void RefreshPool::RefreshOther() {
    if (otherRefreshList.empty()) return;
    const Band b = band();
    for (auto& [key, watched] : otherRefreshList) {
        Node* obj = watched.obj.get();
        RectTransform* r = obj ? RectTransform::of(*obj) : nullptr;
        if (!r) continue;
        const glm::vec2 o = r->anchoredPosition(), s = r->size();
        const bool active = obj->activeSelf();
        if (isHorizontal) {
            // Hiding and showing both use strict comparisons, so an object that exactly touches an
            // edge keeps its state. Its position is read like an entry's, as the top left corner
            // in the content.
            if (active && o.x + s.x < b.L) obj->setActive(false);
            else if (!active && o.x < b.R && b.L < o.x + s.x) obj->setActive(true);
            else if (active && o.x > b.R) obj->setActive(false);
        } else {
            if (active && o.y - s.y > b.T) obj->setActive(false);
            else if (!active && o.y > b.B && o.y - s.y < b.T) obj->setActive(true);
            else if (active && o.y < b.B) obj->setActive(false);
        }
    }
}

} // namespace pellomar::DMVREFRESHPOOL
