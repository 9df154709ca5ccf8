-- A child who strikes a drum without listening: a stroke at a steady rate from the start of the run to its end, and
-- what the practice must not say of such a run.
local strokes = require "steps.strokes"
local blindStrokes = {}

--- Strikes every `every` seconds until the run's post to `posts` comes; gives the post. `every` may also be a
--- function that gives the seconds to the next stroke, for a hand that keeps no steady time.
function blindStrokes.strike(every, posts)
  local deadline = now() + 120
  local gap = type(every) == "function" and every or function() return every end
  while #requests(posts) == 0 and now() < deadline do
    playing(strokes.stroke)
    wait(gap())
  end
  waitUntil(function() return #requests(posts) == 1 end, 30, "the run's post")
  return requests(posts)[1]
end

-- The grades a hand that does not listen must not earn: a lesson's branch may ask for any of them.
local earned = { "A+", "A", "B+", "B", "C+", "C" }

--- The run is posted not passed, with no grade of C or better, and ends on the result card, which says so: it offers
--- no way on to the next lesson and cheers nothing.
function blindStrokes.expectNotPraised(what, sent)
  log("BLIND    " .. what .. ": " .. sent)
  expect(sent:find('"is_pass":"0"', 1, true), what .. ": not passed: " .. sent)
  for _, grade in ipairs(earned) do
    expect(not sent:find('"score_level":"' .. grade .. '"', 1, true), what .. ": no grade " .. grade .. ": " .. sent)
  end
  local card = strokes.result()
  expect(not visible(card .. "/NextButton"), what .. ": the card of a run not passed offers no way on")
  -- Its rank and level grow in after the digits.
  wait(3)
  expect(text(card .. "/Score/Rank/Number") == "未排名",
         what .. ": a take not passed has no place among the class's: " .. text(card .. "/Score/Rank/Number"))
  expect(not drawn(card .. "/Level/Badge"), what .. ": no rosette for a take not passed")
  for _, t in ipairs(measured().texts) do
    for _, word in ipairs({ "往下学", "真棒", "太棒", "恭喜" }) do
      expect(not (t.text or ""):find(word, 1, true), what .. ": no praise on the card: " .. t.text)
    end
  end
  return card
end

--- Knocks at random, seeded, as a child knocks on a drum without listening: one to three knocks 0.15 to 0.45 s apart,
--- then a pause of 0.2 to 2.5 s. A function for `strike`.
function blindStrokes.knocks(seed)
  local state = seed
  local function roll(n)
    state = (state * 1103515245 + 12345) % 2147483648
    return state % n
  end
  local left = 0
  return function()
    if left == 0 then
      left = 1 + roll(3)
    end
    left = left - 1
    if left > 0 then return 0.15 + roll(4) / 10 end
    return 0.2 + roll(24) / 10
  end
end

--- A practice from the practice shelf, struck blind from its start to its card: opens `run.card`, waits for
--- `run.play` and taps it, strikes every `run.every` seconds and checks the post to `run.posts`; looks at the card as
--- `run.shot`.
function blindStrokes.play(run)
  local looks = require "steps.looks"
  openCard("practice", run.card)
  waitUntil(run.play, 25, "the scene")
  wait(1)
  tap(run.play)
  blindStrokes.expectNotPraised(run.shot, blindStrokes.strike(run.every, run.posts))
  looks.check(run.shot)
  screenshot(run.shot .. ".png")
end

return blindStrokes
