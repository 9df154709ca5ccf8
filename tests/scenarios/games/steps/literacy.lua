-- The literacy quizzes: pictures dragged from their slots onto the numbered carriages of a train.
local literacy = {}

literacy.sort = "Canvas/HomeWorkContainer/GAnswer_LiteracyClassSort(Clone)/"

--- Where picture `p` lies now: its slot or a carriage.
function literacy.picture(game, p)
  local name = "picture" .. p
  for i = 1, 4 do
    for _, place in ipairs({ "slots/slot" .. i .. "/", "targets/target" .. i .. "/" }) do
      if exists(game .. place .. name) then return game .. place .. name end
    end
  end
  fail("no picture " .. p)
end

--- Drags picture `p` onto carriage `t` (counted from 0).
function literacy.place(game, p, t)
  local r = find(game .. "targets/target" .. (t + 1)).rect
  drag(literacy.picture(game, p), { r[1] + r[3] / 2, r[2] + r[4] / 2 }, 0.4)
  wait(0.4)
end

--- Waits for `n` pictures on their slots, their faces loaded.
function literacy.ready(game, n)
  waitUntil(function()
    for p = 0, n - 1 do
      local path = game .. "slots/slot" .. (p + 1) .. "/picture" .. p .. "/Image"
      if not exists(path) or not find(path).picture then return false end
    end
    return true
  end, 20, "the pictures")
  wait(1)
end

--- The sort handed its groups directly, from its card: the three notes' pictures put on carriages 0, 1 and 2 in the
--- order `pictures` gives, then okay; waits for the score's post.
function literacy.sortDirect(pictures, check)
  local game = literacy.sort
  step "open the quiz from its card"
  openCard("games", "literacy-sort-direct")
  literacy.ready(game, 3)

  step "the notes on the carriages, then okay"
  for carriage, p in ipairs(pictures) do literacy.place(game, p, carriage - 1) end
  if check then check(game) end
  tap(game .. "okBtn")
  waitUntil(function() return #requests("students/play_score/2602") > 0 end, 10, "the score post")
end

-- The choice quiz in the game show.
literacy.choice = "GameShowScene/Host/GAnswer_LiteracyClassSelection(Clone)/"

--- Picks an option of the choice quiz once its picture is in, and confirms it.
function literacy.answer(option)
  local game = literacy.choice
  waitUntil(function() return find(game .. "choices/" .. option .. "/mask/Image").picture end, 10, "the option's picture")
  tap(game .. "choices/" .. option)
  wait(0.3)
  tap(game .. "okBtn")
end

--- The sample's favourite (any picture counts) and the ten questions after it (the violin, the drum, the piano, the
--- trumpet, the trumpet heard, the drum, the violin, the violin heard, the drum heard and the piano), each answered
--- right at once, `pause` seconds apart.
literacy.afterTheFavourite = { "B", "A", "B", "B", "A", "A", "B", "A", "B", "A", "A", "B" }
function literacy.favouriteAndTheRest(pause)
  step "the favourite counts either way"
  literacy.answer("B")
  wait(pause)
  step "twelve more instruments, each right at once"
  for _, option in ipairs(literacy.afterTheFavourite) do
    literacy.answer(option)
    wait(pause)
  end
end

--- Waits for the choice quiz's first options and answers the piano question right.
function literacy.pianoRight()
  local game = literacy.choice
  step "the first question: what plays?"
  waitUntil(function() return exists(game .. "choices/A") and visible(game .. "choices/A") end, 15, "the options")
  wait(1)
  literacy.answer("A")
  wait(0.3)
  expect(find(game .. "choices/A/Image").color == "#98FF8BFF", "the right choice turns green")
end

--- The choice quiz's end card, once its stars have landed: looked at and pictured as `shot`; gives its words.
function literacy.endCard(shot)
  local looks = require "steps.looks"
  local content = "GameShowScene/GameOverPanel/Card/Content"
  waitUntil(content, 10, "the end card")
  wait(2)
  local card = text(content)
  looks.check(shot)
  screenshot(shot .. ".png")
  return card
end

return literacy
