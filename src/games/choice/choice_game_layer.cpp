/*
 * Shows one multiple-choice question on a page, takes a single answer, judges it and reports when
 * the child is done with it. SetData loads the question and then Show clears the page, sets the
 * title, picks a layout, fits it to the page and fills in shuffled options from a pool. An
 * option's toggle leads through selectionChanged to OnSelect, and a count-down, a short wait or
 * the next button leads to OnNext, which calls onOver. The flags answered and overSent hold each
 * question to one answer and one report, while isPlaying gates taps and voices. AddGameEvent has
 * to come before the first answer for the callbacks to be heard.
 */
#include "games/choice/choice_game_layer.h"

#include "core/audio/audio_manager.h"
#include "core/tools/util_tools.h"
#include "game_kit/base/judged_answer.h"
#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/node_active.h"
#include "platform/scene/transform.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>

namespace pellomar {

namespace {
constexpr const char* kTag = "ChoiceGameLayer";
// DealTitleText looks for these words in a title and puts the headphones icon in their place.
constexpr const char* kHeadphones = "耳机图标";
constexpr int kCountDown = 3;
// Seconds between a judged sound answer and the move onward; such answers get no next button.
constexpr float kMediaWait = 1;
/// How long a sound answer bounces or shakes with its verdict.
constexpr float kVerdictSeconds = 0.5f;
// The title takes the big size when its words fit the width allowed, and the small size when they
// do not.
constexpr float kBigFont = 38, kSmallFont = 32;

RectTransform* rectOf(Node* n) { return n ? RectTransform::of(*n) : nullptr; }
void place(Node* n, glm::vec2 position) {
    if (RectTransform* r = rectOf(n)) r->setAnchoredPosition(position);
}
// A missing sprite gives 0 by 0, so callers test the height before dividing by it.
glm::vec2 sizeOf(const Sprite* sprite) {
    if (!sprite) return {0, 0};
    return {static_cast<float>(sprite->texture().width()), static_cast<float>(sprite->texture().height())};
}
} // namespace

void ChoiceGameLayer::describe(Type<ChoiceGameLayer>& type) {
    type.field("item1", &ChoiceGameLayer::item1)
        .field("item2", &ChoiceGameLayer::item2)
        .field("item3", &ChoiceGameLayer::item3)
        .field("item4", &ChoiceGameLayer::item4)
        .field("nextBtnObj", &ChoiceGameLayer::nextBtnObj)
        .field("nextBtnText", &ChoiceGameLayer::nextBtnText)
        .field("answerAudios", &ChoiceGameLayer::answerAudios)
        .method("OnNext", &ChoiceGameLayer::OnNext)
        .method("OnNextClick", &ChoiceGameLayer::OnNextClick)
        .method("PlayAudio", &ChoiceGameLayer::PlayAudio);
}

void ChoiceGameLayer::onCreated() { Init(); }

// Looks up the page's parts by path and wires both voice buttons to PlayAudio. A missing part is
// not fatal here: it is logged, and Show later returns early if the page, title, options or grid
// is absent.
void ChoiceGameLayer::Init() {
    Node& root = node();
    parentRectTrans = root.find<RectTransform>("bookbg");
    titleText = root.find<Text>("bookbg/titleText");
    tagText = root.find<Text>("bookbg/tag/Text");
    titleimgPratentTrans = root.find<RectTransform>("bookbg/titleimgPratent");
    titleImg = root.find<Image>("bookbg/titleimgPratent/Image");
    titleimgPratentAsp = root.find<AspectRatioFitter>("bookbg/titleimgPratent/Image");
    optionsParent = root.find<RectTransform>("bookbg/options");
    grid = root.find<GridLayoutGroup>("bookbg/options");
    toggleGroup = root.find<ToggleGroup>("bookbg/options");
    // This button serves a title that has a voice but no picture on show; the next one, inside the
    // title, serves a title with both.
    audioImgObj.reset(root.find("bookbg/audio"));
    audioImgObj2.reset(root.find("bookbg/titleText/audio"));
    titleErjiObj.reset(root.find("bookbg/titleText/erji"));
    // Positions below are of the centres of the title, the title picture and the options, from the page's top.
    for (RectTransform* r :
         {rectOf(titleText ? &titleText->node() : nullptr), titleimgPratentTrans.get(), optionsParent.get()})
        if (r) r->setPivot({0.5f, 0.5f});
    whiteColor = Color{1, 1, 1, 1};
    orangeColor = UtilTools::hexToColor("FFCB69");
    for (Node* button : {audioImgObj.get(), audioImgObj2.get()})
        if (button) ClickListener::Get(*button).onClick = bind(this, [this](Node&) { PlayAudio(); });
    setActive(nextBtnObj, false);
    if (!parentRectTrans || !titleText || !optionsParent || !grid) Log::E(kTag, "模板缺少节点..............", false);
}

// onSelect hears the index of the pressed option as soon as it is judged. onOver hears
// currentSelect once the question is left, which is -1 when several options were held together.
void ChoiceGameLayer::AddGameEvent(Callback<void(int)> _onSelect, Callback<void(int)> _onOver) {
    onSelect = std::move(_onSelect);
    onOver = std::move(_onOver);
}

// Drawing waits for the question's resources, because the layout depends on the pixel sizes of its
// pictures.
void ChoiceGameLayer::SetData(Question& question) {
    choiceQuestion = &question;
    hasPlayTip = false;
    // Each call takes a new number. If question A takes 1 and B takes 2 while A is still loading,
    // A's callback finds 1 against 2 and returns without drawing.
    const unsigned ticket = ++showing;
    question.LoadResource(*this, bind(this, [this, ticket] {
        // A question replaced while it loaded is not shown.
        if (ticket != showing || !choiceQuestion) return;
        Show();
        // Play may have come before the loading ended; the tip then starts here instead of in
        // Play.
        if (isPlaying) PlayTipAudio();
    }));
}

Node* ChoiceGameLayer::templateOf(int type) const {
    switch (type) {
    case ChoiceRules::TextItem: return item1.get();
    case ChoiceRules::SmallPicture: return item2.get();
    case ChoiceRules::LargePicture: return item3.get();
    case ChoiceRules::SoundItem: return item4.get();
    }
    return nullptr;
}

// Measures by setting the words on the text itself and then putting the old ones back. The result
// holds for the font size the text has at that moment, so the size must be chosen before the call.
float ChoiceGameLayer::GetTextLength(Text& text, const std::string& words) {
    const std::string before = text.text();
    text.setText(words);
    const float width = text.preferredWidth();
    text.setText(before);
    return width;
}

// The order of steps matters: the title is filled before its width is measured, the layout is
// chosen before the item type, the cell size is set before the page fit, and the options are added
// last.
void ChoiceGameLayer::Show() {
    Clear(false);
    stopNextTimer = false;
    answered = false;
    overSent = false;
    itemType = 0;
    currentSelect = -1;
    if (!choiceQuestion || !parentRectTrans || !titleText || !optionsParent || !grid) return;
    Question& q = *choiceQuestion;
    const float W = parentRectTrans->rect().width, H = parentRectTrans->rect().height;

    // layoutTop may widen the spacing for two columns, so it starts from the default for each
    // question.
    grid->cellSpacing = {50, 20};
    Sprite* titlePicture = showTitle(q);
    const bool withTitlePicture = titlePicture != nullptr;
    const ChoiceRules::OptionKind kind = q.isAudioItem   ? ChoiceRules::OptionKind::Sound
                                         : q.isImageItem ? ChoiceRules::OptionKind::Picture
                                                         : ChoiceRules::OptionKind::Text;
    const ChoiceRules::OptionBox box = measureOptions(q, kind);
    maxItemW = box.m;

    const glm::vec2 pictureSize = sizeOf(titlePicture);
    const float ratio = withTitlePicture && pictureSize.y > 0 ? pictureSize.x / pictureSize.y : 1;
    const float longer = std::max(pictureSize.x, pictureSize.y), shorter = std::min(pictureSize.x, pictureSize.y);
    // A nearly square picture goes beside the options: 1000 by 900 gives 1.11 and sits at the
    // side, 1000 by 800 gives 1.25 and sits above. With no picture shown, a title voice alone asks
    // for the side layout.
    const bool side = withTitlePicture ? shorter > 0 && longer / shorter < 1.15f : q.hasTitleAudio;
    // Sound options use the top layout whatever the title holds.
    const bool sideLayout = side && kind != ChoiceRules::OptionKind::Sound;
    if (titleimgPratentAsp) titleimgPratentAsp->aspectRatio = ratio;
    if (sideLayout) layoutSide(box.bigSquare, W, H);
    else layoutTop(kind, box.m, W, H);

    // From here on itemType decides the cell size, the room kept for the next button, the template
    // and the marks, so it must be set before the calls below.
    itemType = ChoiceRules::itemType(kind, box.bigSquare, sideLayout, q.hasTitleAudio, q.hasTitleImage);
    grid->cellSize = ChoiceRules::cellSize(static_cast<ChoiceRules::ItemType>(itemType), maxItemW);
    keepOnPage(static_cast<int>(q.choiceItems.size()), withTitlePicture && !sideLayout);
    addOptions(q);
    // Reused items come back where they were; the grid places them again.
    grid->setDirty();
    LayoutSystem::forceRebuildLayoutImmediate(*optionsParent);
    // Comes last because it needs the final title width and font size.
    DealTitleText();
}

// Returns the title picture, or null when there is none or it has no sprite; in both cases the
// picture frame is hidden and the layout goes on as for a title without one.
Sprite* ChoiceGameLayer::showTitle(const Question& q) {
    setActive(audioImgObj2, q.hasTitleAudio && q.hasTitleImage);
    setActive(titleErjiObj, false);
    if (tagText) tagText->setText(q.typeStr);
    // Back to the big size first, since the layout functions measure the preferred width at this
    // size.
    titleText->setFontSize(kBigFont);
    titleText->setText(q.titleText);
    Sprite* titlePicture = q.hasTitleImage ? q.sprite(q.titleImgUrl) : nullptr;
    Node* pictureFrame = titleimgPratentTrans ? &titleimgPratentTrans->node() : nullptr;
    if (titlePicture) {
        if (titleImg) titleImg->setSprite(titlePicture->shared_from_this());
        setActive(pictureFrame, true);
        setActive(audioImgObj, false);
    } else {
        setActive(pictureFrame, false);
        setActive(audioImgObj, q.hasTitleAudio);
    }
    return titlePicture;
}

// Gathers what the box calculation needs: the pixel size of every option with a picture address, 0
// by 0 if its sprite is missing, and the longest wording among options with neither picture nor
// sound.
ChoiceRules::OptionBox ChoiceGameLayer::measureOptions(const Question& q, ChoiceRules::OptionKind kind) {
    std::vector<glm::vec2> pictures;
    float longest = 0;
    Text* letter = item1 && item1->find("indexbg/Text") ? item1->find("indexbg/Text")->get<Text>() : nullptr;
    for (const auto& item : q.choiceItems) {
        if (!item.url.empty()) pictures.push_back(sizeOf(q.sprite(item.url)));
        if (letter && item.url.empty() && item.audioUrl.empty())
            longest = std::max(longest, GetTextLength(*letter, item.innderText));
    }
    return ChoiceRules::optionBox(kind, pictures, longest);
}

// order[p] is the data place of the option shown at place p. With an order of 2, 0, 1 the third
// data entry comes first and is lettered A. The dictionary is keyed by the item's own index, so
// judging does not depend on the shuffle.
void ChoiceGameLayer::addOptions(const Question& q) {
    const std::vector<int> order = GetRecursiveRandomNum(static_cast<int>(q.choiceItems.size()));
    for (std::size_t p = 0; p < order.size(); ++p) {
        const auto& item = q.choiceItems[static_cast<std::size_t>(order[p])];
        Node* obj = CreateItem(itemType);
        if (!obj) continue;
        answerObjDict[item.index].reset(obj);
        OnInitItem(*obj, item, static_cast<int>(p));
    }
}

// The preferred width is measured by the caller at the big size. With a limit of 350, a title of
// 300 stays big and 300 wide, while one of 400 turns small and is held to 350.
void ChoiceGameLayer::setTitleWidth(float limit, float preferred) {
    RectTransform* title = rectOf(&titleText->node());
    if (!title) return;
    if (preferred < limit) {
        titleText->setFontSize(kBigFont);
        title->setSizeDelta({preferred, 100});
    } else {
        titleText->setFontSize(kSmallFont);
        title->setSizeDelta({limit, 100});
    }
}

// Puts the title and its picture on the left half and the options on the right. Offsets are shares
// of the page, with negative y going down from its top edge.
void ChoiceGameLayer::layoutSide(bool bigSquare, float W, float H) {
    Question& q = *choiceQuestion;
    if (titleimgPratentTrans && q.hasTitleImage) {
        titleimgPratentTrans->setAnchoredPosition({-0.22f * W, -0.55f * H});
        titleimgPratentTrans->setSizeDelta({0.5f * W, 0.55f * H});
    }
    grid->constraint = GridConstraint::FixedColumnCount;
    // Beside the title there is room for two rows: more than two small pictures take two columns.
    grid->constraintCount = bigSquare || q.choiceItems.size() > 2 ? 2 : 1;
    const bool soundOnly = q.hasTitleAudio && !q.hasTitleImage;
    // With no picture below it, a title that has a voice sits lower, at 30% of the height instead
    // of 16%.
    place(&titleText->node(), {-0.23f * W, soundOnly ? -0.3f * H : -0.16f * H});
    setTitleWidth(0.5f * W - 150, titleText->preferredWidth());
    optionsParent->setAnchoredPosition({0.22f * W, -0.5f * H});
}

// Stacks the title, an optional picture and the options from top to bottom, using four columns
// where the page is wide enough and two where it is not.
void ChoiceGameLayer::layoutTop(ChoiceRules::OptionKind kind, float m, float W, float H) {
    Question& q = *choiceQuestion;
    place(&titleText->node(), {0, -0.13f * H});
    setTitleWidth(W - 300, titleText->preferredWidth());
    const bool media = kind != ChoiceRules::OptionKind::Text;
    // The width four options need in one row. For pictures 200 wide that is (200 + 65) * 4 = 1060,
    // so a page of 1000 counts as narrow; words of the same width need (200 + 180) * 4 = 1520.
    const float C = (m + (media ? 65.f : 180.f)) * 4;
    const bool narrow = W < C;
    grid->constraint = GridConstraint::FixedColumnCount;
    auto box = [&](glm::vec2 at, glm::vec2 size) {
        if (!titleimgPratentTrans) return;
        titleimgPratentTrans->setAnchoredPosition(at);
        titleimgPratentTrans->setSizeDelta(size);
    };
    // Clear empties this sprite and showTitle sets it again, so the picture branch is taken only
    // when the current question's picture is really there.
    if (q.hasTitleImage && titleImg && titleImg->sprite()) {
        // Sound options are tested against a fixed 500 a column rather than their measured width:
        // any page narrower than 2000 gets two columns.
        if (kind == ChoiceRules::OptionKind::Sound && 500 > 0.25f * W) {
            box({0, -0.33f * H}, {W - 200, 0.3f * H});
            place(&titleText->node(), {0, -0.1f * H});
            grid->constraintCount = 2;
            grid->cellSpacing = {160, 20};
            optionsParent->setAnchoredPosition({0, -0.7f * H});
        } else if (kind != ChoiceRules::OptionKind::Sound && narrow) {
            box({0, -0.38f * H}, {W - 200, 0.38f * H});
            place(&titleText->node(), {0, -0.1f * H});
            grid->constraintCount = 2;
            grid->cellSpacing = {60, 20};
            optionsParent->setAnchoredPosition({0, -0.79f * H});
        } else {
            box({0, -0.45f * H}, {W - 200, 0.4f * H});
            grid->constraintCount = 4;
            optionsParent->setAnchoredPosition({0, -0.85f * H});
        }
        return;
    }
    if (narrow) {
        place(&titleText->node(), {0, -0.2f * H});
        grid->constraintCount = 2;
        grid->cellSpacing = {60, 20};
    } else {
        grid->constraintCount = 4;
    }
    const bool soundWithTitleSound = kind == ChoiceRules::OptionKind::Sound && q.hasTitleAudio;
    optionsParent->setAnchoredPosition({soundWithTitleSound ? 0.15f * W : 0, -0.6f * H});
}

// Hands the options' box, the picture's box and the next button's box to the page rules and
// applies the places that come back. It reads the column count, cell size and spacing, so the
// layout and the cell size must be set already.
void ChoiceGameLayer::keepOnPage(int count, bool pictureAbove) {
    const Rect page = parentRectTrans->rect();
    // Places on the page are anchored to the middle of its top edge.
    const glm::vec2 top{page.x + page.width / 2, page.y + page.height};
    ChoiceRules::PagePlaces places;
    places.options = {optionsParent->anchoredPosition(),
                      ChoiceRules::gridExtent(count, grid->constraintCount, grid->cellSize, grid->cellSpacing)};
    places.pictureAbove = pictureAbove && titleimgPratentTrans;
    if (places.pictureAbove)
        places.picture = {titleimgPratentTrans->anchoredPosition(), titleimgPratentTrans->sizeDelta()};
    ChoiceRules::PageBox next;
    RectTransform* button = rectOf(nextBtnObj.get());
    if (button) {
        // The button hangs from the layer, not the page: its corners are brought into the page's own units.
        const Transform& pageTransform = parentRectTrans->node().transform();
        // Starts inside out, so the first corner replaces both bounds.
        glm::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
        for (const glm::vec3& corner : button->worldCorners()) {
            // Subtracting the top middle gives the same measure as the anchored positions: with
            // the top at (0, 400), a corner at (300, -350) becomes (300, -750).
            const glm::vec2 p = glm::vec2(pageTransform.inverseTransformPoint(corner)) - top;
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        next = {(low + high) / 2.0f, high - low};
    }
    // The next button shows only for the options that wait for it.
    const bool nextShows = button && (itemType == ChoiceRules::TextItem || itemType == ChoiceRules::SmallPicture);
    places = ChoiceRules::keepOnPage(places, {page.width, page.height}, next, nextShows);
    optionsParent->setAnchoredPosition(places.options.centre);
    if (places.pictureAbove) {
        titleimgPratentTrans->setAnchoredPosition(places.picture.centre);
        // Only the height is taken from the fitted box; the picture frame keeps its width.
        titleimgPratentTrans->setSizeDelta({titleimgPratentTrans->sizeDelta().x, places.picture.size.y});
    }
}

// Takes a hidden item of this type from its pool, or clones the template when all are in use.
// Clear hides the old items, which is what makes them free again. Returns null when the type has
// no template.
Node* ChoiceGameLayer::CreateItem(int type) {
    Node* prefab = templateOf(type);
    if (!prefab || !optionsParent) return nullptr;
    std::vector<Ref<Node>>& pool = itemPool[type];
    // Entries whose node is gone are dropped first, because the search below dereferences every
    // entry.
    std::erase_if(pool, [](const Ref<Node>& n) { return !n; });
    Node* obj = nullptr;
    for (Ref<Node>& n : pool)
        if (!n->activeSelf()) {
            obj = n.get();
            break;
        }
    if (!obj) {
        obj = &clone(*prefab, &optionsParent->node(), false);
        pool.emplace_back(obj);
    }
    obj->transform().setLocalPosition(glm::vec3(0));
    obj->setActive(true);
    // The grid follows the order of the children, so a reused item must move to the end to land in
    // its new display place.
    obj->setAsLastSibling();
    currentObjList.emplace_back(obj);
    return obj;
}

std::vector<int> ChoiceGameLayer::GetRecursiveRandomNum(int num) {
    return ChoiceRules::displayOrder(num, engine().random());
}

// Prepares a new or reused item. The old listener is removed before the toggle is reset, and the
// new one is added only at the end, so the set-up itself never counts as a choice.
void ChoiceGameLayer::OnInitItem(Node& obj, const ChoiceGameMain::ChoiceItem& item, int position) {
    Toggle* toggle = obj.get<Toggle>();
    if (toggle) {
        toggle->onValueChanged.clear();
        toggle->setIsOnWithoutNotify(false);
        if (toggleGroup) toggle->setGroup(toggleGroup.get());
        optionChord.add(*toggle);
    }
    // Named by its letter, as the child reads it.
    obj.setName(std::string(1, static_cast<char>('A' + position)));
    for (const char* mark :
         {"right", "error", "Image/right", "Image/error", "mask/chosen", "mask/right", "mask/error", "unselect/select"})
        setActive(obj.find(mark), false);
    switch (itemType) {
    case ChoiceRules::TextItem: OnInitType1Item(obj, item, position); break;
    case ChoiceRules::SmallPicture: OnInitType2Item(obj, item, position); break;
    case ChoiceRules::LargePicture: OnInitType3Item(obj, item, position); break;
    case ChoiceRules::SoundItem: OnInitType4Item(obj, item, position); break;
    }
    if (toggle) {
        Ref<Node> self(&obj);
        // The listener carries the item's own index, not its display place, because that is what
        // the right answer is compared with.
        const int index = item.index;
        toggle->onValueChanged.add(bind(this, [this, self, index](bool on) { selectionChanged(self, index, on); }));
    }
}

namespace {
Text* textAt(Node& obj, std::string_view path) { return obj.find(path) ? obj.find(path)->get<Text>() : nullptr; }
Graphic* graphicAt(Node& obj, std::string_view path) {
    return obj.find(path) ? obj.find(path)->get<Graphic>() : nullptr;
}
std::string letterOf(int position) { return std::string(1, static_cast<char>('A' + position)); }
} // namespace

// The colours are set again because a reused item may still wear those of a chosen option from an
// earlier question.
void ChoiceGameLayer::OnInitType1Item(Node& obj, const ChoiceGameMain::ChoiceItem& item, int position) {
    if (Text* t = textAt(obj, "indexbg/Text")) {
        t->setText(letterOf(position));
        t->setColor(whiteColor);
    }
    if (Text* t = textAt(obj, "Text")) t->setText(item.innderText);
    if (Graphic* g = graphicAt(obj, "bg")) g->setColor(whiteColor);
    if (Graphic* g = graphicAt(obj, "indexbg")) g->setColor(orangeColor);
}

void ChoiceGameLayer::OnInitType2Item(Node& obj, const ChoiceGameMain::ChoiceItem& item, int position) {
    if (Text* t = textAt(obj, "Text")) t->setText(letterOf(position));
    Node* picture = obj.find("Image/Image");
    Sprite* sprite = choiceQuestion->sprite(item.url);
    if (!picture || !picture->get<Image>()) return;
    // A picture that failed to load leaves its frame empty.
    picture->get<Image>()->setSprite(sprite ? sprite->shared_from_this() : nullptr);
    const glm::vec2 size = sizeOf(sprite);
    // A missing sprite has height 0 and leaves the ratio as it was.
    if (auto* fitter = picture->get<AspectRatioFitter>(); fitter && size.y > 0) fitter->aspectRatio = size.x / size.y;
}

void ChoiceGameLayer::OnInitType3Item(Node& obj, const ChoiceGameMain::ChoiceItem& item, int position) {
    if (Text* t = textAt(obj, "Text")) t->setText(letterOf(position));
    Sprite* sprite = choiceQuestion->sprite(item.url);
    if (Node* picture = obj.find("mask/image"); picture && picture->get<Image>())
        picture->get<Image>()->setSprite(sprite ? sprite->shared_from_this() : nullptr);
}

void ChoiceGameLayer::OnInitType4Item(Node& obj, const ChoiceGameMain::ChoiceItem& item, int position) {
    if (Text* t = textAt(obj, "bg/index")) t->setText(letterOf(position));
    if (Node* speaker = obj.find("bg/audio")) {
        // The address is copied into the listener, so a later tap does not depend on the item
        // reference. Assigning onClick also replaces the sound a reused item had before.
        const std::string sound = item.audioUrl;
        ClickListener::Get(*speaker).onClick = bind(this, [this, sound](Node&) {
            if (!isPlaying || isPlayingTitleTipAudio || !choiceQuestion) return;
            if (AudioClip* clip = choiceQuestion->clip(sound)) AudioManager::Instance()->Play(clip);
        });
    }
}

// Reacts to an option going on or off: it updates the look, records the choice and passes an
// accepted one to OnSelect. The tap that turns an option on is already the answer; there is no
// separate confirmation.
void ChoiceGameLayer::selectionChanged(Ref<Node> obj, int index, bool on) {
    if (!obj) return;
    Toggle* toggle = obj->get<Toggle>();
    if (on && (!isPlaying || isPlayingTitleTipAudio || answered)) {
        // Taps while paused (or once answered) change nothing.
        if (toggle) toggle->setIsOnWithoutNotify(false);
        return;
    }
    auto graphicAt = [&](std::string_view path) { return obj->find(path) ? obj->find(path)->get<Graphic>() : nullptr; };
    if (itemType == ChoiceRules::TextItem) {
        // The chosen option swaps its colours: the background turns orange, the letter's plate
        // white and the letter orange.
        if (Graphic* g = graphicAt("bg")) g->setColor(on ? orangeColor : whiteColor);
        if (Graphic* g = graphicAt("indexbg")) g->setColor(on ? whiteColor : orangeColor);
        if (Graphic* g = graphicAt("indexbg/Text")) g->setColor(on ? orangeColor : whiteColor);
    }
    if (itemType == ChoiceRules::LargePicture) setActive(obj->find("mask/chosen"), on);
    if (itemType == ChoiceRules::SoundItem) setActive(obj->find("unselect/select"), on);
    if (!on) {
        currentSelect = -1;
        return;
    }
    // Several options held down at once choose none: the first let go is a wrong try.
    const bool alone = !toggle || optionChord.clicked(*toggle) == AnswerChord::Press::Alone;
    // A choice made with others held down is kept as -1, though OnSelect still receives the index
    // so that it can mark the option.
    currentSelect = alone ? index : -1;
    OnSelect(index, alone);
    // A large picture may have a voice of its own, which is started after OnSelect has started the
    // right or wrong sound. Here the index serves as a place in the list, hence the range check.
    if (itemType == ChoiceRules::LargePicture && choiceQuestion) {
        const auto& items = choiceQuestion->choiceItems;
        if (index >= 0 && index < static_cast<int>(items.size()))
            if (AudioClip* clip = choiceQuestion->clip(items[static_cast<std::size_t>(index)].audioUrl))
                AudioManager::Instance()->Play(clip);
    }
}

// Judges the question once. With option 2 right, pressing 2 alone is right, while pressing 2
// together with another option is wrong.
void ChoiceGameLayer::OnSelect(int index, bool alone) {
    if (answered || !choiceQuestion) return;
    answered = true;
    // With the listeners gone, later toggle changes no longer reach selectionChanged, so the looks
    // and currentSelect stay as they were when judged.
    for (Ref<Node>& item : currentObjList)
        if (item && item->get<Toggle>()) item->get<Toggle>()->onValueChanged.clear();
    const bool right = alone && index == choiceQuestion->rightIndex;
    judgedAnswer(right, "option " + std::to_string(index + 1));
    // The template's sounds are in the order right, wrong; a missing entry is simply not played.
    const std::size_t sound = right ? 0 : 1;
    if (sound < answerAudios.size() && answerAudios[sound]) AudioManager::Instance()->Play(answerAudios[sound].get());
    // Right and wrong are both shown on the answers of words and pictures; a sound answer has no room for a mark.
    const bool marked = itemType != ChoiceRules::SoundItem;
    if (marked) {
        const std::string prefix = itemType == ChoiceRules::SmallPicture   ? "Image/"
                                   : itemType == ChoiceRules::LargePicture ? "mask/"
                                                                           : "";
        Node* chosen = answerObjDict.count(index) ? answerObjDict[index].get() : nullptr;
        // The right option never gets the error mark, even when it was pressed along with others;
        // the wrong branch below gives it the right mark instead.
        if (chosen && (right || index != choiceQuestion->rightIndex))
            setActive(chosen->find(prefix + (right ? "right" : "error")), true);
        if (!right) {
            if (auto it = answerObjDict.find(choiceQuestion->rightIndex); it != answerObjDict.end() && it->second)
                setActive(it->second->find(prefix + "right"), true);
            Log::E(kTag, "current:" + std::to_string(index) + "target:" + std::to_string(choiceQuestion->rightIndex),
                   false);
        }
    }
    if (onSelect) onSelect(index);
    if (!marked) {
        // No room for a mark: the chosen sound bounces when right and shakes when wrong.
        if (Node* chosen = answerObjDict.count(index) ? answerObjDict[index].get() : nullptr) {
            if (right) tween::punchScale(*chosen, {0.15f, 0.15f, 0}, kVerdictSeconds);
            else tween::shakeScale(*chosen, kVerdictSeconds, 0.15f);
        }
        waitSomeTime = startRoutine(WaitTime(kMediaWait));
        return;
    }
    setActive(nextBtnObj, true);
    // A right answer moves on by itself after the count-down. A wrong one waits for a press on the
    // button, so the child can look at the right option for as long as needed.
    if (right) {
        waitSomeTime = startRoutine(NextTimer(kCountDown));
    } else if (nextBtnText) {
        nextBtnText->setText("知道啦");
    }
}

// Counts down on the button and then moves on. From 3 it writes the texts for 3, 2, 1 and 0 a
// second apart and calls OnNext together with the last, three seconds after the start.
Routine ChoiceGameLayer::NextTimer(int time) {
    if (time < 1) {
        if (!stopNextTimer) OnNext();
        co_return;
    }
    int n = time;
    if (nextBtnText) nextBtnText->setText(ChoiceRules::nextButtonText(n));
    while (!stopNextTimer) {
        co_await wait::seconds(1);
        --n;
        if (nextBtnText) nextBtnText->setText(ChoiceRules::nextButtonText(n));
        // The flag is read again because it may have been set during the second's wait.
        if (n < 1 && !stopNextTimer) {
            OnNext();
            co_return;
        }
    }
}

Routine ChoiceGameLayer::WaitTime(float time) {
    co_await wait::seconds(time);
    OnNext();
}

// Ends the waiting without reporting: the timer stops and the button hides, but onOver is not
// called.
void ChoiceGameLayer::Finished() {
    stopNextTimer = true;
    if (waitSomeTime.valid()) stopRoutine(waitSomeTime);
    setActive(nextBtnObj, false);
}

// The button's press stops the count-down before moving on, so that only one of them leads to the
// report.
void ChoiceGameLayer::OnNextClick() {
    stopNextTimer = true;
    if (waitSomeTime.valid()) stopRoutine(waitSomeTime);
    OnNext();
}

void ChoiceGameLayer::OnNext() {
    // One answer a question: a second press, or a press after the count-down, goes nowhere.
    if (!answered || overSent) return;
    // Set before the callback, because onOver may bring up the next question and Show clears this
    // flag for it.
    overSent = true;
    AudioManager::Instance()->StopMp3();
    if (onOver) onOver(currentSelect);
}

// If the resources are not ready yet, nothing sounds here; the callback in SetData finds isPlaying
// set and starts the tip then.
void ChoiceGameLayer::Play() {
    isPlaying = true;
    if (choiceQuestion && choiceQuestion->isLoadLittleGameAssetsTools) PlayTipAudio();
}

void ChoiceGameLayer::Paurse() {
    isPlaying = false;
    isPlayingTitleTipAudio = false;
}

// Plays the tip and, half a second after it ends, the title's voice. Without a tip clip the
// title's voice starts at once. hasPlayTip keeps a pause and resume from repeating this within the
// same question.
void ChoiceGameLayer::PlayTipAudio() {
    isPlayingTitleTipAudio = false;
    if (hasPlayTip || !choiceQuestion) return;
    AudioClip* tip = choiceQuestion->hasTipAudio ? choiceQuestion->clip(choiceQuestion->tipAudioUrl) : nullptr;
    if (tip) {
        hasPlayTip = true;
        AudioManager::Instance()->Play(tip, bind(this, [this] {
                                           isPlayingTitleTipAudio = false;
                                           after(0.5f, bind(this, &ChoiceGameLayer::PlayAudio));
                                       }));
    } else if (choiceQuestion->hasTitleAudio) {
        hasPlayTip = true;
        PlayAudio();
    }
}

// Used by the voice buttons and after the tip. It checks isPlaying itself, so a pause during the
// half second after the tip keeps the voice silent.
void ChoiceGameLayer::PlayAudio() {
    if (!isPlaying || isPlayingTitleTipAudio || !choiceQuestion || !choiceQuestion->hasTitleAudio) return;
    AudioClip* clip = choiceQuestion->clip(choiceQuestion->titleAudioUrl);
    if (!clip) return;
    Log::i(kTag, "--------PlayAudio", false);
    AudioManager::Instance()->Play(clip);
}

// Puts the headphones icon inside the title where its marker words stand. A title with no marker,
// or with more than one, is left as it is.
void ChoiceGameLayer::DealTitleText() {
    if (!titleText || !titleErjiObj) return;
    const std::string words = titleText->text();
    const auto at = words.find(kHeadphones);
    if (at == std::string::npos || words.find(kHeadphones, at + 1) != std::string::npos) return;
    // Both the search position and this length count bytes, so the cut falls exactly behind the
    // marker although its characters take several bytes each.
    const std::string first = words.substr(0, at), second = words.substr(at + std::string(kHeadphones).size());
    const float L = GetTextLength(*titleText, first);
    RectTransform* title = rectOf(&titleText->node());
    // The icon needs 60 units of room after the words before it; without that the marker text
    // stays.
    if (!title || title->rect().width <= L + 60) return;
    titleText->setText(first + "\u3000\u3000图标" + second);
    const float size = titleText->fontSize();
    // The two full-width spaces are each one font size wide, so the icon's x falls between them:
    // with 200 of words at size 38 it is 238. The drop of 20 shrinks with the font, to about 16.8
    // at size 32.
    place(titleErjiObj.get(), {L + size, titleText->preferredHeight() - 20 * size / 38});
    titleErjiObj->setActive(true);
}

// Empties the page. With false the items are only hidden, ready for reuse by the next Show; with
// true they are destroyed and the question is let go.
void ChoiceGameLayer::Clear(bool destroy) {
    if (optionsParent)
        for (const auto& child : optionsParent->node().children()) {
            child->setActive(false);
            // Only the items on show carry a letter.
            child->setName("item");
        }
    if (titleImg) titleImg->setSprite(nullptr);
    answerObjDict.clear();
    currentObjList.clear();
    setActive(nextBtnObj, false);
    // A timer left from the old question would otherwise call OnNext while the new one is on show.
    if (waitSomeTime.valid()) stopRoutine(waitSomeTime);
    if (destroy) {
        if (optionsParent)
            while (optionsParent->node().childCount() > 0) destroyNow(optionsParent->node().child(0));
        itemPool.clear();
        choiceQuestion = nullptr;
        // Makes the ticket of a load still under way out of date, so its callback draws nothing.
        ++showing;
    }
}

} // namespace pellomar
