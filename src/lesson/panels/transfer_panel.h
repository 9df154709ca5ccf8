// The panel between the practices of a lesson item. It opens a practice through the lesson player, waits for its
// success, sends the result to the server, learns whether another practice follows, then says so with "again" and
// "go on" buttons, a spoken tip or a count-down, and starts the next practice or hands the lesson back. It is also
// the loading screen of the lesson players.
//
//   panel->regsiterCallback(bind(this, &Player::onPracticeBack), bind(this, &Player::onPracticeFinish), {});
//   panel->showResouce(InstrumentType::ukulele, practice, item.isFinished);
#pragma once

#include "core/state/application_data.h"
#include "lesson/model/resource_objects.h"
#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;
class Sprite;
class JsonNode;
class APIRequest;
class AudioClip;
class BITBranchTimelineLayer;
class IStaveBranchPractice;

/// What a score practice offers the transfer panel so that its own result and reply reach it.
class ITransferStavePractice {
public:
    using ResultParams = Callback<std::vector<std::pair<std::string, std::string>>(
        std::string score, std::string level, std::string lessonId, std::string resId)>;
    using ScoreReply = Callback<void(const JsonNode& reply, bool isSuccess, std::string responseText)>;
    virtual ~ITransferStavePractice() = default;
    virtual void registerTransferCallbacks(ResultParams result, ScoreReply reply, Callback<void()> again,
                                           Callback<void()> next, Callback<void()> resultShown) = 0;
};

class TransferPanel : public Behaviour {
public:
    using PracticeCallback = Callback<void(ZIR::BITResourcePtr res)>;
    using UpdatePracticeId = Callback<void(int id, int index)>;
    using Params = std::vector<std::pair<std::string, std::string>>;
    /// How a practice view of a later layer tells of its success: the hook attaches `onSuccess` to the view.
    using SuccessHook = std::function<void(ZIR::IBITResourceObject& view, Callback<void()> onSuccess)>;

    static constexpr const char* kSendingText = "太棒了~你出色的完成了这个练习！下面让我们来挑战更高难度的练习吧！";
    static constexpr const char* kDefaultTip = "太棒了~你出色的完成了这个练习！下面让我们来继续吧！";
    static constexpr const char* kNextTip = "恭喜你你完成了这个练习！下面让我们来继续下面的练习吧！";
    static constexpr const char* kLastTip = "太棒了~你出色的完成了这个练习！继续进行下面的课程学习吧！";
    static constexpr const char* kLoadingText = "正在加载内容...";
    static constexpr const char* kFailedText = "成绩没有送出去，请检查网络后点“继续”再试一次。";
    static constexpr const char* kResultPath = "students/practice_score";

    static void describe(Type<TransferPanel>& type);
    /// Practice views of later layers say how they report success (tuners, the kalimba tuner, chords).
    static void registerSuccessHook(ZIR::ResourceType type, SuccessHook hook);

    // ---- Wiring.
    void regsiterCallback(Callback<void()> goBack, Callback<void()> onEnd, Callback<void()> onLoaded);
    void setUpdateRes(UpdatePracticeId callback) { onUpdateRes = std::move(callback); }
    void setPracticeStaveCallback(PracticeCallback callback) { onPracticeStave = std::move(callback); }
    void setPracticeBranchCallback(PracticeCallback callback) { onPracticeBranch = std::move(callback); }
    void setContentNode(Node* obj) { objectContentNode = Ref<Node>(obj); }
    void setBranchObj(BITBranchTimelineLayer* layer);
    void setStaveObj(IStaveBranchPractice* stave) { stavePractice = stave; }

    // ---- Use.
    void showResouce(InstrumentType type, ZIR::BITResourcePtr res, bool bFinish);
    void showLoadingOnly(InstrumentType type, const std::string& tips = {}, int delay = 0,
                         Callback<void()> onLoaded = {});
    void show(InstrumentType type, const std::string& desc, const std::string& left, const std::string& right,
              bool showLoading);
    void Hidden();
    void setupPractice(ZIR::BITResourcePtr bitResource);
    void onPracticeEnd();
    void showTransfer(int type, const std::string& content, const std::string& voice, bool showButton);
    void playTipsVoice(const std::string& tipVoice);
    void pushResultToServer(Params paramsDict, const std::string& resId = {});
    void onLoaded() {}
    /// The server's reply to a practice result.
    void onPushResultCallback(APIRequest& apiRequest, bool isSuccess, const std::string& responseText);

    // ---- Practice results.
    void voidPracticeBack();
    void stringPracticeBack(std::string json);
    Params stavePracticeBack(std::string score, std::string level, std::string lessonId, std::string resId);
    void onStavePracticeScoreCallback(const JsonNode& jsonNode, bool isSuccess, std::string responseText);
    void gameResultCallback(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                            std::string liveResultData, int contentType, int integral) {}
    void onStaveRightClick();
    void onStaveResultPanelShow();

    // ---- Buttons.
    void onLeftClick();
    void onRightClick();
    void onCloseClick();
    void onBackClick();

    Ref<Node> closeObj, backListObj, leftObj, rightObj;
    Ref<Text> leftText, rightText, descText;
    Ref<Image> bgImg;
    std::shared_ptr<Sprite> spU, spG;
    Ref<BITBranchTimelineLayer> branchLayer;
    IStaveBranchPractice* stavePractice = nullptr;
    Ref<Node> objectContentNode;
    Color btnColorU{132 / 255.0f, 144 / 255.0f, 250 / 255.0f, 1};
    Color btnColorG{59 / 255.0f, 43 / 255.0f, 112 / 255.0f, 64 / 255.0f};
    Callback<void()> goBackButtonCallback, onAllPracticeFinish, onLoadingFinish;
    PracticeCallback onPracticeStave, onPracticeBranch;
    UpdatePracticeId onUpdateRes;
    bool hasNext = true;
    bool isRepeat = false;
    bool isFinish = false;
    ZIR::BITResourcePtr curBITRes, nexBITRes;
    int transferType = 0;
    int countDown = 3;
    std::string transferTips;
    std::string transferVoice;
    /// The last result could not be sent; "go on" sends it again.
    bool postFailed = false;

protected:
    void onFirstFrame() override;

private:
    void skin(InstrumentType type);
    void buttons(bool shown);
    void say(const Ref<Text>& text, const std::string& words);
    Params resultParams(const std::string* answer) const;
    /// The reply's next practice, tips and transfer kind; false when the reply is no success.
    bool readReply(const JsonNode& reply);
    void onVoiceStarted(AudioClip* clip);
    void onVoiceFailed();
    void clearVoiceListeners();
    Routine nextButtonCoroutine(int countTime);
    Routine startNextAfter(float dur);
    Routine delayHidden(float delay);

    Routine delayedHide_;
    Params lastParams_;
    std::shared_ptr<APIRequest> request_;
    static std::map<ZIR::ResourceType, SuccessHook>& hooks();
};

} // namespace pellomar
