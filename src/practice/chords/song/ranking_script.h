// The rankings page of a song: the ranking, paged from the server as the child scrolls; a preview of the song's
// chords as diagrams; the song's name; buttons that hand the choice of practice mode to the page's owner; and a
// favourite button. The owner (a Lua panel) wires the handlers and asks for the first page.
#pragma once

#include "platform/base/event.h"
#include "platform/scene/behaviour.h"
#include "practice/chords/song/score_practice_data.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class Image;
class Sprite;
class UIWarpContent;
class APIRequest;
class PageView;

/// Paging of a ranking: how many rows the next page asks for.
int rankingPageCount(int limitNumber, int rowsHeld);
/// The song's favourite flag after a reply of "favor/click/": none when the request failed or the reply is not a
/// success; the reply's "collected" when it says, else the flag turned over.
std::optional<int> favouriteAfter(bool ok, const std::string& replyText, int collection);

class RankingScript final : public Behaviour {
public:
    static void describe(Type<RankingScript>& type);
    /// Handlers the owner sets; from Lua, a function assigned to the field.
    using EventHandler = Event<>;

    void Init();
    void GetRankingList(const std::string& score_id, bool isPageOne);
    void SetSongName(const std::string& name, const std::string& singerName);
    void AddMupaItem(int num);
    void SetPageCell();
    void pageChanged(int index);
    void LastAction();
    void NextAction();
    void PageTriggerAction(Node& go);
    void RankAction();
    void PreviewAction();
    void CollectAction();
    void GoBackAction();
    /// The mode buttons: each tells its owner which mode was chosen.
    void ExerciseModelAction() { onExerciseClick(); }
    void GameModelAction() { onGameClick(); }
    void MupaModelAction() { onMupaClick(); }
    void CollectBtnClick(const std::string& scoreId, const std::string& title, int out_score);
    /// Handles a favourite reply; false, with nothing changed, when it is not a success.
    bool onCollectReply(bool ok, const std::string& text);

    EventHandler onReturnClick, onExerciseClick, onGameClick, onMupaClick, onCollectClick;
    std::shared_ptr<Sprite> collectBtnH, collectBtnD;
    /// A player's picture while the row has none of its own.
    std::shared_ptr<Sprite> noAvatarSprite;
    Ref<Node> mupaItem, pageItem;
    Ref<PageView> pageView;

    bool loading() const { return isLoading; }
    bool pagingOver() const { return allOver; }
    /// Fills a row of the list with ranking row `num`.
    void InitRankItem(Node& item, int num);

protected:
    void onCreated() override;
    void onDisabled() override;

private:
    void OnRangkingResPonse(bool isSuccess, const std::string& responseText, bool isPageOne);
    void onListScrolled(glm::vec2 position);

    std::string scoreid, lastRank;
    int limitNumber = 0;
    bool isLoading = false, allOver = false;
    std::shared_ptr<APIRequest> req;
    Ref<UIWarpContent> rankingWarp;
    Ref<Node> rankingView, preview, tip, previewContent;
    Ref<Text> scoreText, songName, singer;
    Ref<Image> collectImage;
    std::vector<Ref<Node>> mupaList, pageList;
    int pageCount = 0;
    Ref<Node> lastBtn, nextBtn;
};

} // namespace pellomar
