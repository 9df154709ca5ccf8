-- The home screen: three shelves of picture cards (lessons, games, practice tools) that come from the server, so a
-- new sample shows up by itself, and one button for the grown-ups, behind the parent gate.
local Kit = require "Kit"
local Reply = require "Reply"

-- Cards out of view are built this many a frame, after those in view.
local HomePanel = { shelves = { "lessons", "games", "practice" }, cardsAFrame = 12 }

-- A card whose screen this build does not have shows its picture faded, under its clock.
local soonTint = "#FFFFFF73"

local shelfInfo = {
  lessons = { "课程", "Lessons", Kit.sky },
  games = { "游戏", "Games", Kit.grass },
  practice = { "练习", "Practice", Kit.sun },
}

-- A card of a shelf as the server sent it, with every member in the form the shelf shows.
local function cardFrom(card)
  local id = Reply.text(card.id, "", "card id")
  return {
    id = id,
    picture_url = Reply.text(card.picture_url, "", "card picture_url"),
    title = Reply.text(card.title, id, "card title"),
    title_en = Reply.text(card.title_en, "", "card title_en"),
    scene = Reply.text(card.scene, nil, "card scene"),
    panel = Reply.text(card.panel, nil, "card panel"),
    params = Reply.text(card.params, "", "card params"),
    -- The chord library's mode: its lists, the reverse lookup or the fingerboard's chords.
    openType = tonumber(card.openType),
  }
end

-- Where everything goes. Landscape: the title and the grown-ups' button in a band at the top, then three shelves
-- with their names on the left. Upright: the same band, then three shelves as tall as the screen allows, with
-- larger cards, their names above them.
local function layout()
  local size = Kit.size()
  local w, h = size[1], size[2]
  if Kit.portrait() then
    -- Under the band's buttons lies room for a toast (the question bank's praise on coming back) above the first
    -- shelf's name.
    local band = 200
    local shelfH = (h - band) / 3
    local top = h / 2 - band
    return { w = w, h = h, header = h / 2 - 80, shelfH = shelfH, titleW = w - 510,
             rows = { top - shelfH / 2, top - shelfH * 1.5, top - shelfH * 2.5 },
             labelX = 0, labelY = shelfH / 2 - 40, rowX = 0, rowW = w - 40, rowY = -30,
             card = { w = 300, h = 272, picture = { 284, 170 }, name = 34, nameEn = 26 } }
  end
  local shelfH = (h - 110) / 3
  local top = h / 2 - 110
  return { w = w, h = h, header = h / 2 - 55, shelfH = shelfH,
           rows = { top - shelfH / 2, top - shelfH * 1.5, top - shelfH * 2.5 },
           labelX = -w / 2 + 90, labelY = 0, rowX = 75, rowW = w - 190, rowY = 0,
           card = { w = 220, h = shelfH - 22, picture = { 204, 112 }, name = 28, nameEn = 24 } }
end

function HomePanel:OnCreate(root, data)
  local L = layout()
  self.layout = L
  UIKit.image("Backdrop", root, nil, Kit.paper)
  -- Upright, the band is narrow: the title keeps to the room left of the grown-ups' and developer's buttons.
  local titleW = Kit.portrait() and L.titleW or 400
  local titleX = Kit.portrait() and -L.w / 2 + 20 + titleW / 2 or -L.w / 2 + 230
  Kit.label("Title", root, "音乐乐园", titleW, 56, 44, titleX, L.header + 14)
  Kit.label("TitleEn", root, "Music Park", titleW, 32, 26, titleX, L.header - 26)

  -- What only a grown-up should do (signing in and out, eye care, sound calibration, the smart ukulele) is behind
  -- the parent gate, so that a child's tap cannot sign the family out.
  self.buttons = UIKit.node("Buttons", root, { L.w, 110 })
  UIKit.place(self.buttons, 0, L.header)
  Kit.button("GrownUpButton", self.buttons, "lock", "家长 Grown-ups", Kit.berry, L.w / 2 - 130, 0,
             function() self:grownUps() end, 220)
  -- A developer's run (`--developer`) has a way to the developer panel beside it.
  if ScriptApi.developer() and ZqSceneManager.Instance():canOpen("BLETest") then
    Kit.button("DeveloperButton", self.buttons, "settings", "开发 Developer", Kit.sky, L.w / 2 - 370, 0,
               function() ZqSceneManager.Instance():Open("BLETest", "") end, 220)
  end

  self.rows = {}
  for i, name in ipairs(self.shelves) do
    local info = shelfInfo[name]
    local row = UIKit.node("Shelf_" .. name, root, { L.w, L.shelfH })
    UIKit.place(row, 0, L.rows[i])
    if Kit.portrait() then
      Kit.label("ShelfTitle", row, info[1] .. "  " .. info[2], 500, 48, 36, L.labelX, L.labelY)
    else
      Kit.label("ShelfTitle", row, info[1], 140, 44, 36, L.labelX, L.labelY + 20)
      Kit.label("ShelfTitleEn", row, info[2], 150, 32, 24, L.labelX, L.labelY - 20)
    end
    -- The cards scroll sideways when there are more than fit.
    local cards = UIKit.create("kit/shelf_row.lua", row)
    cards.name = "Cards"
    cards:get("RectTransform").size = { L.rowW, L.card.h + 4 }
    UIKit.place(cards, L.rowX, L.rowY)
    self.rows[name] = cards:find("content")
  end
  -- Shelves that could not be fetched, and none kept from before, leave the child a way to ask again and the words
  -- of what went wrong, rather than an empty page.
  self.root = root
  self.trouble = UIKit.node("Trouble", root, { 620, 130 })
  UIKit.place(self.trouble, L.rowX, L.rows[1] - 20)
  Kit.picture("Picture", self.trouble, "signal", 72, 0, 30)
  self.troubleWords = Kit.label("Words", self.trouble, "", 620, 44, 30, 0, -38)
  self.trouble:setActive(false)
  self.retryButton = Kit.button("RetryButton", root, "again", "再试一次 Try again", Kit.sun, L.rowX, L.rows[2],
                                function() self:refresh() end, 260)
  self:refresh()
end

-- Says what went wrong; the shelves kept from the last good reply stay usable when there are any.
function HomePanel:failed(words, toast)
  if toast then PanelManager.Instance():ShowToast(1, toast) end
  if not self.shown then
    local kept = ScriptApi.keptReply("home/shelves")
    if kept and self:show(kept) then return end
  end
  if self.shown then return end
  UIKit.setText(self.troubleWords, words)
  self.trouble:setActive(true)
  self.retryButton:setActive(true)
end

-- Seconds the shelves may take before the page says they are on their way: a slow server is not an empty page.
HomePanel.patience = 2

function HomePanel:refresh()
  -- The button stays hidden while the shelves are asked for, so that one tap asks once.
  self.retryButton:setActive(false)
  self.trouble:setActive(false)
  local asking = {}
  self.asking = asking
  UIKit.after(self.root, HomePanel.patience, function()
    if self.asking ~= asking or self.shown then return end
    UIKit.setText(self.troubleWords, "正在加载")
    self.trouble:setActive(true)
  end)
  ScriptApi.requestKept("home/shelves", function(ok, reply)
    self.asking = nil
    self.trouble:setActive(false)
    -- A request that went out and failed has had its toast from the API client; one that never left has not.
    if not ok then
      local offline = reply == "未连接网络"
      self:failed(offline and "网络未连接，请检查网络" or "数据请求失败，请检查网络",
                  offline and "网络未连接，请检查网络" or nil)
      return
    end
    if not Reply.succeeded(reply) then
      self:failed("数据请求失败，请检查网络", "数据请求失败，请检查网络")
      return
    end
    -- A reply in which not one shelf could be read is said so, with a way to ask again, not left an empty page.
    if not self:show(reply) then
      self:failed("内容读不出来，请再试一次", "内容读不出来，请再试一次 The shelves could not be read")
      return
    end
    ScriptApi.keepReply("home/shelves")
  end)
end

-- Fills the shelves from a reply; false when not one card of it could be read. Shelves already shown stay.
function HomePanel:show(reply)
  local data = Reply.table(reply.data, "data")
  -- The cards in view on every shelf are built first, with their pictures; those further along the shelves
  -- follow a few a frame, so that the first screen is drawn whole as early as it can be.
  local cards = 0
  for _, name in ipairs(self.shelves) do cards = cards + #Reply.records(data[name], "shelf " .. name) end
  if cards == 0 then return false end
  if self.shown then return true end
  self.shown = true
  local later, first = {}, {}
  for _, name in ipairs(self.shelves) do self:fill(name, Reply.records(data[name], "shelf " .. name), later, first) end
  -- The next start asks for the pictures in view while its window opens, so that they show at once.
  UIKit.keepFirstPictures(first)
  self:buildLater(later, 1)
  return true
end

-- Builds the cards out of view, `cardsAFrame` of them a frame, from `from` on.
function HomePanel:buildLater(cards, from)
  local last = math.min(#cards, from + self.cardsAFrame - 1)
  for i = from, last do
    local card = cards[i]
    if UIKit.alive(card.row) then self:card(card.shelf, card.row, card.card) end
  end
  -- They go on while a screen covers the home screen, so that it is whole when the child comes back.
  if last < #cards then UIKit.nextFrame(function() self:buildLater(cards, last + 1) end) end
end

function HomePanel:fill(shelf, cards, later, first)
  local row, C = self.rows[shelf], self.layout.card
  if not row then return end
  -- The cards a shelf shows before it is scrolled, and one more.
  local inView = math.ceil(self.layout.rowW / (C.w + 26)) + 1
  for i, card in ipairs(cards) do
    card = cardFrom(card)
    if i <= inView then
      self:card(shelf, row, card)
      if card.picture_url ~= "" then first[#first + 1] = card.picture_url end
    else
      later[#later + 1] = { shelf = shelf, row = row, card = card }
    end
  end
  -- The row is as wide as all its cards from the start, so that the shelf scrolls exactly to the last one.
  row:get("RectTransform").size = { 20 + #cards * (C.w + 26) - 26, C.h + 4 }
end

-- A card of a shelf: its picture at the top, its two names under it.
function HomePanel:card(shelf, row, card)
  local C = self.layout.card
  local node = UIKit.image("Card_" .. card.id, row, { C.w, C.h }, Kit.white)
  -- A card whose screen this build does not have yet looks it, and says so when tapped.
  local ready = self:target(card) ~= nil
  local top = C.h / 2 - 6 - C.picture[2] / 2
  local picture = UIKit.picture("Picture", node, card.picture_url, C.picture)
  UIKit.place(picture, 0, top)
  if not ready then UIKit.setColor(picture, soonTint) end
  local nameH, nameEnH = C.name + 8, C.nameEn + 6
  local nameY = top - C.picture[2] / 2 - 4 - nameH / 2
  Kit.label("Name", node, card.title, C.w - 12, nameH, C.name, 0, nameY)
  Kit.label("NameEn", node, card.title_en, C.w - 12, nameEnH, C.nameEn, 0, nameY - nameH / 2 - nameEnH / 2)
  if not ready then
    -- A clock on the picture's corner, where it hides nothing that matters, and the words on tapping.
    local badge = UIKit.image("Soon", node, { 56, 56 }, Kit.ink)
    UIKit.place(badge, C.w / 2 - 30, C.h / 2 - 30)
    Kit.picture("Clock", badge, "clock", 44, 0, 0)
  end
  UIKit.onTap(node, function() self:open(card, shelf, node) end)
  -- A finger on the card: what its screen needs may start loading before the finger lifts.
  UIKit.onPress(node, function()
    local scene, params = self:target(card)
    if scene and scene ~= "panel" then ZqSceneManager.Instance():Expect(scene, params) end
  end)
end

-- The scene a card opens and its parameters, or nothing when this build has no screen for it.
function HomePanel:target(card)
  -- A card may open a panel over the home screen instead of a screen of its own.
  if card.panel then
    if pcall(require, "Panels." .. card.panel) then return "panel" end
    return nil
  end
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

function HomePanel:open(card, shelf, node)
  local scene, params = self:target(card)
  if scene == "panel" then
    require("UIManager").ShowPanel(card.panel)
    return
  end
  -- A lesson is the learner's own: the server refuses it to nobody, so the card asks for signing in first and opens
  -- once that is done.
  if scene and shelf == "lessons" and not UserHelper.Instance():isLogin() then
    require("UIManager").ShowPanel("LoginPanel", nil, { after = function() self:open(card, shelf) end })
    return
  end
  if scene then
    -- The chord library opens in the mode its opener asks for, as the menu scripts set it.
    if scene == "ChordLibraryScene" then ChordLibraryScene.SetOpenType(tonumber(card.openType) or 1) end
    ZqSceneManager.Instance():Open(scene, params)
  else
    -- The card shakes its head, and the toast says it is coming.
    if node then UIKit.shake(node, 0.4, 12) end
    PanelManager.Instance():ShowToast(1, "即将开放，敬请期待 Coming soon")
  end
end

function HomePanel:grownUps()
  local UIManager = require "UIManager"
  UIManager.ShowPanel("ParentGatePanel", nil, { after = function()
    UIManager.ShowPanel("GrownUpPanel", nil, { home = self })
  end })
end

return HomePanel
