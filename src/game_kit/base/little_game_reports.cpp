// What a game reports by itself: homework submissions, their statistics, the upload progress view and the points
// animation on a result view.
#include "bridge/api/api_request.h"
#include "content/lessons/lesson_data.h"
#include "core/lua/panel_manager.h"
#include "core/state/user_helper.h"
#include "game_kit/base/little_game_base.h"
#include "platform/anim/tween.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pellomar {

namespace {
constexpr const char* kJobSubmit = "students/job_submit";
constexpr const char* kUpLog = "app/app_up_log";
// The one status for which StatisticsJobSubmit also sends `message`; any other status goes out
// with the ids alone.
constexpr int kAfterJobReply = 4;
constexpr const char* kJobTaken = "作业已提交";
constexpr const char* kJobRefused = "作业没有提交成功，请再试一次";
} // namespace

// Tells the child that there is nothing to play and, outside a class, moves on through
// nextCallBack after kUnplayableSeconds. In class only the toast appears, and no timer is started.
void LittleGameBase::leaveUnplayable() {
    logError("数据异常......没有可玩的题目");
    PanelManager::Instance().ShowToast(1, kUnplayableText, node().parent());
    keepUnplayable();
    if (littleGameMode == LittleGameMode::In_Class) return;
    // The ticket is copied after keepUnplayable has raised it, so a later raise makes this wait
    // lapse. If the ticket goes from 4 to 5 here and a second call makes it 6, the first timer
    // finds 5 against 6 and does nothing; only the second one moves on.
    after(kUnplayableSeconds, bind(this, [this, asked = leaveTicket_] {
        if (asked == leaveTicket_ && nextCallBack) nextCallBack();
    }));
}

// Raising the ticket cancels a pending leave, because the waiting callback acts only while its
// copy still matches.
void LittleGameBase::keepUnplayable() { ++leaveTicket_; }

// Posts the uploaded video as homework. When the reply comes, the order is message, toast,
// statistics and last `done`, so `done` may already rely on `message`.
void LittleGameBase::OnSubmitJobCallBack(const std::string& video_url, Callback<void(bool)> done) {
    ApiParams form{{"video_url", video_url},
                   {"material_id", std::to_string(material_id)},
                   {"lesson_id", LessonData::Instance().getCurrentLessonId()}};
    APIRequest::Create()->Send(APIRequest::kHttpMethodPOST, kJobSubmit, form,
                               bind(this, [this, done](APIRequest&, bool ok, const std::string& text) {
                                   JsonNode reply = JsonNode::parse(text);
                                   // A reply without an "error" field counts as refused even when
                                   // the request itself went through; only a present error of 0 is
                                   // a success.
                                   const bool taken = ok && reply["error"].exists() && reply["error"].asInt() == 0;
                                   message = taken ? reply["msg"].asString() : reply["message"].asString();
                                   // A reply that says nothing still tells the child whether the homework went in.
                                   if (!taken && message.empty()) message = reply["msg"].asString();
                                   if (message.empty()) message = taken ? kJobTaken : kJobRefused;
                                   PanelManager::Instance().ShowToast(1, message);
                                   // Has to come after `message` is settled, since this status
                                   // sends it as "logs". It is sent for a refused homework as well
                                   // as for an accepted one.
                                   StatisticsJobSubmit(kAfterJobReply);
                                   if (done) done(taken);
                               }));
}

void LittleGameBase::StatisticsJobSubmit(int status) {
    ApiParams form{{"uid", std::to_string(UserHelper::Instance().uid())},
                   {"score_id", std::to_string(material_id)},
                   {"status", std::to_string(status)}};
    if (status == kAfterJobReply) form.emplace_back("logs", message);
    APIRequest::Create(APIRequest::kLogApiBaseUrl)->Send(APIRequest::kHttpMethodPOST, kUpLog, form);
}

// Builds the progress view under `parent` and keeps references to its text and slider. The view is
// left inactive, so whoever starts an upload has to switch it on.
void LittleGameBase::UploadingProgress(Node& parent, std::string_view uploadingProgressTemplate) {
    Node& view = TemplateLibrary::global().instantiate(uploadingProgressTemplate, &parent);
    uploadingObj = Ref<Node>(&view);
    view.setActive(false);
    view.setParent(&parent, false);
    view.transform().setLocalPosition({0, 0, 0});
    view.transform().setLocalEulerAngles({0, 0, 0});
    view.transform().setLocalScale({1, 1, 1});
    view.setAsLastSibling();
    if (Node* text = view.find("ProgressText")) uploadingText = Ref<Text>(text->get<Text>());
    if (Node* slider = view.find("Slider")) progressSlider = Ref<Slider>(slider->get<Slider>());
}

// `integralTotal` already includes `earned`. With a total of 120 and 20 earned, the counter is
// first set back to 100 and flyIntegral counts it up to 120; without the animation it shows 120 at
// once. A view lacking either the counter or the badge is left untouched.
void LittleGameBase::ShowIntegralAnimation(Node* curResultObj, bool isHasIntegral, int integralTotal, int earned) {
    if (!curResultObj) return;
    Node* counter = curResultObj->find("Integral");
    Node* badge = curResultObj->find("BG");
    if (!counter || !badge) return;
    if (Node* badgeText = badge->find("Text"); badgeText && badgeText->get<Text>())
        badgeText->get<Text>()->setText(std::to_string(earned));
    Text* counterText = counter->find("Text") ? counter->find("Text")->get<Text>() : nullptr;
    if (counterText) counterText->setText(std::to_string(integralTotal));
    if (isHasIntegral) {
        badge->setActive(true);
        if (counterText) counterText->setText(std::to_string(integralTotal - earned));
        // The routine outlives this call by more than two seconds, so it gets references it can
        // test instead of plain pointers.
        startRoutine(flyIntegral(Ref<Node>(badge), Ref<Node>(counter), Ref<Text>(counterText), integralTotal, earned),
                     "move");
    } else {
        badge->setActive(false);
    }
    // A total of zero keeps the counter hidden in both cases.
    counter->setActive(integralTotal > 0);
}

Routine LittleGameBase::flyIntegral(Ref<Node> badge, Ref<Node> counter, Ref<Text> counterText, int integralTotal,
                                    int earned) {
    co_await wait::realSeconds(1.0f);
    // Looked up only after the wait, because the result view may have been closed during that
    // second.
    auto* badgeRect = badge ? badge->get<RectTransform>() : nullptr;
    auto* counterRect = counter ? counter->get<RectTransform>() : nullptr;
    if (badgeRect && counterRect) {
        // The target is measured inwards from the middle of the width and from the full height. On
        // a 1280 by 720 screen, a counter anchored at (-100, -50) gives (540, 670).
        const glm::vec2 at = counterRect->anchoredPosition();
        const glm::vec2 to{static_cast<float>(Screen::width() / 2) - std::abs(at.x),
                           static_cast<float>(Screen::height()) - std::abs(at.y)};
        tween::anchorPos(*badgeRect, to, 1.0f);
        // Lasts as long as the tween, so the badge disappears on arrival.
        co_await wait::realSeconds(1.0f);
    }
    if (badge) badge->setActive(false);
    const float countSeconds = 0.3f;
    const int start = integralTotal - earned;
    // Time advances by a sixtieth per frame, not by the clock: about 18 frames, which take longer
    // at a lower frame rate. Halfway from 100 to 120 the text reads about 110.
    for (float t = 0; t < countSeconds && counterText; t += 1.0f / 60) {
        counterText->setText(
            std::to_string(static_cast<int>(std::floor(start + (integralTotal - start) * t / countSeconds))));
        co_await wait::frame();
    }
    // The loop stops before the fraction reaches one, so the exact total is written here.
    if (counterText) counterText->setText(std::to_string(integralTotal));
}

} // namespace pellomar
