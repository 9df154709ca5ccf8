#include "game_kit/results/result_tips.h"

#include "content/records/result_data.h"
#include "core/lua/panel_manager.h"

namespace pellomar {

void sendScorePost(APIRequest& request, int method, const std::string& path, const ApiParams& fields, Node& tipOn,
                   APIRequest::APIResponseCallback done) {
    Tipsmanager::Instance().ShowTips(TipType::wait, &tipOn, kScorePostTip);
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
