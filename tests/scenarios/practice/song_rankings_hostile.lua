-- options: --open LoadResourceScene?redirect=ScorePractice&scoreId=song-path
-- The song's rankings opened while the server answers them badly: a page that cannot be had says so on the page
-- itself, once its one toast has gone, and a reply whose members are of the wrong type shows none of its text as a
-- score.
local api = require "steps.api"
local function rank(part)
  local page = find("Rank&Preview")
  return (page and page.path or "Rank&Preview") .. "/" .. part
end
local line = "Panel/ScoreRawImage/ScoreText"

waitUntil(function() return visible("ScorePractice/staveParent/stavecuttimepanel") end, 20, "the start panel")
for _, kind in ipairs({ "fail", "garbled", "errorbody", "retyped", "unreadable" }) do
  step("the rankings under " .. kind)
  serverFaultsClear()
  api.fault("score/get_rank", kind, -1)
  local toldBefore = #toasts("请检查网络") + #toasts("排行榜加载失败")
  tap "ScorePractice/staveParent/controlContentNode/topContentNode/rankButton"
  waitUntil(function() return visible(rank("RankingView")) end, 5, "the rankings")
  wait(5) -- past any toast
  local said = text(rank(line))
  expect(#toasts("请检查网络") + #toasts("排行榜加载失败") <= toldBefore + 1, "told once, not by the client and the page")
  log(kind .. ": " .. said)
  if kind == "fail" or kind == "garbled" or kind == "errorbody" then
    expect(said == "排行榜加载失败", "the page says the rankings failed: " .. said)
  else
    expect(not said:find("apples", 1, true) and said:find("当前无排名", 1, true), "no text of the server's as a score: " .. said)
  end
  tap(find("Rank&Preview").path:gsub("/Rank&Preview$", "") .. "/returnBtn")
  waitUntil(function() return not visible("Rank&Preview") end, 3, "the rankings closed")
end

step "a server that answers well shows the learner's score"
serverFaultsClear()
tap "ScorePractice/staveParent/controlContentNode/topContentNode/rankButton"
waitUntil(function() return text(rank(line)):find("我的得分:88", 1, true) end, 5, "the learner's score")
