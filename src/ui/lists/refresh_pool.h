// The recycling layout for long lists whose entries have sizes of their own and may be of several kinds. The owner
// registers a view template per key, describes the entries, and calls `Refresh` whenever the scroll position
// changes: entries are laid out one after another, only those that overlap the visible band have views, and views
// are reused per key. Entries can be inserted, removed and resized while the list is on screen. Watched objects
// inside the content can be shown and hidden by whether they are in view.
//
//   auto pool = std::make_unique<DMVREFRESHPOOL::RefreshPool>(*scroll.content);
//   pool->AddPrefab("song", songRow);
//   for (int i = 0; i < 100000; ++i) pool->AddItem("song", i, {540, 96});
//   pool->Refresh(false, 0);   // and again on every change of the scroll position
#pragma once

#include "platform/base/event.h"
#include "platform/scene/component.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {
template <class T>
class Type;
class RectTransform;
} // namespace pellomar

namespace pellomar::DMVREFRESHPOOL {

using OnItemInit = Event<Ref<Node>, std::string, int>;
using OnItemRefreshPos = Event<Ref<Node>, std::string, int, glm::vec2>;

class RefreshPool : public Object {
public:
    static void describe(Type<RefreshPool>& type);

    struct Item {
        std::string key;
        int index = 0;
        glm::vec2 pos{0};
        glm::vec2 size{0};
        bool isShow = false;
        Ref<Node> obj;
    };
    struct OtherRefreshItem {
        Ref<Node> obj;
    };

    explicit RefreshPool(RectTransform& content);
    /// A pool for scripts: it lives as long as its content.
    static Ref<RefreshPool> Create(Ref<RectTransform> content);

    bool isHorizontal = false;
    float space = 0, startSpace = 0, endSpace = 0;
    OnItemInit onItemInit;
    OnItemInit onItemRemove;

    void AddPrefab(const std::string& key, Ref<Node> prefab);
    void AddItem(const std::string& key, int index, glm::vec2 size);
    void AddItemAt(const std::string& key, int index, glm::vec2 pos, glm::vec2 size);
    void AddByIndex(const std::string& upKey, int upIndex, const std::string& currentKey, int currentIndex,
                    glm::vec2 size);
    /// False (logged) when no entry has that key and index.
    bool RemoveByIndex(const std::string& key, int index, bool updateAll, OnItemRefreshPos* onRefresh = nullptr);
    bool ReviseByIndex(const std::string& key, int index, glm::vec2 size, OnItemRefreshPos* onRefresh = nullptr);
    void Refresh(bool farceRefreshAll, int refreshDir);
    void Clear(bool isDelete);
    int FindIndex();
    glm::vec2 GetItemPosition(const std::string& key, int index) const;
    std::vector<Item> GetAllVisibleItem() const;
    std::optional<Item> GetCenterItem(const std::string& key) const;
    void AddToOtherRefreshObj(const std::string& key, Ref<Node> obj);
    void RemoveOtherRefreshObj(const std::string& key);
    void RefreshOther();

    const std::vector<Item>& items() const { return poolList; }
    /// Views made from templates so far, per key.
    int clonesOf(const std::string& key) const;

private:
    struct Band {
        float L, R, T, B;
    };
    Band band() const;
    int find(const std::string& key, int index) const;
    void show(int p);
    /// Items in reading order: along the axis, then across it.
    void sortByPosition();
    /// Shows the items that come into the band in the scroll's direction and recycles those that left it behind.
    void scrollForward(const Band& b);
    void scrollBack(const Band& b);
    void recycle(int p, bool remove);
    void sizeContent();
    void reflowFrom(int p, OnItemRefreshPos* onRefresh);
    void place(Item& item);
    bool startsBeyondFar(const Item& i, const Band& b) const;
    bool endsAtOrBeforeNear(const Item& i, const Band& b) const;
    bool endsBeforeNear(const Item& i, const Band& b) const;
    bool startsAtOrBeyondFar(const Item& i, const Band& b) const;
    float axisPosition() const;

    std::map<std::string, Ref<Node>> prefabsDic;
    std::map<std::string, std::vector<Ref<Node>>> unUseObjPoolDic;
    std::map<std::string, int> clones_;
    std::vector<Item> poolList;
    std::vector<int> usedIndexList;
    Ref<RectTransform> parent;
    Ref<RectTransform> parentParent;
    int leftIndex = -1, rightIndex = -1;
    float lastPos = 0;
    bool needSort = false;
    std::map<std::string, OtherRefreshItem> otherRefreshList;
};

/// Keeps a pool that scripts made alive while its content lives.
class RefreshPoolHolder : public Component {
public:
    std::vector<std::unique_ptr<RefreshPool>> pools;
};

} // namespace pellomar::DMVREFRESHPOOL
