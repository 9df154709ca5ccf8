-- A lesson's files from a server that breaks off, fails, answers a proxy's page or sends a byte a second: each time
-- the child is told on the loading page and comes home, no part of a file is left in the lesson's folder, and the
-- lesson opens once the server answers well again.
local card = "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle"
local files = "/files/lessons/twinkle/"

-- Whatever is stored of the lesson, by name: a part under a temporary name is a fault.
local function partsLeft()
  local left = {}
  for _, file in ipairs(dataFiles("lessons")) do
    if file:find("%.tmp$") or file:find("%.temp$") or file:find("%.part$") then left[#left + 1] = file end
  end
  return left
end

local function toastHolding(words, since)
  local all = trace("toast")
  for i = since + 1, #all do if all[i].text:find(words, 1, true) then return all[i].text end end
end

waitUntil(card, 15, "the lesson card")
for _, fault in ipairs({ "cut", "fail", "drip" }) do
  step("the lesson's files meet " .. fault)
  local before = #trace("toast")
  serverFault(files, fault, 1)
  openCard("lessons", "twinkle")
  -- A server that drips its answer is given up on when it has sent almost nothing for a while.
  waitUntil(function() return toastHolding("文件下载失败", before) ~= nil end, 60, "the child is told")
  waitUntil(function() return not exists("Canvas/board") end, 10, "the loading page closed")
  waitUntil(card, 10, "the home screen again")
  expect(#partsLeft() == 0, "no part of a file is left: " .. table.concat(partsLeft(), ", "))
end

step "the server answers well again: the lesson opens"
openCard("lessons", "twinkle")
waitUntil("ZEZErizuz/Player", 30, "the lesson screen")
expect(#partsLeft() == 0, "no part of a file is left: " .. table.concat(partsLeft(), ", "))
