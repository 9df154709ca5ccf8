-- The end of a challenge (game_kit/panels/challenge_result.lua). The host hands over "lesson_id", "backAct" (what the
-- way on does), "video_count" and "video_json" (the videos recorded), and "games": how each game went, in order, as
-- {won, stars, name}. A child who cannot read sees it all: the mascot, a rosette with a tick or a cross for every
-- game and the stars it earned, the trophy once every game was won.
local UIManager = require "UIManager"

local ChallengeResultPanel = { template = "game_kit/panels/challenge_result.lua" }

-- One row of large rosettes with their names for a short challenge: the space between their centres. Two rows of
-- four smaller ones for a long one: between their centres, and the rows' height.
local largeApart, largeCount = 148, 4
-- A challenge of one game: its one rosette larger, filling the column between the words and the way on.
local oneScale, oneY = 1.3, 5
local perRow, apart, rowHeight = 4, 136, 165
-- Seconds from the panel's opening to the first star, between two stars, and for a star to grow in.
local starFirst, starApart, starGrow = 0.6, 0.25, 0.3

local function games(data)
  local list = {}
  if type(data.games) == "table" then
    for _, g in ipairs(data.games) do
      if type(g) == "table" then
        local stars = math.max(0, math.min(3, math.floor(tonumber(g.stars) or 0)))
        list[#list + 1] = { won = g.won == true, stars = stars, name = type(g.name) == "string" and g.name or "" }
      end
    end
  end
  return list
end

-- Lays the rosettes out in centred rows and shows how each game went; the stars land one after another.
local function showGames(card, list)
  local few = #list <= largeCount
  card:find("Games"):setActive(few)
  card:find("ManyGames"):setActive(not few)
  local slots = card:find(few and "Games" or "ManyGames")
  local shown = math.min(#list, slots.childCount or 8)
  local rows = few and 1 or math.max(1, math.ceil(shown / perRow))
  local landed = 0
  for i = 1, 8 do
    local slot = slots:find("Game" .. i)
    if not slot then break end
    local g = list[i]
    slot:setActive(g ~= nil)
    if g then
      local row = (i - 1) // perRow
      local inRow = math.min(perRow, shown - row * perRow)
      local col = (i - 1) % perRow
      local one = #list == 1
      UIKit.place(slot, (col - (inRow - 1) / 2) * (few and largeApart or apart),
                  one and oneY or ((rows - 1) / 2 - row) * rowHeight)
      UIKit.setScale(slot, one and oneScale or 1)
      slot:find("Right"):setActive(g.won)
      slot:find("Wrong"):setActive(not g.won)
      local name = slot:find("Name")
      if name then UIKit.setText(name, g.name) end
      for s = 1, 3 do slot:find("Star" .. s .. "/On"):setActive(false) end
      for s = 1, g.stars do
        local on = slot:find("Star" .. s .. "/On")
        UIKit.after(card, starFirst + landed * starApart, function() UIKit.pop(on, starGrow) end)
        landed = landed + 1
      end
    end
  end
  return shown
end

function ChallengeResultPanel:OnCreate(root, data)
  data = type(data) == "table" and data or {}
  local list = games(data)
  local won = 0
  for _, g in ipairs(list) do if g.won then won = won + 1 end end
  local all = #list > 0 and won == #list
  local card = root:find("Card")
  card:find("Cheer"):setActive(all or #list == 0)
  card:find("Try"):setActive(not all and #list > 0)
  card:find("Trophy"):setActive(all)
  card:find("TrophyGlow"):setActive(all)
  showGames(card, list)
  local words
  if #list == 0 then words = "挑战结束啦！"
  elseif all then words = "挑战成功！"
  -- "Passed 0" would only count the child's failure; a child who passed nothing is told to practise.
  elseif won == 0 then words = "还没有过关，再练练吧！"
  else words = "过了" .. won .. "关，还有" .. (#list - won) .. "关再练练" end
  UIKit.setText(card:find("Content"), words)
  local videos = math.floor(tonumber(data.video_count) or 0)
  card:find("Videos"):setActive(videos > 0)
  UIKit.setText(card:find("Videos/Value"), tostring(videos))
  AudioManager.Instance():PlaySoundEffect(all and 2 or 3)
  local back = data.backAct
  local button = card:find("BackButton")
  UIKit.onTap(button, function()
    UIManager.ClosePanel("ChallengeResultPanel")
    if type(back) == "function" then back() end
  end)
end

return ChallengeResultPanel
