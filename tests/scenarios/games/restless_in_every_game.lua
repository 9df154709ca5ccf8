-- timeout: 1200
-- parts: 8
-- also: --seed 4242
-- A restless child in every game: each card of the games shelf is opened from the home screen, touched, dragged,
-- backed out of and sent to the background at random (PELLOMAR_SCENARIO_ACTIONS a game, 30 by default), and left
-- for the home screen again. A caught fault ends the run with the game and the actions that led to it; the same
-- `--seed` plays the same run again. Under ctest the shelf is eight tests side by side, each on an eighth of the cards,
-- and eight more on a second seed, another child's path through the same games.
local screens = require "steps.screens"

local actions = option("actions", 30)
local games = {}
for _, target in ipairs(screens.targets()) do
  if target.within and target.within:find("Shelf_games", 1, true) then games[#games + 1] = target end
end
-- A part walks every n-th card of the screens, so it holds an n-th of the shelf.
local _, parts = screens.part()
expect(#games * (parts or 1) >= 30, "the games shelf has its cards: " .. #games .. " in this part")

local opened = 0
for i, target in ipairs(games) do
  step("a restless child in " .. target.name)
  screens.open(target)
  wait(2)
  if not screens.atHome(target) then opened = opened + 1 end
  monkey(actions, { home = screens.home, seed = seed() + i })
  -- The child may have scrolled the shelf or gone on from the game to other cards and screens over it: home is where
  -- the home screen's own buttons are, a few screens back.
  step("leave " .. target.name)
  screens.leave({ path = screens.home .. "/Buttons/GrownUpButton", name = target.name }, 40)
end
log(("restless: %d games opened, %d actions in each"):format(opened, actions))
expect(opened == #games, ("every game opened: %d of %d"):format(opened, #games))
