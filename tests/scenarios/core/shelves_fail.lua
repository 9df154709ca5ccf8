-- options: --play-early
-- The server fails the home screen's shelves: the ask sent ahead at start fails, the home screen's own ask and its two
-- resends fail, then it says so once, and the home screen stays.
local api = require "steps.api"
api.fault("home/shelves", "fail", 4)

step "the shelves are asked four times and one toast says they failed"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel") end, 20, "the home screen")
waitUntil(function() return #toasts("数据请求失败") > 0 end, 20, "the failure toast")
screenshot "shelves-failed.png"
wait(2)
expect(api.hits("home/shelves") == 4, "the ask ahead, the home screen's, two resends, then no more")
expect(#toasts("请检查网络") == 1, "one toast, not one from the client and one from the panel")
expect(visible("MainCanvas/PanelLayer/HomePanel"), "the home screen stays")

step "the empty shelves offer to ask again, and the next answer fills them"
local retry = "MainCanvas/PanelLayer/HomePanel/RetryButton"
expect(visible(retry), "a way to ask again")
-- The toast has gone by now: the page itself says what went wrong.
expectText("MainCanvas/PanelLayer/HomePanel/Trouble/Words", "数据请求失败，请检查网络")
screenshot "shelves-retry.png"
tap(retry)
waitUntil(function()
  local row = find("MainCanvas/PanelLayer/HomePanel/Shelf_games/Cards/content")
  return row ~= nil and row.children > 0
end, 10, "the games shelf filled")
expect(not visible(retry), "the button has gone")
expect(not visible("MainCanvas/PanelLayer/HomePanel/Trouble"), "and the words with it")
