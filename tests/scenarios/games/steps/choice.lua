-- Paths and steps of the multiple-choice game (game 63) that its scenarios share.
local report = require "steps.report"
local choice = {}
choice.layer = "GameShowScene/Host/ChoiceGameMain(Clone)/ChoiceGameLayer"
choice.book = choice.layer .. "/bookbg"

function choice.option(letter) return choice.book .. "/options/" .. letter end

--- Waits until the question with this title shows its options, laid out.
function choice.question(title)
  local book, option = choice.book, choice.option
  waitUntil(function()
    return exists(book .. "/titleText") and text(book .. "/titleText") == title and exists(option("A"))
      and visible(option("A"))
  end, 15, "the question " .. title)
  wait(0.5) -- laid out
end

--- The letter of the shown option that reads `answer`, or whose picture is the file `answer` ("piano.svg").
function choice.optionReading(answer)
  for _, letter in ipairs({ "A", "B", "C", "D" }) do
    local option = choice.option(letter)
    if exists(option) and visible(option) then
      local word = find(option .. "/Text")
      if word and word.text == answer then return letter end
      if choice.shows(option, answer) then return letter end
    end
  end
  fail("no option reads or shows " .. answer)
end

--- The letter of the shown sound option that plays the file `name` ("high_note"), found as a child finds it: by
--- pressing each speaker in turn and listening.
function choice.optionSounding(name)
  for _, letter in ipairs({ "A", "B", "C", "D" }) do
    local option = choice.option(letter)
    if exists(option .. "/bg/audio") and visible(option .. "/bg/audio") then
      local before = choice.played(name)
      tap(option .. "/bg/audio")
      wait(0.5)
      if choice.played(name) > before then return letter end
    end
  end
  fail("no option sounds " .. name)
end

--- Whether a node or one below it shows the picture loaded from the file `name`.
function choice.shows(path, name)
  local n = find(path)
  if not n or not n.visible then return false end
  if (n.sprite or ""):sub(-#name) == name then return true end
  for _, child in ipairs(n.childNames) do
    if choice.shows(path .. "/" .. child, name) then return true end
  end
  return false
end

--- Whether option `letter` shows its mark ("right", "error"), on a word or on a picture.
function choice.marked(letter, mark)
  local option = choice.option(letter)
  return visible(option .. "/" .. mark) or visible(option .. "/Image/" .. mark) or visible(option .. "/mask/" .. mark)
end

local function apart(a, b)
  return a[1] + a[3] <= b[1] or b[1] + b[3] <= a[1] or a[2] + a[4] <= b[2] or b[2] + b[4] <= a[2]
end

--- Fails unless the mark ("right", "error") on picture option `letter` stands clear of its picture (a note's stem
--- rises to its top right) and of every other option.
function choice.markClear(letter, mark)
  local option = choice.option(letter)
  local badge = find(option .. "/Image/" .. mark)
  expect(badge and badge.visible, "option " .. letter .. " shows its " .. mark .. " mark on its picture")
  expect(apart(badge.rect, find(option .. "/Image/Image").rect),
         "option " .. letter .. "'s mark lies clear of its picture")
  for _, other in ipairs({ "A", "B", "C", "D" }) do
    local path = choice.option(other)
    if other ~= letter and exists(path) and visible(path) then
      expect(apart(badge.rect, find(path).rect), "option " .. letter .. "'s mark lies clear of option " .. other)
    end
  end
end

--- How many times a sound whose name holds `name` was played.
function choice.played(name)
  local n = 0
  for _, e in ipairs(trace("sound")) do if e.name:find(name, 1, true) then n = n + 1 end end
  return n
end

--- Waits for the result dialog and the one result sent to the server, and gives that report.
function choice.report()
  waitUntil(function() return exists("GameOverPanel") end, 15, "the game-over panel")
  return report.sentOnce()
end

return choice
