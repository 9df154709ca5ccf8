-- Paths and steps of the old-look choice game (game 8) that its scenarios share: a question on the easel, option
-- cards at the right, the answer slot under the easel.
local choiceOld = {}

--- The game's paths under a host ("GameShowScene/Host/", "HomeWorkScene/HomeWorkContainer/").
function choiceOld.at(host)
  local game = host .. "ChoiceGameOld(Clone)/BgImg"
  return {
    game = game,
    target = game .. "/ResponseArea/Response",
    slot = game .. "/ResponseArea/Response/slot",
    question = function(i) return game .. "/Question" .. i end,
  }
end

--- Waits for question `i` (from 0) to show its options; gives the question's path.
function choiceOld.question(paths, i, timeout)
  local q = paths.question(i)
  waitUntil(function()
    if not (exists(q) and visible(q)) then return false end
    local first = find(q .. "/Options").childNames[1]
    local layout = q .. "/Options/" .. first
    return visible(layout) and find(layout).children > 1
  end, timeout or 15, "question " .. i)
  wait(0.5)
  return q
end

--- The question's words show whole on the easel, none cut off at its edge.
function choiceOld.topicWhole(q)
  local words = find(q .. "/Topic/Card/Request/Text")
  expect(not words.cut, ("the question shows whole: %q"):format(words.text))
end

--- The question's own picture on the easel is not the right card's: a question that shows its answer asks nothing.
function choiceOld.answerNotShown(q, name)
  local function look(path)
    local node = find(path)
    if not node then return end
    expect((node.sprite or ""):sub(-#name) ~= name, ("the question shows its own answer %s at %s"):format(name, path))
    for _, child in ipairs(node.childNames or {}) do look(path .. "/" .. child) end
  end
  look(q .. "/Topic")
end

--- The option card of the shown question whose picture is the file `name` ("piano.svg").
function choiceOld.option(q, name)
  local layout = q .. "/Options/" .. find(q .. "/Options").childNames[1]
  for _, slot in ipairs(find(layout).childNames) do
    local path = layout .. "/" .. slot
    for _, card in ipairs(find(path).childNames) do
      local sprite = find(path .. "/" .. card .. "/Picture").sprite or ""
      if sprite:sub(-#name) == name then return path .. "/" .. card end
    end
  end
  fail("no option shows " .. name)
end

--- Drags the card showing `name` onto the answer slot.
function choiceOld.drop(paths, q, name)
  -- The slot takes the finger only while a card is carried: the drag aims at where it shows.
  local r = find(paths.slot).rect
  drag(choiceOld.option(q, name), { r[1] + r[3] / 2, r[2] + r[4] / 2 }, 0.6)
  wait(0.6)
end

--- Whether the answer slot shows the look of a right ("slot_right") or wrong ("slot_wrong") card.
function choiceOld.slotShows(paths, look)
  return (find(paths.slot).sprite or ""):find(look, 1, true) ~= nil
end

--- How many times a sound whose name holds `name` was played.
choiceOld.played = require("steps.choice").played

return choiceOld
