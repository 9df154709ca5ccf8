/*
 * Runs a song's page: its ranking list, a paged preview of its chords, the mode buttons and the
 * favourite mark. GetRankingList asks for a page, OnRangkingResPonse appends the rows to
 * ScorePracticeData, and the reused list rows read them back by index in InitRankItem; reaching
 * the end of the list asks for the next page. The preview is built by calling AddMupaItem for each
 * chord and then SetPageCell, which lays out the collected cards and ends in pageChanged. A tap on
 * the favourite goes through CollectAction to the server, and onCollectReply applies the answer.
 */
#include "practice/chords/song/ranking_script.h"

#include "bridge/api/api_request.h"
#include "content/images/image_loader.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/state/application_data.h"
#include "core/state/service_settings.h"
#include "core/state/user_helper.h"
#include "platform/ui/kit_icons.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/chord_node_item.h"
#include "practice/chords/kit/chord_styles.h"
#include "ui/input/click_listener.h"
#include "ui/lists/snapping.h"
#include "ui/lists/warp_content.h"

#include <algorithm>

namespace pellomar {

namespace {
constexpr int kPageRows = 20, kMaxRows = 99;
constexpr const char* kLoadFailed = "排行榜加载失败";

/// A whole number, or the text of one; empty for anything else.
std::string wholeNumber(const JsonNode& value) {
    if (value.isNumber()) return std::to_string(value.asInt());
    const std::string text = value.isText() ? value.asString() : "";
    // The limit of nine digits keeps the text within what std::stoi can hold. Text such as "12a"
    // or "-3" gives an empty string, whereas a numeric -3 comes back as "-3".
    const bool digits = !text.empty() && text.size() <= 9 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? text : "";
}
Text* textAt(Node& root, const char* path) {
    Node* n = root.find(path);
    return n ? n->get<Text>() : nullptr;
}
const char* kMedals[] = {"medal_1", "medal_2", "medal_3"};
} // namespace

// Asks for no more rows than the list may still take. With a limit of 50 and 20 held, 30 are left
// and a full page of 20 is asked for; with 40 held the answer is 10. A limit below 1 means it is
// not known yet, as on a first page, and gives 20; more rows held than the limit gives 0.
int rankingPageCount(int limitNumber, int rowsHeld) {
    if (limitNumber >= 1 && limitNumber - rowsHeld <= kPageRows - 1) return std::max(0, limitNumber - rowsHeld);
    return kPageRows;
}

void RankingScript::describe(Type<RankingScript>& type) {
    type.field("collectBtnH", &RankingScript::collectBtnH)
        .field("collectBtnD", &RankingScript::collectBtnD)
        .field("noAvatarSprite", &RankingScript::noAvatarSprite)
        .field("mupaItem", &RankingScript::mupaItem)
        .event("onReturnClick", &RankingScript::onReturnClick)
        .event("onExerciseClick", &RankingScript::onExerciseClick)
        .event("onGameClick", &RankingScript::onGameClick)
        .event("onMupaClick", &RankingScript::onMupaClick)
        .event("onCollectClick", &RankingScript::onCollectClick)
        .method("Init", &RankingScript::Init)
        .method("GetRankingList", &RankingScript::GetRankingList)
        .method("SetSongName", &RankingScript::SetSongName)
        .method("AddMupaItem", &RankingScript::AddMupaItem)
        .method("SetPageCell", &RankingScript::SetPageCell)
        .method("pageChanged", &RankingScript::pageChanged)
        .method("LastAction", &RankingScript::LastAction)
        .method("NextAction", &RankingScript::NextAction)
        .field("pageItem", &RankingScript::pageItem)
        .field("pageView", &RankingScript::pageView)
        .method("RankAction", &RankingScript::RankAction)
        .method("PreviewAction", &RankingScript::PreviewAction)
        .method("CollectAction", &RankingScript::CollectAction)
        .method("ExerciseModelAction", &RankingScript::ExerciseModelAction)
        .method("GameModelAction", &RankingScript::GameModelAction)
        .method("MupaModelAction", &RankingScript::MupaModelAction)
        .method("GoBackAction", &RankingScript::GoBackAction);
}

void RankingScript::onCreated() {
    Node& root = node();
    rankingView.reset(root.find("Rank&Preview/RankingView"));
    preview.reset(root.find("Rank&Preview/Preview"));
    tip.reset(root.find("Rank&Preview/tip"));
    previewContent.reset(root.find("Rank&Preview/Preview/ScrollPanel/Viewport/PreviewContent"));
    lastBtn.reset(root.find("Rank&Preview/Preview/LastBtn"));
    nextBtn.reset(root.find("Rank&Preview/Preview/NextBtn"));
    scoreText.reset(textAt(root, "Rank&Preview/Panel/ScoreRawImage/ScoreText"));
    songName.reset(textAt(root, "Model/SongName"));
    singer.reset(textAt(root, "Model/SongName/Singer"));
    if (Node* c = root.find("Model/CollectBtn")) collectImage.reset(c->get<Image>());
    if (Node* list = root.find("Rank&Preview/RankingView/RankingScorll")) rankingWarp.reset(list->get<UIWarpContent>());
    if (rankingView) rankingView->setActive(true);
    if (preview) preview->setActive(false);
    const int instrument = ApplicationData::Instance().instrumentTypeInt();
    if (instrument == 2 || instrument == 4)
        if (Node* b = root.find("Model/Model/Grid/ExerciseModelBtn")) b->setActive(false);
    // Bound here and not in Init, so the way back works even before Init has been called.
    if (Node* back = root.find("returnBtn"))
        ClickListener::Get(*back).onClickAction = bind(this, &RankingScript::GoBackAction);
}

void RankingScript::onDisabled() {
    // isLoading is cleared here too because a cancelled request may bring no reply to do it, and
    // onListScrolled loads nothing while it is set.
    if (isLoading && req) req->Cancel();
    isLoading = false;
}

void RankingScript::Init() {
    Node& root = node();
    auto tap = [&root](const char* path, Callback<void()> action) {
        if (Node* n = root.find(path)) ClickListener::Get(*n).onClickAction = std::move(action);
    };
    tap("Rank&Preview/SegmentPanel/RankingBtn", bind(this, &RankingScript::RankAction));
    tap("Rank&Preview/SegmentPanel/PreviewBtn", bind(this, &RankingScript::PreviewAction));
    if (Node* b = root.find("Model/Model/Grid/ExerciseModelBtn")) b->setActive(false);
    // A mode opens its screen once however fast the button is tapped again.
    auto mode = [&root, this](const char* path, void (RankingScript::*action)()) {
        if (Node* n = root.find(path))
            ClickListener::Get(*n).onClick = bind(this, [this, action](Node&) { (this->*action)(); });
    };
    mode("Model/Model/Grid/ExerciseModelBtn", &RankingScript::ExerciseModelAction);
    mode("Model/Model/Grid/GameModelBtn", &RankingScript::GameModelAction);
    mode("Model/Model/Grid/MupaModelBtn", &RankingScript::MupaModelAction);
    tap("Model/CollectBtn", bind(this, &RankingScript::CollectAction));
}

void RankingScript::GoBackAction() {
    onReturnClick();
}

void RankingScript::SetSongName(const std::string& name, const std::string& singerName) {
    if (songName) songName->setText(name);
    if (singer) singer->setText(singerName);
}

void RankingScript::GetRankingList(const std::string& score_id, bool isPageOne) {
    scoreid = score_id;
    ScorePracticeData& data = ScorePracticeData::Instance();
    ApiParams params{{"score_id", score_id}};
    if (isPageOne) {
        // A first page has to clear this state before the row count is worked out: with
        // limitNumber back at 0 and the list empty, rankingPageCount asks for a full 20 rows.
        // Later pages send lastRank so the server can go on from there.
        data.rankingList.clear();
        lastRank.clear();
        limitNumber = 0;
        allOver = false;
    } else {
        params.push_back({"last_id", lastRank});
    }
    params.push_back({"count", std::to_string(rankingPageCount(limitNumber, static_cast<int>(data.rankingList.size())))});
    if (!UserHelper::Instance().isLogin()) {
        params.push_back({"uid", std::to_string(ServiceSettings::reviewAccountUid())});
        params.push_back({"token", ServiceSettings::guestToken()});
    }
    // Set before Send, so that a reply handled during the call would still end with the flag
    // cleared.
    isLoading = true;
    req = APIRequest::Create();
    req->Send(APIRequest::kHttpMethodGET, APIRequest::withQuery("score/get_rank", params), nullptr,
              bind(this, [this, isPageOne](APIRequest&, bool ok, const std::string& text) {
                  OnRangkingResPonse(ok, text, isPageOne);
              }));
}

void RankingScript::OnRangkingResPonse(bool isSuccess, const std::string& responseText, bool isPageOne) {
    // Cleared before anything can return early, so a failed page does not block the next request.
    isLoading = false;
    // A first page that cannot be had leaves the list empty: the line above it says why, after the toast has gone.
    auto failed = [this, isPageOne](bool toast) {
        if (toast) PanelManager::Instance().ShowToast(1, kLoadFailed, &node(), 0);
        if (isPageOne && scoreText) scoreText->setText(kLoadFailed);
    };
    // A request that went out and failed has had the API client's toast; one that never left has not.
    if (!isSuccess) return failed(responseText == "未连接网络");
    const JsonNode reply = JsonNode::parse(responseText);
    const std::string desc = reply["desc"].asString();
    // Success is judged by desc containing "ok" anywhere in it; nothing of a rejected reply is
    // stored, so lastRank still marks the last good page.
    if (desc.find("ok") == std::string::npos) {
        logError("数据错误......{}", desc);
        return failed(true);
    }
    const JsonNode& d = reply["data"];
    if (scoreText) {
        if (UserHelper::Instance().isLogin()) {
            const std::string place = wholeNumber(d["my_rank"]);
            const int rank = place.empty() ? 0 : std::stoi(place);
            // Only a number is a score: other text of the server's is not shown to the child.
            const std::string mine = wholeNumber(d["my_score"]);
            // With a score of 80 and rank 12 the line reads "我的得分:80 当前排名 第12名"; without a score
            // only the second part is shown, and a rank missing or not above 0 gives "当前无排名".
            scoreText->setText((mine.empty() ? std::string() : "我的得分:" + mine + " ") +
                               (rank > 0 ? "当前排名 第" + std::to_string(rank) + "名" : std::string("当前无排名")));
        } else {
            scoreText->setText("登陆后查看自己的排名");
        }
    }
    lastRank = d["last_id"].asString();
    limitNumber = d["limit_number"].asInt();
    ScorePracticeData& data = ScorePracticeData::Instance();
    const std::vector<RankingData> rows = ScorePracticeData::ParseRankingData(d);
    data.rankingList.insert(data.rankingList.end(), rows.begin(), rows.end());
    const int held = static_cast<int>(data.rankingList.size());
    // A page shorter than 20 is taken as the last. With a limit of 50 the pages bring 20, 20 and
    // 10, and the third ends the loading. A limitNumber of 0 also ends it at once, since held is
    // never below 0.
    if (static_cast<int>(rows.size()) < kPageRows || held >= limitNumber) allOver = true;
    if (!rankingWarp) return;
    if (isPageOne) {
        rankingWarp->ClearWarpItem();
        rankingWarp->onInitializeItem = bind(this, &RankingScript::InitRankItem);
        rankingWarp->onValueChange = bind(this, &RankingScript::onListScrolled);
        rankingWarp->Init(held);
        rankingWarp->refresh(true);
    } else {
        // At 20 rows a page this stops after the fifth, when 100 rows are held, even if the limit
        // is higher.
        if (held > kMaxRows) allOver = true;
        rankingWarp->setDataCount(held);
        rankingWarp->refreshCurrentItem();
    }
}

void RankingScript::onListScrolled(glm::vec2 position) {
    // The list is at its end when y has come down to 0. isLoading keeps one scroll from sending
    // the same page several times, and allOver stops the requests once the last page is in.
    if (position.y <= 0 && !isLoading && !allOver) GetRankingList(scoreid, false);
}

void RankingScript::InitRankItem(Node& item, int num) {
    const auto& rows = ScorePracticeData::Instance().rankingList;
    // The list may ask for a row that is gone, as GetRankingList empties the data before new rows
    // arrive; the check on num also keeps the kMedals index in range.
    if (num < 0 || num >= static_cast<int>(rows.size())) return;
    const RankingData& r = rows[static_cast<std::size_t>(num)];
    if (Text* rankNum = textAt(item, "rankingNum")) {
        // num counts from 0: rows 0 to 2 show a medal and hide the number, row 3 shows "4". Both
        // parts are set either way, since a reused row may come from the other group.
        rankNum->node().setActive(num > 2);
        rankNum->setText(std::to_string(num + 1));
    }
    if (Node* medal = item.find("RankImage")) {
        medal->setActive(num <= 2);
        if (num <= 2) showKitIcon(medal, kMedals[num]);
    }
    if (Text* name = textAt(item, "UserName")) name->setText(r.nickname);
    // Rows are reused as the list scrolls: a player without a picture of their own gets the plain one back.
    if (Node* face = item.find("Avatar/Avatar"))
        if (Image* avatar = face->get<Image>()) {
            if (noAvatarSprite) avatar->setSprite(noAvatarSprite);
            if (!r.avatar.empty()) ImageLoader::Instance().LoadImage(r.avatar, *avatar);
        }
    if (Text* level = textAt(item, "ScoreImage")) level->setText(r.plevel);
    if (Text* score = textAt(item, "ScoreImage/ScoreNumber")) score->setText(std::to_string(r.score));
}

void RankingScript::RankAction() {
    AudioManager::Instance()->PlayOpenSound();
    if (tip) tip->setActive(false);
    if (rankingView) rankingView->setActive(true);
    if (preview) preview->setActive(false);
}

void RankingScript::PreviewAction() {
    AudioManager::Instance()->PlayOpenSound();
    if (rankingView) rankingView->setActive(false);
    const auto& song = ScorePracticeData::Instance().practiceData;
    const bool chords = song && !song->chordInforArr.empty();
    if (tip) tip->setActive(!chords);
    if (preview) preview->setActive(chords);
}

void RankingScript::AddMupaItem(int num) {
    const auto& song = ScorePracticeData::Instance().practiceData;
    // An index outside the song's chords adds nothing. Cards are appended to mupaList in call
    // order, and that is their order on the pages.
    if (!song || !mupaItem || !previewContent || num < 0 || num >= static_cast<int>(song->chordInforArr.size())) return;
    Node& copy = clone(*mupaItem, previewContent.get(), false);
    copy.setActive(true);
    copy.transform().setLocalScale({1, 1, 1});
    if (ChordNodeItem* item = copy.get<ChordNodeItem>()) {
        item->configUI(bind(item, [](ChordNodeItem& w) { applyCardStyle(w, kPreviewCard); }));
        item->showOutLine(false);
        item->setChordData(song->chordInforArr[static_cast<std::size_t>(num)]);
    }
    mupaList.emplace_back(&copy);
}

void RankingScript::SetPageCell() {
    for (Ref<Node>& dot : pageList)
        if (dot) ::pellomar::destroy(*dot);
    pageList.clear();
    if (!pageView || !pageItem || !previewContent) return;
    RectTransform* view = RectTransform::of(pageView->node());
    RectTransform* content = RectTransform::of(*previewContent);
    if (!view || !content) return;
    // The chords stand 40 units apart, as many on a page as its width holds, centred on it; the content is as long
    // as its pages, so that each turn shows a whole page.
    const float w = view->size().x;
    const float cell = RectTransform::of(*mupaItem) ? RectTransform::of(*mupaItem)->size().x : 0;
    // The last chord on a page has no gap after it, so 40 is added to the width as well: a view of
    // 1000 and cells of 220 give 1040 / 260 = 4. Ten chords then need (10 + 3) / 4 = 3 pages. The
    // lower bounds keep one chord a page and one page, even with a narrow view or no chords.
    const int perPage = std::max(1, static_cast<int>((w + 40) / (cell + 40)));
    const int count = static_cast<int>(mupaList.size());
    const int pages = std::max(1, (count + perPage - 1) / perPage);
    const float pageStep = w + PageView::kPageGap;
    for (int i = 0; i < count; ++i) {
        RectTransform* rt = mupaList[static_cast<std::size_t>(i)] ? RectTransform::of(*mupaList[static_cast<std::size_t>(i)])
                                                                  : nullptr;
        if (!rt) continue;
        // The last page may hold fewer: of ten chords at four a page, the one at index 8 finds 2
        // on its page, taking 2 * 260 - 40 = 480 and leaving an inset of 260 in a view of 1000.
        const int onPage = std::min(perPage, count - (i / perPage) * perPage);
        const float inset = (w - (static_cast<float>(onPage) * (cell + 40) - 40)) / 2;
        rt->setAnchors({0, 0.5f}, {0, 0.5f});
        rt->setPivot({0, 0.5f});
        rt->setAnchoredPosition({static_cast<float>(i / perPage) * pageStep + inset +
                                     static_cast<float>(i % perPage) * (cell + 40),
                                 0});
    }
    content->setSizeDelta({static_cast<float>(pages) * w + static_cast<float>(pages - 1) * PageView::kPageGap,
                           content->sizeDelta().y});
    pageView->Init();
    Node* parent = pageItem->parent();
    for (int i = 0; i < pages; ++i) {
        Node& dot = clone(*pageItem, parent, false);
        dot.setName("page" + std::to_string(i));
        dot.setActive(true);
        if (PageCount* count = dot.get<PageCount>()) count->pageCount = i;
        ClickListener::Get(dot).onClick = bind(this, [this](Node& go) { PageTriggerAction(go); });
        if (i > 0)
            if (Node* mark = dot.find("dot"))
                if (Graphic* g = mark->get<Graphic>()) g->setColor({1, 1, 1, 1});
        pageList.emplace_back(&dot);
    }
    // Comes after the loop because pageChanged takes the number of pages from pageList.
    pageChanged(0);
}

void RankingScript::pageChanged(int index) {
    // pageCount holds the index of the page in view, not how many there are; that is
    // pageList.size(). With three pages, index 0 leaves only nextBtn on and index 2 only lastBtn;
    // a single page turns both off.
    pageCount = index;
    const int pages = static_cast<int>(pageList.size());
    auto enable = [](const Ref<Node>& button, bool on) {
        if (!button) return;
        if (Selectable* s = button->get<Selectable>()) s->setInteractable(on);
    };
    enable(nextBtn, index < pages - 1);
    enable(lastBtn, index > 0);
    for (int i = 0; i < pages; ++i)
        if (Node* mark = pageList[static_cast<std::size_t>(i)] ? pageList[static_cast<std::size_t>(i)]->find("dot") : nullptr)
            if (Graphic* g = mark->get<Graphic>())
                g->setColor(i == index ? Color{190 / 255.0f, 185 / 255.0f, 248 / 255.0f, 1} : Color{1, 1, 1, 1});
}

void RankingScript::LastAction() {
    // Goes one page back, not to the final page. pageCount is left alone here and changes when
    // pageChanged is called.
    if (pageView && pageCount > 0) pageView->pageTo(pageCount - 1);
}

void RankingScript::NextAction() {
    if (pageView && pageCount + 1 < static_cast<int>(pageList.size())) pageView->pageTo(pageCount + 1);
}

void RankingScript::PageTriggerAction(Node& go) {
    logInfo("OnClick");
    if (PageCount* count = go.get<PageCount>(); count && pageView) pageView->pageTo(count->pageCount);
}

void RankingScript::CollectAction() {
    AudioManager::Instance()->PlayOpenSound();
    if (!UserHelper::Instance().isLogin()) {
        PanelManager::Instance().ShowPanel("LoginPanel");
        return;
    }
    const auto& song = ScorePracticeData::Instance().practiceData;
    CollectBtnClick(scoreid, song ? song->title : std::string(), 0);
    // Raised straight after the request is sent, so a listener cannot take the favourite as
    // changed yet; onCollectReply does that.
    onCollectClick();
}

void RankingScript::CollectBtnClick(const std::string& scoreId, const std::string& title, int out_score) {
    const ApiParams params{{"instrument_type", std::to_string(ApplicationData::Instance().instrumentTypeInt())},
                           {"score_id", scoreId}, {"title", title}, {"out_score", std::to_string(out_score)}};
    // This request is not kept in req, so onDisabled does not cancel it.
    APIRequest::Create()->Send(APIRequest::kHttpMethodGET, APIRequest::withQuery("favor/click/", params), nullptr,
                               bind(this, [this](APIRequest&, bool ok, const std::string& text) { onCollectReply(ok, text); }));
}

// An empty result means leave the favourite alone, which covers a failed request, a reply that is
// not an object and a non-zero error.
std::optional<int> favouriteAfter(bool ok, const std::string& replyText, int collection) {
    if (!ok) return std::nullopt;
    const JsonNode reply = JsonNode::parse(replyText);
    // The favourite changes only on a success, and to what the reply says when it says so.
    if (!reply.isObject() || reply["error"].asInt() != 0) return std::nullopt;
    const JsonNode& state = reply["data"]["collected"];
    // The server's number wins: 0 gives 0, any other gives 1. Without one the mark is flipped: 1
    // becomes 0 and anything else 1.
    if (state.isNumber()) return state.asInt() != 0 ? 1 : 0;
    return collection == 1 ? 0 : 1;
}

// Returns true only when a new state was stored. The song is looked up again here because it may
// have gone while the request was under way.
bool RankingScript::onCollectReply(bool ok, const std::string& text) {
    auto& song = ScorePracticeData::Instance().practiceData;
    if (!song) return false;
    const std::optional<int> after = favouriteAfter(ok, text, song->collection);
    if (!after) return false;
    song->collection = *after;
    const bool on = song->collection == 1;
    PanelManager::Instance().ShowToast(1, on ? "收藏成功" : "取消收藏", node().parent(), 0);
    if (collectImage) collectImage->setSprite(on ? collectBtnH : collectBtnD);
    return true;
}

} // namespace pellomar
