-- The ukulele tuner's other tunings: the D tuning names its E peg "G♭" and the B tuning its pegs with sharps; the
-- flat or sharp beside a peg's letter stays clear of the scale's "高" arrow beside it, in the tuner's own look.
local looks = require "steps.looks"
local shelf = "MainCanvas/PanelLayer/HomePanel/Shelf_practice/Cards"
local tuner = "TunerScene/bg2/TunerH"
local model = tuner .. "/Instrument/instrumentModel"
local list = "TunerScene/Blocker/Dropdown List"

step "open the ukulele tuner"
waitUntil(function() return exists(shelf .. "/content/Card_ukulele") end, 15, "the ukulele card")
drag(shelf, { by = { 900, 0 } }, 0.3)
wait(1)
reveal(shelf .. "/content/Card_ukulele", shelf)
tap(shelf .. "/content/Card_ukulele")
waitUntil(model .. "/StringName4", 10, "the ukulele's pegs")
wait(1)

local function choose(item)
  tap "TunerScene/bg2/LeftArea/Dropdown"
  waitUntil(list, 5, "the list of tunings")
  local row = list .. "/Viewport/Content/" .. item
  reveal(row, list, { 0, 150 })
  tap(row)
  frames(3)
end

-- The letter and its sign on a peg, and how far the sign stays from the arrow of "高".
local function gap(n)
  local sign = find(model .. "/StringName" .. n .. "/name1/Image")
  local arrow = find(tuner .. "/cursor_bg/high/icon").rect
  return arrow[1] - (sign.rect[1] + sign.rect[3])
end

for _, case in ipairs {
  { item = "Item 1: D Tuning(A D Gb B)", shot = "ukulele-d-tuning", peg = 2, letter = "G", sign = "♭" },
  { item = "Item 3: B Tuning(F# B D# G#)", shot = "ukulele-b-tuning", peg = 2, letter = "D", sign = "♯" },
} do
  step("choose " .. case.item:match(": (.-)%("))
  choose(case.item)
  local peg = model .. "/StringName" .. case.peg .. "/name1"
  expectText(peg, case.letter)
  expectText(peg .. "/Image", case.sign)
  expect(gap(case.peg) >= 8, "the peg's " .. case.sign .. " stays clear of the high arrow: " .. gap(case.peg))
  looks.check(case.shot)
  screenshot(case.shot .. ".png")
end
