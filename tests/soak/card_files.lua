-- Opens the lesson "小星星" from its card, as after a kill in the middle of fetching its files
-- (PELLOMAR_SCENARIO_OUTCOME: "opens", the lesson screen comes; "full", the child is told the storage is full and
-- comes home with no part of a file left; empty, whichever comes, as in a run that is killed on its way).
local outcome = option("outcome", "")
local card = "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle"
local home = "MainCanvas/PanelLayer/HomePanel"

waitUntil(card, 30, "the lesson card")
local toasts = #trace("toast")
tap(card)
local function told()
  local all = trace("toast")
  for i = toasts + 1, #all do return all[i].text end
end
waitUntil(function() return exists("ZEZErizuz/Player") or (told() ~= nil and visible(home)) end, 240,
  "the lesson, or the child told and home")
local opened = exists("ZEZErizuz/Player")
step(opened and "the lesson opened" or ("told: " .. told()))
if outcome == "opens" then expect(opened, "the lesson opens: " .. tostring(told())) end
if outcome == "full" then
  expect(not opened and told():find("存储空间不足", 1, true), "the child is told the storage is full: " .. tostring(told()))
  for _, file in ipairs(dataFiles("lessons")) do
    expect(not file:find("%.tmp$"), "no part of a file is left: " .. file)
  end
end
expect(__faults() == 0, "nothing was caught")
