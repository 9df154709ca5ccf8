/*
 * Reads a set of pictures from JSON text, lays one draggable copy of the prefab in each home slot,
 * and lets the child order them on a row of targets. setData drives the intake: readData fills
 * items or refuses the data, then build makes the scene. Afterwards board_ holds the truth about
 * which picture lies where; onDrop changes the board first and moves the nodes to match. isPlaying
 * and finished gate the input: BranchPlay opens it, BranchPause closes it, and onFinish closes it
 * until setData runs again. The result and the server's order are both read from board_, not from
 * the scene.
 */
#include "games/literacy/literacy_class_sort.h"

#include "bridge/api/api_request.h"
#include "content/lessons/lesson_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/state/user_helper.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/media/material_media.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/data/json.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"

namespace pellomar {

namespace {

constexpr int kGameType = 26;
constexpr int kInfoToast = 1;
constexpr float kMoveSeconds = 0.2f;
constexpr float kShakeSeconds = 0.5f;
constexpr int kReportIntegral = 3;
constexpr double kReportTimeout = 10;
constexpr const char* kOrderPath = "courses/basic_literacy/";

// The children are gathered first, because destroyNow may shrink the list that the first loop
// walks.
void destroyChildren(Node& parent) {
    std::vector<Node*> old;
    for (auto& child : parent.children()) old.push_back(child.get());
    for (Node* child : old) destroyNow(*child);
}

} // namespace

void LiteracyClassSort::describe(Type<LiteracyClassSort>& type) {
    type.field("title", &LiteracyClassSort::title)
        .field("audioToggle", &LiteracyClassSort::audioToggle)
        .field("audioBtn", &LiteracyClassSort::audioBtn)
        .field("choicePosTransParent", &LiteracyClassSort::choicePosTransParent)
        .field("okBtn", &LiteracyClassSort::okBtn)
        .field("itemPrefab", &LiteracyClassSort::itemPrefab)
        .field("targetParent", &LiteracyClassSort::targetParent)
        .field("itemParent", &LiteracyClassSort::itemParent)
        .field("startTrainTipObj", &LiteracyClassSort::startTrainTipObj)
        .field("resultAudioClip", &LiteracyClassSort::resultAudioClip)
        .method("setData", &LiteracyClassSort::setData)
        .method("GetResultData", &LiteracyClassSort::GetResultData);
}

LiteracyClassSort* LiteracyClassSort::Create() {
    return LittleGameAssets::instantiateGame<LiteracyClassSort>(kGameType);
}

std::string LiteracyClassSort::ConvertLessionUrl(const std::string& url) {
    return url.empty() ? std::string() : MaterialMedia::lessonPath(url);
}

// ---- Data.

void LiteracyClassSort::InitData(const JsonNode&) { setData(jsonDataStr); }

// Both ways in end here, since InitData passes on the stored text and ignores its node. finished
// is cleared before any check, so new data can open a round after a finished one. The buttons are
// bound only once readData has accepted the data.
void LiteracyClassSort::setData(const std::string& data, int) {
    jsonDataStr = data;
    finished = false;
    if (data.empty()) {
        PanelManager::Instance().ShowToast(kInfoToast, "数据为空。。", node().parent());
        return;
    }
    // On false, readData has already emptied the items and shown the toast through refuse, so
    // there is nothing left to do.
    if (!readData(JsonNode::parse(data))) return;
    if (audioBtn) ClickListener::Get(*audioBtn, 0).onClick = bind(this, &LiteracyClassSort::onSoundClick);
    if (okBtn) ClickListener::Get(okBtn->node(), 0).onClick = bind(this, &LiteracyClassSort::onFinish);
    build();
}

// True means that items holds at least one picture and no more than there are places. build,
// onDrop and moveTo rely on this when they use a picture's number as a slot index.
bool LiteracyClassSort::readData(const JsonNode& root) {
    groups.clear();
    items.clear();
    totalTime = 0;
    // A filled game_data at the top marks the direct form, mode 1; otherwise the data lie under
    // game_group, mode 0. The ids are read for mode 0 alone, the same mode for which onFinish
    // sends the order.
    mode = root["game_data"].size() > 0 ? 1 : 0;
    gameId = mode == 1 ? std::string() : root["game_id"].asString();
    materialId = mode == 1 ? -1 : root["id"].asInt();
    const JsonNode& entries = mode == 1 ? root["game_data"] : root["game_group"]["game_data"];
    groups = readLiteracyGroups(entries[0]["material_data"][0]["groupArr"]);
    // Each entry is a zero-based option index for the group at the same position: [1, 0] shows
    // option2 of group 0 and option1 of group 1.
    const JsonNode& chosen = root["game_group"]["resultArr"];
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int r = chosen[i].asInt();
        const LiteracyOption* option = chosenOption(groups[i], r);
        // The log adds 1 because the data number their options from option1.
        if (!option) logError("group " + std::to_string(i) + " has no option " + std::to_string(r + 1));
        // A group without its chosen option still becomes an item, with an empty picture address.
        // It keeps the prefab's image and can be sorted, and an item's index stays equal to its
        // group's index.
        items.push_back({std::to_string(i), option ? option->img : "", groups[i].contentAudio, {}, {}});
    }
    // A picture needs a home slot and a target, so the shorter row sets the limit: 5 slots and 4
    // targets make 4 places. A row the template did not set counts as 0.
    const std::size_t slots = std::min(choicePosTransParent ? choicePosTransParent->childCount() : 0u,
                                       targetParent ? targetParent->childCount() : 0u);
    if (items.empty()) {
        refuse("no pictures to sort");
        return false;
    }
    if (items.size() > slots) {
        // The board has a slot and a target for each picture, or none of them is laid out.
        refuse(std::to_string(items.size()) + " pictures for " + std::to_string(slots) + " places");
        return false;
    }
    return true;
}

// Emptying items is what keeps the refused game idle, because BranchPlay and onFinish both return
// on an empty list. itemParent is the layer that carries dragged pictures, so one in the finger
// goes too.
void LiteracyClassSort::refuse(const std::string& why) {
    logError("数据问题: " + why);
    groups.clear();
    items.clear();
    board_.reset(0, 0);
    if (itemParent) destroyChildren(*itemParent);
    PanelManager::Instance().ShowToast(kInfoToast, "数据为空。。", node().parent());
}

Node* LiteracyClassSort::target(int index) const {
    if (!targetParent || index < 0 || static_cast<std::size_t>(index) >= targetParent->childCount()) return nullptr;
    return &targetParent->child(static_cast<std::size_t>(index));
}

// Can run again on the same node: the pictures of an earlier round are removed from slots and
// targets before new ones are cloned. Rows longer than n have their surplus places hidden.
void LiteracyClassSort::build() {
    titleAudioIsPlay = false;
    if (startTrainTipObj) startTrainTipObj->setActive(false);
    if (title) title->node().setActive(false);
    if (audioBtn) audioBtn->setActive(false);
    const int n = static_cast<int>(items.size());
    // One target for each picture, so once all are placed no target is left free.
    board_.reset(n, n);
    for (std::size_t t = 0; targetParent && t < targetParent->childCount(); ++t)
        targetParent->child(t).setActive(static_cast<int>(t) < n);
    for (std::size_t s = 0; choicePosTransParent && s < choicePosTransParent->childCount(); ++s) {
        Node& slot = choicePosTransParent->child(s);
        destroyChildren(slot);
        slot.setActive(static_cast<int>(s) < n);
    }
    // Targets may have artwork of their own, so only children with a DropDrag are removed.
    // Counting down keeps the indices still to be visited valid while children go.
    for (std::size_t t = 0; targetParent && t < targetParent->childCount(); ++t)
        for (std::size_t c = targetParent->child(t).childCount(); c-- > 0;)
            if (targetParent->child(t).child(c).get<DropDrag>()) destroyNow(targetParent->child(t).child(c));
    if (!itemPrefab || !choicePosTransParent) return;
    for (int i = 0; i < n; ++i) {
        Node& slot = choicePosTransParent->child(static_cast<std::size_t>(i));
        Node& picture = clone(*itemPrefab, &slot, false);
        picture.setName("picture" + std::to_string(i));
        picture.transform().setLocalScale({1, 1, 1});
        if (auto* rect = RectTransform::of(picture)) rect->setAnchoredPosition({0, 0});
        picture.setActive(true);
        ChoiceItem& item = items[static_cast<std::size_t>(i)];
        // pictureOf recognises a dropped piece by this node; without it onDrop would send the
        // piece home.
        item.item.reset(&picture);
        Node* face = picture.find("Image");
        item.itemImg.reset(face ? face->get<Image>() : nullptr);
        if (item.itemImg && !item.imgUrl.empty()) {
            Ref<Image> target = item.itemImg;
            // The callback keeps a reference to the image, not an index into items: the picture
            // may arrive after a rebuild has destroyed the node, and the null test then drops it.
            MaterialMedia::picture(MaterialMedia::source(item.imgUrl), bind(this, [target](std::shared_ptr<Sprite> p) {
                                       if (!target || !p) return;
                                       // The ratio is width over height, so a sprite of 300 by 200
                                       // gives 1.5. A sprite with a zero side leaves the ratio as
                                       // it was and avoids a division by zero.
                                       const Rect px = p->rect();
                                       if (auto* fitter = target->node().get<AspectRatioFitter>();
                                           fitter && px.width > 0 && px.height > 0)
                                           fitter->aspectRatio = px.width / px.height;
                                       target->setSprite(std::move(p));
                                   }));
        }
        auto* drag = picture.get<DropDrag>();
        if (!drag) drag = &picture.add<DropDrag>();
        drag->carryLayer = itemParent;
        drag->glideSeconds = kMoveSeconds;
        // These three callbacks tie the piece to the game: onDrop updates board_ and names the
        // place to glide to, and onSettled reads board_ to decide on the tip.
        drag->rules = {.canDrag = bind(this, &LiteracyClassSort::canDrag),
                       .judge = bind(this, &LiteracyClassSort::onDrop),
                       .settled = bind(this, &LiteracyClassSort::onSettled)};
        // i is captured by value. It numbers the picture in items, in board_ and among the home
        // slots, wherever the node hangs when it is tapped.
        ClickListener::Get(picture, 0).onClick = bind(this, [this, i](Node&) { onPictureClick(i); });
    }
}

// A carriage from (100, 0) to (300, 100) with pivot (0.75, 0.5) has its pivot at (250, 50). The
// box starts at 250 - 50 - 100 = 100 and is 200 wide, so it covers the carriage exactly.
Rect sortTargetHitBox(const Rect& carriage, glm::vec2 pivot) {
    const glm::vec2 at = carriage.min() + pivot * carriage.size();
    return {at.x - carriage.width / 4 - carriage.width / 2, at.y - carriage.height / 2, carriage.width, carriage.height};
}

// ---- The pictures.

int LiteracyClassSort::pictureOf(const DropDrag& piece) const {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].item.get() == &piece.node()) return static_cast<int>(i);
    return -1;
}

bool LiteracyClassSort::canDrag(DropDrag&) { return isPlaying && !finished; }

// The node passed in is ignored; the point is tested against the hit box of each active target,
// and the first that contains it wins where boxes overlap. A point in none of them counts as a
// drop for home.
DropVerdict LiteracyClassSort::onDrop(DropDrag& piece, Node*, glm::vec2 point) {
    const int p = pictureOf(piece);
    if (p < 0) return DropVerdict::home();
    int hit = PillarBoard::kHome;
    for (int t = 0; t < board_.pillarCount(); ++t) {
        Node* node = target(t);
        const RectTransform* rect = node ? RectTransform::of(*node) : nullptr;
        if (node && node->activeInHierarchy() &&
            sortTargetHitBox(screenRectOf(*node), rect ? rect->pivot() : glm::vec2(0.5f)).contains(point)) {
            hit = t;
            break;
        }
    }
    // The board may move a second picture: when picture 0 leaves target 1 for target 2, held by
    // picture 3, picture 3 goes to target 1. Only such others are moved here, because the returned
    // verdict glides the dropped piece itself.
    const std::vector<PillarBoard::Move> moves = hit == PillarBoard::kHome ? board_.sendHome(p) : board_.place(p, hit);
    for (const PillarBoard::Move& m : moves)
        if (m.piece != p) moveTo(m.piece, m.to);
    // Neither pointer needs a test: hit was set only after target(t) gave a node, and readData
    // kept the number of pictures within the slots.
    Node* into = hit == PillarBoard::kHome ? &choicePosTransParent->child(static_cast<std::size_t>(p)) : target(hit);
    return DropVerdict::place(*into, {0, 0}, {0, 0}, kMoveSeconds);
}

void LiteracyClassSort::moveTo(int picture, int to) {
    if (picture < 0 || static_cast<std::size_t>(picture) >= items.size() || !items[static_cast<std::size_t>(picture)].item)
        return;
    Node& node = *items[static_cast<std::size_t>(picture)].item;
    Node* into = to == PillarBoard::kHome ? &choicePosTransParent->child(static_cast<std::size_t>(picture)) : target(to);
    if (!into) return;
    // Running tweens end before the node changes parent, so an unfinished shake or glide does not
    // pull against the new one.
    tween::kill(node);
    node.setParent(into, true);
    if (auto* rect = RectTransform::of(node)) {
        tween::kill(*rect);
        tween::anchorPos(*rect, {0, 0}, kMoveSeconds);
    }
}

// Looks at the whole board and not at the piece that settled. The tip goes away again when a
// picture returns home, and the sound repeats for each drop that leaves the board full, a swap
// included.
void LiteracyClassSort::onSettled(DropDrag&, DropEnd) {
    const bool all = board_.allPlaced();
    if (startTrainTipObj) startTrainTipObj->setActive(all);
    if (all && resultAudioClip) AudioManager::Instance()->Play(resultAudioClip.get());
}

void LiteracyClassSort::onPictureClick(int picture) {
    if (!isPlaying || picture < 0 || static_cast<std::size_t>(picture) >= items.size()) return;
    ChoiceItem& item = items[static_cast<std::size_t>(picture)];
    if (!item.item) return;
    auto* drag = item.item->get<DropDrag>();
    // A shake would fight with the finger over the position of a carried picture.
    if (drag && drag->carried()) return;
    tween::kill(*item.item, true);
    tween::shake(*item.item, kShakeSeconds, 1, 10);
    if (!item.audio_url.empty()) {
        AudioManager::Instance()->StopMp3();
        AudioManager::Instance()->PlayAnswerMdMp3(MaterialMedia::source(item.audio_url), true);
    }
}

void LiteracyClassSort::onSoundClick(Node&) {
    // The quiz has no content sound of its own: the button only ever stops what plays.
    if (audioToggle) audioToggle->setIsOn(false);
    AudioManager::Instance()->StopMp3();
}

// ---- The end.

std::string LiteracyClassSort::GetResultData() const {
    // With pictures 0, 1 and 2 on targets 2, 0 and 1, resultArr is [2, 0, 1].
    if (!board_.allPlaced()) return {};
    return literacyResultJson(totalTime, kGameType, {gameId, mode}, {{"resultArr", board_.pillars()}});
}

void LiteracyClassSort::onFinish(Node&) {
    if (!isPlaying || finished || items.empty()) return;
    if (!board_.allPlaced()) {
        PanelManager::Instance().ShowToast(kInfoToast, "请将所有图片进行排序~", nullptr);
        return;
    }
    // Both flags are set before anything is reported. A second press then returns at the top, the
    // clock stops, and a later BranchPlay cannot reopen the round.
    isPlaying = false;
    finished = true;
    // The hand pointed at OK; once it is pressed the hand has nothing left to show.
    if (startTrainTipObj) startTrainTipObj->setActive(false);
    if (mode == 0) sendOrder();
    const int n = static_cast<int>(items.size());
    // The order is the child's own: the data hold none to judge it by, so the card tells what was done, not that it
    // was right.
    GameVerdict verdict = GameVerdict::of(true, 0, 0, std::nullopt, std::to_string(n) + "张图片都坐上了小火车");
    OnResultCallback(0, 0, 0, 0, n, 0, GetResultData(), "", -1, kReportIntegral, verdict);
}

// Called for mode 0 only, where readData has set materialId; in mode 1 it is -1 and there is no
// material to name.
void LiteracyClassSort::sendOrder() {
    const LessonData& lesson = LessonData::Instance();
    const ApiParams query = {{"lesson_id", lesson.getCurrentLessonId()},
                             {"course_id", lesson.courseData.courseId},
                             {"score_type", "game"},
                             {"material_id", std::to_string(materialId)},
                             {"game_type", std::to_string(kGameType)},
                             {"user_id", UserHelper::Instance().UID()},
                             {"choose_list", literacyChooseList(board_.pillars())}};
    // The order is sent and not waited for; a failure changes nothing here.
    APIRequest::Create()->SetTimeOut(kReportTimeout)->Send(APIRequest::kHttpMethodGET, kOrderPath, query);
}

// ---- Play and pause.

void LiteracyClassSort::onFrame() {
    // Only time between BranchPlay and a pause or the finish is counted, not time since loading.
    if (isPlaying) totalTime += Time::delta();
}

void LiteracyClassSort::BranchPlay() {
    if (finished || items.empty()) return;
    isPlaying = true;
    titleAudioIsPlay = true;
}

// The board and totalTime are kept, so the next BranchPlay goes on from the same order and the
// same clock.
void LiteracyClassSort::BranchPause() {
    isPlaying = false;
    AudioManager::Instance()->StopMp3();
    if (audioToggle) audioToggle->setIsOn(false);
}

} // namespace pellomar
