-- Hands results to the server over and over until the process is killed (PELLOMAR_SCENARIO_ROUNDS for fewer): quaver
-- jump played in silence, so that the frog falls in at the first pad and the round's result goes out, then again.
local game = "GameShowScene/Host/QuaverJumpPrefab(Clone)/"
local over = "GameShowScene/GameOverPanel/Card/"
waitUntil("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton", 30, "the home screen")
openCard("games", "quaver-jump")
waitUntil(game .. "GameContent/Row/QuaverLotus-1", 15, "the pads")
for i = 1, option("rounds", 100000) do
  step("result " .. i)
  waitUntil(over .. "Content", 30, "the game-over panel")
  tap(over .. "LeftButton")
  waitUntil(function() return not exists("GameShowScene/GameOverPanel") end, 5, "the panel gone")
end
