-- A child who taps without looking or listening: the same places in turn, at a steady rate, until the game ends.
-- Whatever the rate, such a run must end lost, on a card that does not praise it.
local endings = require "steps.endings"
local blind = {}

local function centre(path)
  local r = find(path).rect
  return { r[1] + r[3] / 2, r[2] + r[4] / 2 }
end

--- The screen points of nodes, taken once: the child keeps tapping there whatever comes over them.
function blind.points(paths)
  local points = {}
  for i, path in ipairs(paths) do points[i] = centre(path) end
  return points
end

--- Taps `points` in turn, one every `every` seconds, until the host's end card shows or `seconds` pass; gives how
--- many taps were made.
function blind.tapUntilCard(points, every, seconds)
  local card = endings.card .. "Content"
  local deadline = now() + seconds
  local taps = 0
  while not visible(card) and now() < deadline do
    taps = taps + 1
    tap(points[(taps - 1) % #points + 1])
    wait(every)
  end
  waitUntil(card, 30, "the end card")
  return taps
end

--- The card of a run that was not played: lost, at most one star, no number above `most` when it is given.
function blind.expectNoPraise(what, most)
  wait(2)
  local card = endings.read()
  log(("BLIND    %s: %s, %d stars, score %s, %q"):format(what, card.won and "won" or "lost", card.stars,
      tostring(card.score), card.words))
  expect(not card.won, what .. ": the card shows a loss")
  expect(card.stars <= 1, what .. ": at most one star, not " .. card.stars)
  if most ~= nil and card.score ~= nil then
    expect(tonumber(card.score) <= most, what .. ": no number above " .. most .. ", not " .. card.score)
  end
  local sent = {}
  for _, route in ipairs({ "mini/upload_data/", "students/play_score/" }) do
    for _, r in ipairs(requests(route)) do sent[#sent + 1] = r end
  end
  expect(#sent <= 1, what .. ": at most one result posted, not " .. #sent)
  return card, sent[1]
end

return blind
