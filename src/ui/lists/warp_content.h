// The recycling list: a scroll view whose content may stand for thousands of entries while views exist only for a
// window of `viewCount` lines from the line scrolled to. Views that leave the window queue up as spares and are
// filled again for the entries that enter it; the owner fills a view for a data index in `onInitializeItem`.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Value;
class ScrollRect;
class RectTransform;
class UIWarpContent;

/// One entry's own size, for lists whose entries differ.
struct ItemInfo {
    int width = 0;
    int height = 0;
    ItemInfo() = default;
    ItemInfo(int width, int height) : width(width), height(height) {}
    int Width() const { return width; }
    int Height() const { return height; }
};

/// The component on every item view: the data index it shows, or -10 while it is a spare.
class UIWarpContentItem : public Component {
public:
    static constexpr int kSpare = -10;
    static void describe(Type<UIWarpContentItem>& type);

    int Index() const { return index; }
    /// Moves, renames, sizes and fills the view for an index.
    void Index(int value);
    void SetIndex(int value) { index = value; }
    Ref<UIWarpContent> warpContent;

private:
    int index = kSpare;
};

class UIWarpContent : public Behaviour {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };
    static void describe(Type<UIWarpContent>& type);

    Callback<void(Node& view, int dataIndex)> onInitializeItem;
    Callback<void(glm::vec2)> onValueChange;

    Arrangement arrangement = Arrangement::Horizontal;
    int maxPerLine = 1;
    float cellWidth = 200, cellHeight = 200;
    bool widthMatchParent = false;
    bool differItem = false;
    bool isCenter = false;
    float cellWidthSpace = 0, cellHeightSpace = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    int viewCount = 5;
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> content;
    Ref<Node> goItemPrefab;
    bool leveScreenHidden = true;

    void Init(int dataCount);
    void setDataCount(int count);
    void refresh(bool rollTop = false);
    void refreshCurrentItem();
    void AddItem(int dataIndex);
    void DelItem(int dataIndex);
    void ClearWarpItem();
    glm::vec3 getLocalPositionByIndex(int index);
    /// Entry sizes from a script table of {width = .., height = ..}, starting at key `startIndex`.
    void SetTable(const Value& t, int startIndex);

    const std::vector<ItemInfo>& InfoList() const { return infoList; }
    void InfoList(std::vector<ItemInfo> list) { infoList = std::move(list); }
    int SetCount() const { return dataCount; }
    void SetCount(int count) { dataCount = count; }
    const std::vector<UIWarpContentItem*>& GetListItem() const { return listItem; }
    int currentFirstLine() const { return curScrollPerLineIndex; }
    int spareCount() const { return int(unUseItem.size()); }

protected:
    void onDestroyed() override;

private:
    friend class UIWarpContentItem;
    void onScrolled(glm::vec2 normalized);
    int lineCount() const;
    int currentLine() const;
    void resizeContent();
    void buildWindow(int firstLine);
    void recycle(UIWarpContentItem& item);
    void recycleAll();
    void destroyViews();
    bool references() const;
    UIWarpContentItem* createItem(int dataIndex);
    int perLine() const { return maxPerLine < 1 ? 1 : maxPerLine; }
    float stepX() const { return cellWidth + cellWidthSpace; }
    float stepY() const { return cellHeight + cellHeightSpace; }

    int dataCount = 0;
    int curScrollPerLineIndex = -1;
    std::vector<UIWarpContentItem*> listItem;
    std::deque<UIWarpContentItem*> unUseItem;
    std::vector<ItemInfo> infoList;
    std::unordered_map<int, glm::vec3> itemPositionMap;
};

/// A list row's record: it names the template of the row's view.
class DataBase {
public:
    DataBase() = default;
    virtual ~DataBase() = default;
    virtual std::string GetItemPath() const { return itemPath; }

protected:
    std::string itemPath = "1111";
};

/// The component on a row view that Lua panels refresh with a record.
class ItemBase : public Behaviour {
public:
    Ref<Node> thisGo;
    virtual void Init(Node& go) {}
    template <class T>
    void Refresh(const T&) {
        show(true);
    }
    void Close() { show(false); }

private:
    void show(bool on);
};

} // namespace pellomar
