// The multiple-choice game in its new look (type 63): single-answer questions with text, picture or sound options.
// Every question is asked once a pass; those answered wrongly are asked again in a review pass, until more than 60 %
// of all questions count as right. Then the result goes to the host.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/rules/tried_run.h"
#include "platform/audio/audio_clip.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Sprite;
class ChoiceGameLayer;

class ChoiceGameMain : public LittleGameBase {
public:
    /// One option.
    struct ChoiceItem {
        ChoiceItem(int index, std::string innderText, std::string url, std::string audioUrl)
            : index(index), url(std::move(url)), audioUrl(std::move(audioUrl)), innderText(std::move(innderText)) {}
        int index = 0;
        std::string url;
        std::string audioUrl;
        std::string innderText;
    };

    /// One question with its media; owns what it loaded.
    class ChoiceQuestion {
    public:
        ChoiceQuestion(int index, const JsonNode& node);
        ~ChoiceQuestion();
        ChoiceQuestion(const ChoiceQuestion&) = delete;

        /// Loads what is missing of the pictures, then the sounds, one after another, then calls `onLoadCall`; a
        /// second call while loading is dropped. The load runs on `runner`.
        void LoadResource(Behaviour& runner, Callback<void()> onLoadCall);
        void Clear();
        static std::string UrlToLessonPath(const std::string& url);
        static std::string DealPath(const std::string& path);
        /// Whether the data makes a question the child can answer: options, and an answer that names one.
        bool usable() const;

        int index = 0;
        int id = 0;
        int rightIndex = -1;
        std::string typeStr;
        std::string titleText;
        std::string titleImgUrl, titleAudioUrl, tipAudioUrl;
        bool hasTitleImage = false, hasTitleAudio = false, hasTipAudio = false;
        bool isImageItem = false, isAudioItem = false;
        std::vector<ChoiceItem> choiceItems;
        bool isRight = false;
        std::vector<std::string> spList, acList;
        std::map<std::string, std::shared_ptr<Sprite>> spDic;
        std::map<std::string, std::shared_ptr<AudioClip>> acDic;
        bool isLoading = false;
        bool isLoadLittleGameAssetsTools = false;

        Sprite* sprite(const std::string& path) const;
        AudioClip* clip(const std::string& path) const;

    private:
        Routine LoadResourceCorou1(Callback<void()> onLoadCall);
        Routine LoadResourceCorou2(std::string path, bool isAudio);
        Ref<Behaviour> runner_;
        Routine loadCorou;
        std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    };

    static void describe(Type<ChoiceGameMain>& type);

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void Clear();
    void SetQueData(int index);
    void OnSelect(int index);
    void OnSeletOver(int index);
    void CheckAnwer();
    std::string ResultData() const;
    /// Ends the game and reports its one result.
    void gameOver(GameResult result);

    std::vector<std::unique_ptr<ChoiceQuestion>> choiceQuestionList;
    std::vector<int> errorIndexList;
    std::vector<ChoiceQuestion*> errorChoiceQuestionList;
    /// The questions right in the first pass and the wrong answers over every pass.
    TriedRun tries;
    ChoiceQuestion* currentQuestion = nullptr;
    int currentIndex = 0;
    bool isReview = false;
    float totalTime = 0;
    bool isPlaying = false;
    /// The result went to the host; nothing of this run is answered or reported again.
    bool isOver = false;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDisabled() override;

private:
    Ref<ChoiceGameLayer> _gameLayer;
};

} // namespace pellomar
