-- Opens a card of the home screen, as after a kill in the middle of fetching what it needs. The card is
-- PELLOMAR_SCENARIO_CARD ("shelf/id", the lesson "小星星" unless told), and it has opened once the scene
-- PELLOMAR_SCENARIO_OPENED (by its name as the scene stack tells it; the lesson player unless told) has come.
-- PELLOMAR_SCENARIO_OUTCOME: "opens", it opens; "full", the child is told the storage is full and comes home with no
-- part of a file left; empty, whichever comes, as in a run that is killed on its way.
local outcome = option("outcome", "")
local shelf, id = option("card", "lessons/twinkle"):match("^([^/]+)/(.+)$")
local scene = option("opened", "ZEZErizuz")
local home = "MainCanvas/PanelLayer/HomePanel"

local toasts, scenes = #trace("toast"), #trace("scene")
local function told()
  local all = trace("toast")
  for i = toasts + 1, #all do
    if all[i].name ~= "status" then return all[i].text end
  end
  return nil
end
local function opened()
  local all = trace("scene")
  for i = scenes + 1, #all do
    if all[i].name == scene then return true end
  end
  return false
end
openCard(shelf, id)
waitUntil(function() return opened() or (told() ~= nil and visible(home) and not exists("Canvas/board")) end, 240,
  "the card's screen, or the child told and home")
step(opened() and "the card opened" or ("told: " .. told()))
if outcome == "opens" then expect(opened(), "the card opens: " .. tostring(told())) end
if outcome == "full" then
  expect(not opened() and told():find("存储空间不足", 1, true), "the child is told the storage is full: " .. tostring(told()))
  for _, file in ipairs(dataFiles("lessons")) do
    expect(not file:find("%.tmp$"), "no part of a file is left: " .. file)
  end
end
expect(__faults() == 0, "nothing was caught")
