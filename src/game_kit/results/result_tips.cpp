#include "game_kit/results/result_tips.h"

#include "content/records/result_data.h"
#include "core/lua/panel_manager.h"

namespace pellomar {

void showPlayResultReply(const PlayResultReply& reply, Node* tipsOn) {
    if (reply.tip) Tipsmanager::Instance().ShowTips(TipType::none, tipsOn, *reply.tip);
    else if (reply.rank) ResultData::Instance().rankInt = *reply.rank;
}

} // namespace pellomar
