// What a result screen shows while its take is on the way to the server, and of the reply before its panel opens.
//
//   sendScorePost(*request, APIRequest::kHttpMethodPOST, kPlayResultPath, form, node(),
//                 bind(this, [this](APIRequest&, bool ok, const std::string& text) {
//                     showPlayResultReply(readPlayResultReply(ok, text));
//                     showResultPanle();
//                 }));
//
// The waiting tip shows only while a post is on its way: a result that posts nothing opens its panel without it.
#pragma once

#include "bridge/api/api_request.h"
#include "game_kit/results/result_posts.h"

#include <string>

namespace pellomar {

class Node;

/// The waiting tip over a result whose take is on its way.
inline constexpr const char* kScorePostTip = "正在提交成绩！";

/// Sends a take's post with the waiting tip over `tipOn` while it is on its way (the request's time-out set first).
/// The tip stands until the reply or the failure comes and goes before `done` runs; a reply whose `done` is gone
/// with its owner leaves the screen alone.
void sendScorePost(APIRequest& request, int method, const std::string& path, const ApiParams& fields, Node& tipOn,
                   APIRequest::APIResponseCallback done);

/// A refused or failed post shows its error tip over `tipsOn` (the screen's top when null); a ranked one puts its rank
/// in the shared result record, for the panel to show.
void showPlayResultReply(const PlayResultReply& reply, Node* tipsOn = nullptr);

} // namespace pellomar
