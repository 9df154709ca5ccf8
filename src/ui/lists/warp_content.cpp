/*
 * Shows a long list through a small set of row views, handing views that leave the window to the
 * entries that enter it. Init checks the references, sizes the content, listens to the scroll view
 * and builds the first window; after that, a scroll finds the leading line and buildWindow
 * recycles and fills around it. A view takes on an entry through its Index setter, which places it
 * and runs onInitializeItem, so set that callback before Init. listItem holds the views in use and
 * unUseItem the spare ones.
 */
#include "ui/lists/warp_content.h"

#include "platform/base/log.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/script/value.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

// ---- UIWarpContentItem

void UIWarpContentItem::describe(Type<UIWarpContentItem>& type) {
    type.property("Index", static_cast<int (UIWarpContentItem::*)() const>(&UIWarpContentItem::Index),
                  static_cast<void (UIWarpContentItem::*)(int)>(&UIWarpContentItem::Index))
        .method("SetIndex", &UIWarpContentItem::SetIndex);
}

// Places and fills the row even when the index is unchanged, which AddItem uses to redraw. A
// negative index marks a spare: the view is moved, and hidden if leveScreenHidden is set, but the
// callback does not run.
void UIWarpContentItem::Index(int value) {
    index = value;
    UIWarpContent* list = warpContent.get();
    if (!list) return;
    if (list->leveScreenHidden) node().setActive(value >= 0);
    node().transform().setLocalPosition(list->getLocalPositionByIndex(value));
    node().setName(value < 10 ? "0" + std::to_string(value) : std::to_string(value));
    if (!list->onInitializeItem || value < 0) return;
    if (list->differItem && value < int(list->infoList.size())) {
        if (auto* rect = RectTransform::of(node()))
            rect->setSizeDelta({rect->sizeDelta().x, float(list->infoList[std::size_t(value)].height)});
    }
    list->onInitializeItem(node(), value);
}

// ---- UIWarpContent

void UIWarpContent::describe(Type<UIWarpContent>& type) {
    type.field("arrangement", &UIWarpContent::arrangement)
        .field("maxPerLine", &UIWarpContent::maxPerLine)
        .field("cellWidth", &UIWarpContent::cellWidth)
        .field("cellHeight", &UIWarpContent::cellHeight)
        .field("widthMatchParent", &UIWarpContent::widthMatchParent)
        .field("differItem", &UIWarpContent::differItem)
        .field("isCenter", &UIWarpContent::isCenter)
        .field("cellWidthSpace", &UIWarpContent::cellWidthSpace)
        .field("cellHeightSpace", &UIWarpContent::cellHeightSpace)
        .field("paddingLeft", &UIWarpContent::paddingLeft)
        .field("paddingRight", &UIWarpContent::paddingRight)
        .field("paddingTop", &UIWarpContent::paddingTop)
        .field("paddingBottom", &UIWarpContent::paddingBottom)
        .field("viewCount", &UIWarpContent::viewCount)
        .field("scrollRect", &UIWarpContent::scrollRect)
        .field("content", &UIWarpContent::content)
        .field("goItemPrefab", &UIWarpContent::goItemPrefab)
        .field("leveScreenHidden", &UIWarpContent::leveScreenHidden)
        .method("Init", &UIWarpContent::Init)
        .method("setDataCount", &UIWarpContent::setDataCount)
        .method("refresh", &UIWarpContent::refresh)
        .method("refreshCurrentItem", &UIWarpContent::refreshCurrentItem)
        .method("AddItem", &UIWarpContent::AddItem)
        .method("DelItem", &UIWarpContent::DelItem)
        .method("ClearWarpItem", &UIWarpContent::ClearWarpItem)
        .method("SetTable", &UIWarpContent::SetTable);
}

glm::vec3 UIWarpContent::getLocalPositionByIndex(int i) {
    if (auto it = itemPositionMap.find(i); it != itemPositionMap.end()) return it->second;
    const int n = perLine();
    const int line = i / n, place = i % n; // both truncate toward zero, as the spare index -10 relies on
    const auto entry = [this](int k) -> const ItemInfo* {
        return k >= 0 && k < int(infoList.size()) ? &infoList[std::size_t(k)] : nullptr;
    };
    glm::vec3 p{0};
    if (arrangement == Arrangement::Vertical) {
        p.x = paddingLeft + stepX() * float(place);
        if (differItem) {
            float sum = 0;
            for (int k = 0; k < i; ++k)
                if (const ItemInfo* e = entry(k)) sum += cellHeightSpace + float(e->height);
            p.y = -sum;
        } else {
            p.y = -stepY() * float(line) - paddingTop;
        }
    } else {
        if (differItem) {
            float sum = 0;
            for (int k = 0; k < i; ++k)
                if (const ItemInfo* e = entry(k)) sum += cellWidthSpace + float(e->width);
            p.x = paddingLeft + sum;
        } else {
            p.x = paddingLeft + stepX() * float(line);
        }
        p.y = -stepY() * float(place) - paddingTop;
    }
    itemPositionMap[i] = p;
    return p;
}

// Divides as floats, since integer division would lose a part-filled last line: 10 entries at 3
// per line make 4 lines.
int UIWarpContent::lineCount() const { return int(std::ceil(float(dataCount) / float(perLine()))); }

// Spacing lies between lines, hence lines - 1: four lines of 100 spaced by 10 take 400 + 30, plus
// the padding.
void UIWarpContent::resizeContent() {
    if (!content) return;
    const float lines = std::ceil(float(dataCount) / float(perLine()));
    if (arrangement == Arrangement::Vertical) {
        float cells = cellHeight * lines;
        if (differItem) {
            cells = 0;
            for (const ItemInfo& e : infoList) cells += float(e.height);
        }
        content->setSizeWithCurrentAnchors(1, paddingTop + paddingBottom + cells + cellHeightSpace * (lines - 1));
    } else {
        float cells = cellWidth * lines;
        if (differItem) {
            cells = 0;
            for (const ItemInfo& e : infoList) cells += float(e.width);
        }
        content->setSizeWithCurrentAnchors(0, paddingLeft + paddingRight + cells + cellWidthSpace * (lines - 1));
    }
}

int UIWarpContent::currentLine() const {
    if (!content) return 0;
    const glm::vec2 at = glm::abs(content->anchoredPosition());
    if (arrangement == Arrangement::Vertical) {
        if (!differItem) return stepY() > 0 ? std::max(0, int(std::floor((at.y - paddingTop) / stepY()))) : 0;
        // With heights 100, 50 and 80 spaced by 10, the running sums are 110, 170 and 260, so a
        // content at 150 is on entry 1.
        float sum = 0;
        for (std::size_t k = 0; k < infoList.size(); ++k) {
            sum += cellHeightSpace + float(infoList[k].height);
            if (sum >= at.y) return int(k);
        }
        return 0;
    }
    if (!differItem) return stepX() > 0 ? std::max(0, int(std::floor((at.x - paddingLeft) / stepX()))) : 0;
    float sum = 0;
    for (std::size_t k = 0; k < infoList.size(); ++k) {
        sum += float(infoList[k].width);
        if (paddingLeft + sum >= at.x) return int(k);
    }
    return 0;
}

bool UIWarpContent::references() const { return scrollRect && content && goItemPrefab; }

void UIWarpContent::Init(int count) {
    itemPositionMap.clear();
    if (!references()) {
        logError("异常:请检测<{}>对象上UIWarpContent对应ScrollRect、Content、GoItemPrefab 是否存在值.... _{}_{}_{}",
                 node().name(), scrollRect ? scrollRect->node().name() : "null",
                 content ? content->node().name() : "null", goItemPrefab ? goItemPrefab->name() : "null");
        return;
    }
    RectTransform* own = RectTransform::of(node());
    if (widthMatchParent && own) {
        cellWidth = own->size().x;
        if (auto* prefabRect = RectTransform::of(*goItemPrefab))
            prefabRect->setSizeDelta({cellWidth, prefabRect->size().y});
        cellWidthSpace = 0;
    }
    // Below 1 the views, the listener and dataCount stay as they were; ClearWarpItem is the call
    // that empties the list.
    if (count < 1) return;
    if (count != dataCount) {
        dataCount = count;
        resizeContent();
    }
    if (isCenter && own) {
        const int n = perLine();
        if (arrangement == Arrangement::Horizontal) {
            // The space left across the lines is halved: a view 500 high with 3 cells of 100 and
            // two gaps of 10 leaves 180, so 90 on each side.
            const int free = int(own->size().y - cellHeight * float(n) - cellHeightSpace * float(n - 1));
            paddingTop = paddingBottom = float(free / 2);
        } else {
            const int free = int(own->size().x - cellWidth * float(n) - cellWidthSpace * float(n - 1));
            paddingLeft = paddingRight = float(free / 2);
        }
    }
    // Init can run more than once, and without this a scroll would call onScrolled once for each
    // run. It also removes listeners added by other code.
    scrollRect->onValueChanged.clear();
    scrollRect->onValueChanged.add(bind(this, &UIWarpContent::onScrolled));
    destroyViews();
    buildWindow(0);
}

void UIWarpContent::setDataCount(int count) {
    if (count == dataCount) return;
    dataCount = count;
    resizeContent();
}

// The window is rebuilt only strictly between the two ends and when the leading line has changed,
// so a move within one line costs little.
void UIWarpContent::onScrolled(glm::vec2 v) {
    if (!content || content->node().childCount() == 0) return;
    if (onValueChange) onValueChange(v);
    const float along = arrangement == Arrangement::Horizontal ? v.x : v.y;
    if (along <= 0 || along >= 1) return;
    const int line = currentLine();
    if (line != curScrollPerLineIndex) buildWindow(line);
}

// Removes the item from listItem, so a caller looping over that list must run backwards, as
// buildWindow and DelItem do.
void UIWarpContent::recycle(UIWarpContentItem& item) {
    item.Index(UIWarpContentItem::kSpare);
    std::erase(listItem, &item);
    unUseItem.push_back(&item);
}

void UIWarpContent::recycleAll() {
    while (!listItem.empty()) recycle(*listItem.back());
}

// Views outside the window are recycled first, so that the fill can reuse them before cloning.
// With s 2, 3 per line and viewCount 4, the window is entries 6 to 17. An entry already shown is
// left alone and its callback does not run.
void UIWarpContent::buildWindow(int s) {
    if (s < 0) return;
    curScrollPerLineIndex = s;
    const int first = s * perLine();
    const int end = (s + viewCount) * perLine();
    for (int k = int(listItem.size()) - 1; k >= 0; --k) {
        UIWarpContentItem* item = listItem[std::size_t(k)];
        if (item->Index() < first || item->Index() >= end) recycle(*item);
    }
    for (int i = first; i < end && i < dataCount; ++i) {
        const bool shown = std::any_of(listItem.begin(), listItem.end(), [i](auto* it) { return it->Index() == i; });
        if (shown) continue;
        if (UIWarpContentItem* item = createItem(i)) listItem.push_back(item);
    }
}

UIWarpContentItem* UIWarpContent::createItem(int dataIndex) {
    UIWarpContentItem* item = nullptr;
    if (!unUseItem.empty()) {
        item = unUseItem.front();
        unUseItem.pop_front();
    } else {
        if (!goItemPrefab || !content) {
            logError("异常。UIWarpContent addChild(goPrefab = null  || parent = null)");
            return nullptr;
        }
        Node& view = clone(*goItemPrefab, &content->node(), false);
        view.setLayer(content->node().layer());
        item = &view.add<UIWarpContentItem>();
    }
    // Must come before Index, which returns early without a list and would leave the view unplaced
    // and unfilled.
    item->warpContent = this;
    item->Index(dataIndex);
    return item;
}

void UIWarpContent::refresh(bool rollTop) {
    if (rollTop && content) {
        glm::vec2 at = content->anchoredPosition();
        (arrangement == Arrangement::Vertical ? at.y : at.x) = 0;
        content->setAnchoredPosition(at);
    }
    // With no entry left in listItem, buildWindow runs the callback for each row it fills.
    recycleAll();
    buildWindow(0);
}

// Fills gaps in the current window; rows already there keep their contents, unlike in refresh.
void UIWarpContent::refreshCurrentItem() { buildWindow(currentLine()); }

// Put the new entry into the caller's data first, since the callback runs during this call. When
// the last entry has a view, rows from i on move up one index and buildWindow fills the gap: with
// 0 to 4 shown, adding at 2 turns 2, 3, 4 into 3, 4, 5 and then fills 2. Otherwise rows keep their
// index and are redrawn.
void UIWarpContent::AddItem(int i) {
    if (i < 0 || i > dataCount) return;
    const bool endInWindow =
        std::any_of(listItem.begin(), listItem.end(), [this](auto* it) { return it->Index() >= dataCount - 1; });
    ++dataCount;
    resizeContent();
    if (endInWindow) {
        // Loops over a copy, because the callback behind Index may change listItem.
        for (UIWarpContentItem* item : std::vector(listItem))
            if (item->Index() >= i) item->Index(item->Index() + 1);
        buildWindow(currentLine());
    } else {
        for (UIWarpContentItem* item : std::vector(listItem))
            if (item->Index() >= i) item->Index(item->Index());
    }
}

// The deleted row's view is recycled for an entry that may move into the window, or destroyed when
// every entry already had a view and none is waiting. Rows after i drop by one index, which also
// redraws them.
void UIWarpContent::DelItem(int i) {
    if (i < 0 || i >= dataCount) return;
    const bool everyEntryHadAView = int(listItem.size()) >= dataCount;
    --dataCount;
    resizeContent();
    for (int k = int(listItem.size()) - 1; k >= 0; --k) {
        UIWarpContentItem* item = listItem[std::size_t(k)];
        if (item->Index() == i) {
            if (everyEntryHadAView) {
                listItem.erase(listItem.begin() + k);
                pellomar::destroy(item->node());
            } else {
                recycle(*item);
            }
        } else if (item->Index() > i) {
            item->Index(item->Index() - 1);
        }
    }
    buildWindow(currentLine());
}

// The lists are emptied first, so neither keeps a destroyed view. Every child of content goes,
// including any this list did not create.
void UIWarpContent::destroyViews() {
    unUseItem.clear();
    listItem.clear();
    if (!content) return;
    for (std::size_t k = content->node().childCount(); k-- > 0;) pellomar::destroy(content->node().child(k));
}

void UIWarpContent::ClearWarpItem() {
    if (!content) return;
    itemPositionMap.clear();
    destroyViews();
    dataCount = 0;
}

// Keys count from 1, so a list is read at key - 1, while a table is looked up by the number as
// text. A width or height that is not a number becomes 0. With differItem, call this before Init,
// which sizes the content and rows from infoList.
void UIWarpContent::SetTable(const Value& t, int startIndex) {
    infoList.clear();
    const auto entry = [&](int key) -> Value {
        if (t.kind() == Value::Kind::List) {
            const ValueList& list = t.asList();
            return key >= 1 && key <= int(list.size()) ? list[std::size_t(key - 1)] : Value();
        }
        if (t.kind() == Value::Kind::Table) return t[std::to_string(key)];
        return Value();
    };
    const int length = t.kind() == Value::Kind::List    ? int(t.asList().size())
                       : t.kind() == Value::Kind::Table ? int(t.asTable().size())
                                                        : 0;
    for (int i = 0; i < length; ++i) {
        const Value e = entry(startIndex + i);
        infoList.emplace_back(int(e["width"].isNumber() ? e["width"].asInt() : 0),
                              int(e["height"].isNumber() ? e["height"].asInt() : 0));
    }
}

// Drops the callback together with whatever it captured. The row nodes are not destroyed here.
void UIWarpContent::onDestroyed() {
    itemPositionMap.clear();
    onInitializeItem = {};
    scrollRect = {};
    content = {};
    goItemPrefab = {};
    listItem.clear();
    unUseItem.clear();
    infoList.clear();
}

void ItemBase::show(bool on) { node().setActive(on); }

} // namespace pellomar
