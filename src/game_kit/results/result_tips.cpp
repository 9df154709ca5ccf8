#include "game_kit/results/result_tips.h"

#include "content/records/result_data.h"
#include "core/lua/panel_manager.h"

namespace pellomar {

namespace {
/// The toast kind of a waiting tip.
constexpr int kWaitingToast = 2;
/// A post that fails to connect is sent again twice.
constexpr int kPostTries = 3;
} // namespace

void sendScorePost(APIRequest& request, int method, const std::string& path, const ApiParams& fields, Node& tipOn,
                   APIRequest::APIResponseCallback done) {
    // A waiting toast, standing as long as the post's tries may take; the reply takes it away sooner.
    PanelManager::Instance().ShowToast(kWaitingToast, kScorePostTip, &tipOn,
                                       static_cast<float>(kPostTries * request.requestTimeOut));
    request.Send(method, path, fields,
                 detached([done = std::move(done)](APIRequest& r, bool ok, const std::string& text) {
                     if (!done) return;
                     Tipsmanager::Instance().HideTips();
                     done(r, ok, text);
                 }));
}

void showPlayResultReply(const PlayResultReply& reply, Node* tipsOn) {
    if (reply.tip) Tipsmanager::Instance().ShowTips(TipType::none, tipsOn, *reply.tip);
    else if (reply.rank) ResultData::Instance().rankInt = *reply.rank;
}

} // namespace pellomar
