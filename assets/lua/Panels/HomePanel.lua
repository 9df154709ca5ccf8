-- The home screen: three shelves of picture cards (lessons, games, practice tools) that come from the server, so a
-- new sample shows up by itself, and the buttons for signing in and out, eye care and sound calibration.
local Kit = require "Kit"
local Reply = require "Reply"
local SignIn = require "SignIn"

local HomePanel = { shelves = { "lessons", "games", "practice" } }

local shelfInfo = {
  lessons = { "课程", "Lessons", Kit.sky },
  games = { "游戏", "Games", Kit.grass },
  practice = { "练习", "Practice", Kit.sun },
}

-- The band of a card whose screen is not in this build yet.
local soonColour = "#D8D2C6"

-- A card of a shelf as the server sent it, with every member in the form the shelf shows.
local function cardFrom(card)
  local id = Reply.text(card.id, "", "card id")
  return {
    id = id,
    emoji = Reply.text(card.emoji, "🎵", "card emoji"),
    title = Reply.text(card.title, id, "card title"),
    title_en = Reply.text(card.title_en, "", "card title_en"),
    scene = Reply.text(card.scene, nil, "card scene"),
    params = Reply.text(card.params, "", "card params"),
  }
end

local function layout()
  local size = Kit.size()
  local w, h = size[1], size[2]
  if Kit.portrait() then
    return { w = w, h = h, header = h / 2 - 80, buttons = h / 2 - 190, rows = { h / 2 - 430, h / 2 - 770, h / 2 - 1110 },
             cardW = 200 }
  end
  return { w = w, h = h, header = h / 2 - 60, buttons = h / 2 - 60, rows = { 150, -45, -240 },
           cardW = 200 }
end

function HomePanel:OnCreate(root, data)
  local L = layout()
  self.layout = L
  UIKit.image("Backdrop", root, nil, Kit.paper)
  local titleX = Kit.portrait() and 0 or -L.w / 2 + 230
  Kit.label("Title", root, "音乐乐园", 400, 56, 44, titleX, L.header + 12)
  Kit.label("TitleEn", root, "Music Park", 400, 32, 24, titleX, L.header - 28)

  self.buttons = UIKit.node("Buttons", root, { L.w, 110 })
  UIKit.place(self.buttons, 0, L.buttons)
  local right = Kit.portrait() and 200 or L.w / 2 - 110
  self.signButton = Kit.button("SignInButton", self.buttons, "👤", "", Kit.berry, right - 400, 0,
                               function() self:signInOrOut() end, 180)
  Kit.button("EyeCareButton", self.buttons, "👀", "护眼 Eye care", Kit.grass, right - 200, 0,
             function() self:toggleEyeCare() end, 180)
  Kit.button("CalibrationButton", self.buttons, "🎧", "校准 Sound", Kit.sky, right, 0,
             function() self:calibrate() end, 180)
  -- The smart ukulele: beside the others in landscape, beside the title in portrait, where the row is full.
  local blueX, blueY = right - 600, 0
  if Kit.portrait() then blueX, blueY = L.w / 2 - 110, L.header - L.buttons end
  Kit.button("BluetoothButton", self.buttons, "🎸", "蓝牙 Ukulele", Kit.sun, blueX, blueY,
             function() require("UIManager").ShowPanel("BluePanel") end, 180)
  self:showSignIn()

  self.rows = {}
  for i, name in ipairs(self.shelves) do
    local info = shelfInfo[name]
    local row = UIKit.node("Shelf_" .. name, root, { L.w, 210 })
    UIKit.place(row, 0, L.rows[i])
    local labelX = Kit.portrait() and 0 or -L.w / 2 + 90
    local labelY = Kit.portrait() and 130 or 0
    Kit.label("ShelfTitle", row, info[1], 140, 44, 36, labelX, labelY + 18)
    Kit.label("ShelfTitleEn", row, info[2], 140, 28, 22, labelX, labelY - 22)
    -- The cards scroll sideways when there are more than fit.
    local cards = UIKit.create("kit/shelf_row.lua", row)
    cards.name = "Cards"
    local width = Kit.portrait() and L.w - 40 or L.w - 190
    cards:get("RectTransform").size = { width, 200 }
    UIKit.place(cards, Kit.portrait() and 0 or 75, 0)
    self.rows[name] = cards:find("content")
  end
  -- Shelves that could not be fetched leave the child a way to ask again, rather than an empty page.
  self.retryButton = Kit.button("RetryButton", root, "🔄", "再试一次 Try again", Kit.sun, Kit.portrait() and 0 or 75,
                                L.rows[2], function() self:refresh() end, 260)
  self:refresh()
  EventManager.Instance():Register("RefreshLoginStatus", function() self:showSignIn() end)
end

function HomePanel:showSignIn()
  local signed = UserHelper.Instance():isLogin()
  UIKit.setText(self.signButton:find("Word"), signed and "退出 Sign out" or "登录 Sign in")
end

function HomePanel:refresh()
  -- The button stays hidden while the shelves are asked for, so that one tap asks once.
  self.retryButton:setActive(false)
  ScriptApi.request("GET", "home/shelves", {}, function(ok, reply)
    -- A request that went out and failed has had its toast from the API client; one that never left has not.
    if not ok then
      if reply == "未连接网络" then PanelManager.Instance():ShowToast(1, "网络未连接，请检查网络") end
      self.retryButton:setActive(true)
      return
    end
    if not Reply.succeeded(reply) then
      PanelManager.Instance():ShowToast(1, "数据请求失败，请检查网络")
      self.retryButton:setActive(true)
      return
    end
    local data = Reply.table(reply.data, "data")
    for _, name in ipairs(self.shelves) do self:fill(name, Reply.records(data[name], "shelf " .. name)) end
  end)
end

function HomePanel:fill(shelf, cards)
  local row, L = self.rows[shelf], self.layout
  if not row then return end
  for _, card in ipairs(cards) do
    card = cardFrom(card)
    local node = UIKit.image("Card_" .. card.id, row, { L.cardW, 176 }, Kit.white)
    -- A card whose screen this build does not have yet looks it, and says so when tapped.
    local ready = self:target(card) ~= nil
    local band = UIKit.image("Band", node, { L.cardW - 16, 96 }, ready and shelfInfo[shelf][3] or soonColour)
    UIKit.place(band, 0, 32)
    Kit.label("Picture", node, card.emoji, 96, 96, 64, 0, 32)
    Kit.label("Name", node, card.title, L.cardW - 12, 34, 26, 0, -40)
    Kit.label("NameEn", node, card.title_en, L.cardW - 12, 24, 20, 0, -68)
    if not ready then
      local ribbon = UIKit.image("Soon", node, { L.cardW - 16, 30 }, Kit.ink)
      UIKit.place(ribbon, 0, 65)
      local word = Kit.label("Word", ribbon, "即将开放 Soon", L.cardW - 20, 28, 20, 0, 0)
      UIKit.setColor(word, Kit.white)
    end
    UIKit.onTap(node, function() self:open(card, shelf) end)
  end
  -- The row is as wide as its cards, so that the shelf scrolls exactly to the last one.
  row:get("RectTransform").size = { 20 + #cards * (L.cardW + 26) - 26, 196 }
end

-- The scene a card opens and its parameters, or nothing when this build has no screen for it.
function HomePanel:target(card)
  local scenes = ZqSceneManager.Instance()
  local scene, params = card.scene, card.params or ""
  if scene == "LoadResourceScene" then
    -- The loading scene only fetches for the screen it leads to; without that screen the card leads nowhere.
    local redirect = string.match("&" .. params, "&redirect=([^&]+)")
    if not redirect or not scenes:canOpen(redirect) then return nil end
    -- Until the loading scene is there, the card opens its target with the same parameters.
    if not scenes:canOpen(scene) then scene = redirect end
  end
  if scene and scenes:canOpen(scene) then return scene, params end
  return nil
end

function HomePanel:open(card, shelf)
  local scene, params = self:target(card)
  -- A lesson is the learner's own: the server refuses it to nobody, so the card asks for signing in first and opens
  -- once that is done.
  if scene and shelf == "lessons" and not UserHelper.Instance():isLogin() then
    require("UIManager").ShowPanel("LoginPanel", nil, { after = function() self:open(card, shelf) end })
    return
  end
  if scene then
    ZqSceneManager.Instance():Open(scene, params)
  else
    PanelManager.Instance():ShowToast(1, "即将开放，敬请期待")
  end
end

function HomePanel:signInOrOut()
  if UserHelper.Instance():isLogin() then
    SignIn.logout()
    PanelManager.Instance():ShowToast(1, "已退出登录")
  else
    require("UIManager").ShowPanel("LoginPanel")
  end
end

function HomePanel:toggleEyeCare()
  local eye = SafeEyeUtil.Instance()
  if eye.isOn then
    eye:turnOff()
    PanelManager.Instance():ShowToast(1, "护眼模式已关闭")
  else
    eye:turnOn()
    PanelManager.Instance():ShowToast(1, "护眼模式已开启")
  end
end

function HomePanel:calibrate()
  require("UIManager").ShowPanel("TestAudioDelayPanel")
end

return HomePanel
