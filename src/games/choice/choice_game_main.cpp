/*
 * Builds questions from the game's JSON, shows them one at a time, and repeats the missed ones
 * until the rules accept the outcome. InitData keeps the usable questions and hands the first to
 * the view; the view reports each finished question to OnSeletOver, which counts the answer and
 * either moves on or calls CheckAnwer. CheckAnwer ends the game through gameOver or starts a
 * review pass. Both kinds of pass share currentIndex and errorIndexList, with isReview telling
 * which list currentIndex counts through. Questions are owned by choiceQuestionList; the other
 * question pointers here only borrow from it.
 */
#include "games/choice/choice_game_main.h"

#include "game_kit/media/material_media.h"
#include "game_kit/media/web_audio.h"
#include "game_kit/media/web_picture.h"
#include "games/choice/choice_game_layer.h"
#include "games/choice/choice_rules.h"
#include "platform/data/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

#include <charconv>

namespace pellomar {

namespace {
constexpr const char* kTag = "ChoiceGameMain";
constexpr int kGameType = 63;
} // namespace

// ---- A question

ChoiceGameMain::ChoiceQuestion::ChoiceQuestion(int index_, const JsonNode& node) : index(index_) {
    id = node["game_id"].asInt();
    const JsonNode& material = node["material_data"][0];
    const std::string answer = material["answer"].asString();
    int parsed = -1;
    auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), parsed);
    // The whole string must be a number: "2" gives 2, while "", "2a" or " 2" gives -1, which
    // usable() then rejects.
    rightIndex = error == std::errc() && end == answer.data() + answer.size() ? parsed : -1;
    typeStr = material["testPoint"].asString();
    titleText = material["topic_request"].asString();

    const std::string main = material["topic_main"].asString();
    if (!main.empty()) {
        if (ChoiceRules::isSound(main)) {
            titleAudioUrl = UrlToLessonPath(main);
            hasTitleAudio = true;
        } else {
            titleImgUrl = UrlToLessonPath(main);
            hasTitleImage = true;
        }
    }
    // Read after topic_main so that a voice here replaces a sound found there. With a picture in
    // topic_main the question ends up with both a picture and a sound.
    const std::string mainVoice = material["topic_main_voice"].asString();
    if (!mainVoice.empty() && ChoiceRules::isSound(mainVoice)) {
        titleAudioUrl = UrlToLessonPath(mainVoice);
        hasTitleAudio = true;
    }
    const std::string tip = material["topic_voice"].asString();
    if (!tip.empty()) {
        tipAudioUrl = UrlToLessonPath(tip);
        hasTipAudio = true;
    }
    // Every option yields one item in data order, so an item's index matches the numbering
    // rightIndex uses, whatever order the view shows. The two flags are set as soon as one option
    // is of that kind.
    const JsonNode& options = material["options"];
    for (std::size_t k = 0; k < options.size(); ++k) {
        const std::string option = options[k].asString();
        const int i = static_cast<int>(k);
        switch (ChoiceRules::kindOf(option)) {
        case ChoiceRules::OptionKind::Sound:
            choiceItems.emplace_back(i, "", "", UrlToLessonPath(option));
            isAudioItem = true;
            break;
        case ChoiceRules::OptionKind::Picture:
            choiceItems.emplace_back(i, "", UrlToLessonPath(option), "");
            isImageItem = true;
            break;
        case ChoiceRules::OptionKind::Text: choiceItems.emplace_back(i, option, "", ""); break;
        }
    }
    // The lists may hold the same path twice, for instance when two options share a picture; the
    // loader skips paths it already has.
    if (!tipAudioUrl.empty()) acList.push_back(tipAudioUrl);
    for (const ChoiceItem& item : choiceItems) {
        if (!item.url.empty()) spList.push_back(item.url);
        if (!item.audioUrl.empty()) acList.push_back(item.audioUrl);
    }
    if (!titleAudioUrl.empty()) acList.push_back(titleAudioUrl);
    if (!titleImgUrl.empty()) spList.push_back(titleImgUrl);
}

// Loading routines hold their own copy of the alive_ pointer, so one that wakes after this can see
// the question is gone and return without touching its members.
ChoiceGameMain::ChoiceQuestion::~ChoiceQuestion() {
    *alive_ = false;
    Clear();
}

// With four options the answer must be 0 to 3. The -1 of an unreadable answer fails here too.
bool ChoiceGameMain::ChoiceQuestion::usable() const {
    return !choiceItems.empty() && rightIndex >= 0 && rightIndex < static_cast<int>(choiceItems.size());
}

std::string ChoiceGameMain::ChoiceQuestion::UrlToLessonPath(const std::string& url) {
    // A game opened before its files were fetched shows the addresses themselves.
    return LittleGameBase::mediaSource(url);
}

std::string ChoiceGameMain::ChoiceQuestion::DealPath(const std::string& path) {
    if (path.rfind("file:///", 0) == 0 || WebAudio::isRemote(path)) return path;
    return "file:///" + (path.rfind('/', 0) == 0 ? path.substr(1) : path);
}

// Null when the picture was not loaded or could not be had. The pointer is borrowed from spDic, so
// look it up again after Clear().
Sprite* ChoiceGameMain::ChoiceQuestion::sprite(const std::string& path) const {
    auto it = spDic.find(path);
    return it == spDic.end() ? nullptr : it->second.get();
}

AudioClip* ChoiceGameMain::ChoiceQuestion::clip(const std::string& path) const {
    auto it = acDic.find(path);
    return it == acDic.end() ? nullptr : it->second.get();
}

// While a load is running a further call returns at once and its callback is never run. The runner
// is remembered so that Clear() can stop the routine on the same behaviour that started it.
void ChoiceGameMain::ChoiceQuestion::LoadResource(Behaviour& runner, Callback<void()> onLoadCall) {
    if (isLoading) return;
    runner_.reset(&runner);
    loadCorou = runner.startRoutine(LoadResourceCorou1(std::move(onLoadCall)));
}

Routine ChoiceGameMain::ChoiceQuestion::LoadResourceCorou1(Callback<void()> onLoadCall) {
    auto alive = alive_;
    isLoading = true;
    for (std::size_t i = 0; i < spList.size(); ++i) {
        // Only successful loads are in the dictionary, so a path that failed before is fetched
        // again.
        if (spDic.count(spList[i])) continue;
        co_await LoadResourceCorou2(spList[i], false);
        // The question may have been destroyed during the wait; no member may be read before this
        // check, which uses the local copy.
        if (!*alive) co_return;
    }
    for (std::size_t i = 0; i < acList.size(); ++i) {
        if (acDic.count(acList[i])) continue;
        co_await LoadResourceCorou2(acList[i], true);
        if (!*alive) co_return;
    }
    isLoadLittleGameAssetsTools = true;
    isLoading = false;
    if (onLoadCall) onLoadCall();
}

Routine ChoiceGameMain::ChoiceQuestion::LoadResourceCorou2(std::string path, bool isAudio) {
    auto alive = alive_;
    Log::i(kTag, "LoadResource   :" + path, false);
    // The flag and both results are shared with the callback, which may answer after this routine
    // has been stopped and its locals are gone.
    auto done = std::make_shared<bool>(false);
    auto picture = std::make_shared<std::shared_ptr<Sprite>>();
    auto sound = std::make_shared<std::shared_ptr<AudioClip>>();
    // Each fetch answers once, also when the file cannot be had, so the question always goes on.
    if (isAudio)
        MaterialMedia::sound(path, detached([done, sound](std::shared_ptr<AudioClip> clip) {
                                 *sound = std::move(clip);
                                 *done = true;
                             }));
    else
        MaterialMedia::picture(path, detached([done, picture](std::shared_ptr<Sprite> sprite) {
                                   *picture = std::move(sprite);
                                   *done = true;
                               }));
    co_await wait::until([done] { return *done; });
    if (!*alive) co_return;
    // A failed fetch leaves a null result and stores nothing, so sprite() or clip() returns null
    // for that path.
    if (isAudio && *sound) acDic[path] = *sound;
    else if (!isAudio && *picture) spDic[path] = *picture;
}

void ChoiceGameMain::ChoiceQuestion::Clear() {
    if (isLoading && runner_) runner_->stopRoutine(loadCorou);
    isLoading = false;
    spDic.clear();
    acDic.clear();
}

// ---- The game

void ChoiceGameMain::describe(Type<ChoiceGameMain>& type) {
    type.method("OnSelect", &ChoiceGameMain::OnSelect).method("OnSeletOver", &ChoiceGameMain::OnSeletOver);
}

void ChoiceGameMain::onCreated() {
    LittleGameBase::onCreated();
    if (Node* view = node().find("ChoiceGameLayer")) _gameLayer.reset(view->get<ChoiceGameLayer>());
    // Without a view the game only logs the error; each later use of _gameLayer checks for null.
    if (_gameLayer)
        _gameLayer->AddGameEvent(bind(this, &ChoiceGameMain::OnSelect), bind(this, &ChoiceGameMain::OnSeletOver));
    else logError("没有找到ChoiceGameLayer..............");
}

void ChoiceGameMain::onFrame() {
    // Time spent paused or before play begins is left out of the total that ResultData reports.
    if (isPlaying) totalTime += Time::delta();
}

void ChoiceGameMain::onDisabled() { Clear(); }

void ChoiceGameMain::InitData(const JsonNode& data) {
    // Nothing of an earlier run stays on show.
    if (_gameLayer) _gameLayer->Clear(true);
    for (auto& question : choiceQuestionList) question->Clear();
    // errorChoiceQuestionList and currentQuestion point into this list without owning anything, so
    // they must be reset together with it.
    choiceQuestionList.clear();
    errorIndexList.clear();
    errorChoiceQuestionList.clear();
    tries = {};
    currentQuestion = nullptr;
    isOver = false;
    isPlaying = false;
    const JsonNode& list = data["game_data"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index is the place among the kept questions, not in the data: if entry 1 of 0, 1, 2
        // is skipped, entry 2 gets index 1. errorIndexList and SetQueData rely on this.
        auto question = std::make_unique<ChoiceQuestion>(static_cast<int>(choiceQuestionList.size()), list[i]);
        // A question without options, or whose answer names none of them, could never be answered right.
        if (!question->usable()) {
            logError("题目数据不可用，跳过......第" + std::to_string(i) + "题");
            continue;
        }
        choiceQuestionList.push_back(std::move(question));
    }
    currentIndex = 0;
    isReview = false;
    totalTime = 0;
    if (choiceQuestionList.empty()) {
        logError("没有可用的题目..............");
        return;
    }
    SetQueData(0);
}

void ChoiceGameMain::BranchPlay() {
    if (isOver) return;
    isPlaying = true;
    if (_gameLayer) _gameLayer->Play();
}

void ChoiceGameMain::BranchPause() {
    isPlaying = false;
    if (_gameLayer) _gameLayer->Paurse();
}

void ChoiceGameMain::BranchBack() {
    isPlaying = false;
    Clear();
}

void ChoiceGameMain::Clear() {
    if (_gameLayer) _gameLayer->Clear(true);
    for (auto& question : choiceQuestionList) question->Clear();
}

// The index always refers to choiceQuestionList, in a review pass as well.
void ChoiceGameMain::SetQueData(int index) {
    if (index < 0 || index >= static_cast<int>(choiceQuestionList.size())) return;
    currentQuestion = choiceQuestionList[static_cast<std::size_t>(index)].get();
    if (_gameLayer) _gameLayer->SetData(*currentQuestion);
}

void ChoiceGameMain::OnSelect(int) {}

// Takes the option's index in the data. A right answer in review also sets isRight, but only the
// first pass adds to firstTry, while wrong answers count in every pass.
void ChoiceGameMain::OnSeletOver(int index) {
    if (isOver || !currentQuestion) return;
    if (index == currentQuestion->rightIndex) {
        currentQuestion->isRight = true;
        if (!isReview) ++tries.firstTry;
    } else {
        errorIndexList.push_back(currentQuestion->index);
        ++tries.wrong;
    }
    const int count = static_cast<int>(isReview ? errorChoiceQuestionList.size() : choiceQuestionList.size());
    if (currentIndex >= count - 1) {
        CheckAnwer();
        return;
    }
    ++currentIndex;
    // In review currentIndex is a place in the review list and must be translated: with questions
    // 1 and 3 missed, place 1 shows question 3.
    SetQueData(isReview ? errorChoiceQuestionList[static_cast<std::size_t>(currentIndex)]->index : currentIndex);
}

void ChoiceGameMain::CheckAnwer() {
    const int n = static_cast<int>(choiceQuestionList.size());
    // Counts the misses of the pass just finished, yet it is weighed against all n questions even
    // after a short review.
    const int e = static_cast<int>(errorIndexList.size());
    if (ChoiceRules::passed(n, e)) {
        Log::E(kTag, "----------CheckAnwer完犊子", false);
        isPlaying = false;
        tries.items = n;
        // A question of a few options is often guessed right: the pass asks for more than guessing gets.
        std::vector<int> options;
        for (const auto& q : choiceQuestionList)
            if (q) options.push_back(static_cast<int>(q->choiceItems.size()));
        const ChoiceRules::PassEnd end = ChoiceRules::passEnd(tries, guessShareOf(options));
        // A passed game shows the three points it earned after a second; one passed only through its review
        // passes earned none.
        GameResult result(ResultChannel::Numbers);
        result.info.status = end.status;
        result.info.jsonData = ResultData();
        result.info.showIntegralTime = end.status == 0 ? 1 : -1;
        result.info.integral = end.status == 0 ? 3 : 0;
        result.verdict = end.verdict;
        gameOver(std::move(result));
        return;
    }
    // The review list is rebuilt before errorIndexList is emptied, as it is made from it. Each
    // review holds only what the last pass missed: after missing 1 and 3, then 3 again, the next
    // one asks only 3.
    errorChoiceQuestionList.clear();
    for (int position : errorIndexList)
        if (position >= 0 && position < n)
            errorChoiceQuestionList.push_back(choiceQuestionList[static_cast<std::size_t>(position)].get());
    errorIndexList.clear();
    currentIndex = 0;
    isReview = true;
    if (!errorChoiceQuestionList.empty()) SetQueData(errorChoiceQuestionList.front()->index);
}

// Gives one flag per question in list order. It must run before errorIndexList is cleared, since
// the remaining misses go into the result.
std::string ChoiceGameMain::ResultData() const {
    std::vector<bool> right;
    for (const auto& question : choiceQuestionList) right.push_back(question->isRight);
    const ResultDataClass result =
        ChoiceRules::result(totalTime, kGameType, right, static_cast<int>(errorIndexList.size()));
    return result.toJson();
}

void ChoiceGameMain::gameOver(GameResult result) {
    if (isOver) return;
    // Set before reporting so that a second call, or a late answer from the view, does nothing
    // until InitData resets it.
    isOver = true;
    if (_gameLayer) _gameLayer->Finished();
    // The level and mode a game over is given are not the host's business here.
    result.info.level = 0;
    result.info.mode = 0;
    report(std::move(result));
}

} // namespace pellomar
