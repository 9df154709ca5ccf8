-- options: --play-early
-- The server answers the home screen's shelves with JSON that says it succeeded but of which not one shelf can be
-- read (every shelf of the wrong type): the home screen says so and offers to ask again, and once the server
-- answers well the next ask fills the shelves.
local api = require "steps.api"
local home = "MainCanvas/PanelLayer/HomePanel"
local retry = home .. "/RetryButton"
api.fault("home/shelves", "unreadable", 1)

step "no shelf can be read: the home screen says so and offers to ask again"
waitUntil(function() return exists(home) and visible(home) end, 20, "the home screen")
waitUntil(function() return #toasts("内容读不出来") > 0 end, 20, "the toast that the shelves could not be read")
expect(visible(retry), "a way to ask again")
expectText(home .. "/Trouble/Words", "内容读不出来，请再试一次")
for _, shelf in ipairs({ "lessons", "games", "practice" }) do
  local row = find(home .. "/Shelf_" .. shelf .. "/Cards/content")
  expect(row ~= nil and row.children == 0, "the " .. shelf .. " shelf is empty")
end
screenshot "shelves-unreadable.png"

step "asked again of a server that answers well, the shelves fill"
tap(retry)
waitUntil(function()
  local row = find(home .. "/Shelf_games/Cards/content")
  return row ~= nil and row.children > 0
end, 10, "the games shelf filled")
expect(not visible(retry), "the button has gone")
expect(not visible(home .. "/Trouble"), "and the words with it")
