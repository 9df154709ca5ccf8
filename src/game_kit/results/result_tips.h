// What a result screen shows of a play-result reply before its panel opens.
//
//   Tipsmanager::Instance().HideTips();
//   showPlayResultReply(readPlayResultReply(ok, text));
//   showResultPanle();
#pragma once

#include "game_kit/results/result_posts.h"

namespace pellomar {

class Node;

/// A refused or failed post shows its error tip over `tipsOn` (the screen's top when null); a ranked one puts its rank
/// in the shared result record, for the panel to show.
void showPlayResultReply(const PlayResultReply& reply, Node* tipsOn = nullptr);

} // namespace pellomar
