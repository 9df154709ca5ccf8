-- options: --play-early
-- A long challenge, six games of sending the birds home, played to its end: four put in order, the second and the
-- fifth the wrong way round. Its result card lays the six rosettes out smaller, in two rows, each with its tick or
-- cross and its stars; the mascot cheers the child on, without the trophy, and the card holds to the look rules.
local looks = require "steps.looks"
local pp = require "steps.put_pitch"

local birds = require "steps.birds_challenge"

-- Each game's notes, low to high, and whether the child puts them in that order.
local games = {
  { notes = { "do", "mi", "sol" }, inOrder = true }, { notes = { "re", "fa", "la" }, inOrder = false },
  { notes = { "do", "re", "mi" }, inOrder = true }, { notes = { "fa", "sol", "la" }, inOrder = true },
  { notes = { "do", "fa", "la" }, inOrder = false }, { notes = { "re", "mi", "sol" }, inOrder = true },
}
local notes = {}
for i, g in ipairs(games) do notes[i] = g.notes end
birds.serve("long-challenge", "小鸟回家大挑战", "Long Birds Challenge", notes, 3201)
local game = birds.game
local panel = "ChallengeResultPanel"

openCard("games", "long-challenge")
for i, g in ipairs(games) do
  step("game " .. i .. (g.inOrder and ": put in order" or ": put the wrong way round"))
  if i > 1 then waitUntil(function() return text("Canvas/Counter/Text") == i .. "/" .. #games end, 20, "game " .. i) end
  pp.round(game, 3)
  local heard = pp.listen(game)
  local order = g.inOrder and g.notes or { g.notes[3], g.notes[2], g.notes[1] }
  pp.order(game, heard, order)
  if i == 4 then
    looks.check "challenge-long-mid"
    screenshot "challenge-long-mid.png"
  end
  tap(game .. "arrow")
end

step "the challenge's result: six rosettes in two rows, four ticked and two crossed"
waitUntil(function() return find(panel) ~= nil and visible(find(panel).path .. "/Card/BackButton") end, 60,
          "the challenge's result")
wait(3.5) -- every star has landed
local cardPath = find(panel).path .. "/Card/"
expect(#trace("error") == 0, "no caught fault")
expect(visible(cardPath .. "ManyGames") and not visible(cardPath .. "Games"), "the long challenge's smaller rosettes")
for i, g in ipairs(games) do
  local rosette = cardPath .. "ManyGames/Game" .. i
  expect(visible(rosette .. (g.inOrder and "/Right" or "/Wrong")) and
         not visible(rosette .. (g.inOrder and "/Wrong" or "/Right")), "game " .. i .. "'s mark")
  if g.inOrder then expect(visible(rosette .. "/Star3/On"), "three stars for game " .. i) end
end
expect(not visible(cardPath .. "ManyGames/Game7"), "six games, six rosettes")
local top, bottom = find(cardPath .. "ManyGames/Game1").rect, find(cardPath .. "ManyGames/Game5").rect
expect(bottom[2] + bottom[4] <= top[2], "the fifth game starts the second row, below the first")
expect(visible(cardPath .. "Try") and not visible(cardPath .. "Trophy"), "cheered on, no trophy for a challenge not won")
expectText(cardPath .. "Content", "过了4关，还有2关再练练")
looks.check "challenge-long-end"
screenshot "challenge-long-end.png"

step "the way on leads home"
tap(cardPath .. "BackButton")
waitUntil("MainCanvas/PanelLayer/HomePanel", 20, "the home screen")
