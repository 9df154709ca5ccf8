-- options: --play-early
-- A challenge of two games played to its end: the birds sent home to their nests twice, the first round put in
-- order, the second put the wrong way round. The challenge then shows its result panel: the mascot cheering the
-- child on, a rosette with a tick for the first game and one with a cross for the second, each with its stars, and
-- the way home.
local looks = require "steps.looks"
local pp = require "steps.put_pitch"

local birds = require "steps.birds_challenge"

birds.serve("birds-challenge", "送小鸟回窝挑战", "Birds Challenge", { { "do", "mi", "sol" }, { "re", "fa", "la" } }, 3101)
local game = birds.game
local panel = "ChallengeResultPanel"

step "the first game: Do, Mi, Sol put in order"
openCard("games", "birds-challenge")
pp.round(game, 3)
looks.check "challenge-result-start"
screenshot "challenge-result-start.png"
local heard = pp.listen(game)
pp.order(game, heard, { "do", "mi", "sol" })
tap(game .. "arrow")

step "the second game: Re, Fa, La put the wrong way round"
waitUntil(function() return text("Canvas/Counter/Text") == "2/2" end, 20, "the second game")
pp.round(game, 3)
heard = pp.listen(game)
pp.order(game, heard, { "la", "fa", "re" })
looks.check "challenge-result-mid"
screenshot "challenge-result-mid.png"
tap(game .. "arrow")

step "the challenge's result: one game won, one not"
waitUntil(function() return find(panel) ~= nil and visible(find(panel).path .. "/Card/BackButton") end, 60,
          "the challenge's result")
wait(2.5)
local cardPath = find(panel).path .. "/Card/"
expect(#trace("error") == 0, "no caught fault")
expect(visible(cardPath .. "Try") and not visible(cardPath .. "Cheer"), "the mascot cheers the child on")
expect(not visible(cardPath .. "Trophy"), "no trophy for a challenge half won")
expect(visible(cardPath .. "Games/Game1/Right") and not visible(cardPath .. "Games/Game1/Wrong"), "a tick for the first")
expect(visible(cardPath .. "Games/Game2/Wrong") and not visible(cardPath .. "Games/Game2/Right"), "a cross for the second")
expect(visible(cardPath .. "Games/Game1/Star3/On"), "three stars for the first game")
expect(not visible(cardPath .. "Games/Game3"), "two games, two rosettes")
expectText(cardPath .. "Games/Game1/Name", "送小鸟回窝")
expectText(cardPath .. "Games/Game2/Name", "送小鸟回窝")
expectText(cardPath .. "Content", "过了1关，还有1关再练练")
looks.check "challenge-result-end"
screenshot "challenge-result-end.png"

step "the way on leads home"
tap(cardPath .. "BackButton")
waitUntil("MainCanvas/PanelLayer/HomePanel", 20, "the home screen")
expect(find(panel) == nil, "the panel is gone")
