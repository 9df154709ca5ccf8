-- The home screen: three shelves of picture cards (lessons, games, practice tools) that come from the server, so a
-- new sample shows up by itself, and the buttons for signing in and out, eye care and sound calibration.
local SignIn = require "SignIn"

local HomePanel = { shelves = { "lessons", "games", "practice" } }

local shelfTitles = {
  lessons = { "课程", "Lessons" },
  games = { "游戏", "Games" },
  practice = { "练习", "Practice" },
}

function HomePanel:OnCreate(root, data)
  self.rows = {}
  for i, name in ipairs(self.shelves) do
    local row = UIKit.node("Shelf_" .. name, root, { 1280, 200 })
    self.rows[name] = row
  end
  self.buttons = UIKit.node("Buttons", root, { 1280, 96 })
  for _, name in ipairs({ "SignInButton", "EyeCareButton", "CalibrationButton" }) do
    UIKit.node(name, self.buttons, { 120, 96 })
  end
  self:refresh()
end

function HomePanel:refresh()
  ScriptApi.request("GET", "home/shelves", {}, function(ok, reply)
    if not ok or type(reply) ~= "table" or reply.error ~= 0 then return end
    self.cards = reply.data
    for _, name in ipairs(self.shelves) do self:fill(name, reply.data[name] or {}) end
  end)
end

function HomePanel:fill(shelf, cards)
  local row = self.rows[shelf]
  if not row then return end
  for i, card in ipairs(cards) do
    UIKit.node("Card_" .. tostring(card.id), row, { 220, 190 })
  end
end

function HomePanel:signInOrOut()
  if UserHelper.Instance():isLogin() then SignIn.logout() else PanelManager.Instance():ShowToast(1, "请先登录") end
end

return HomePanel
