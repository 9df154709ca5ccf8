-- The grown-ups' buttons of the home screen, behind the parent gate: `grownUps.tap("SignInButton")` opens the gate
-- from the home screen, turns the ring once round and taps that button.
local grownUps = {}

local home = "MainCanvas/PanelLayer/HomePanel"
grownUps.gate = "MainCanvas/PanelLayer/ParentGatePanel/Card/Gate"
grownUps.panel = "MainCanvas/PanelLayer/GrownUpPanel/Card"

-- Opens the grown-ups' panel: the button, then one turn of the gate's ring, anticlockwise.
function grownUps.open()
  tap(home .. "/Buttons/GrownUpButton")
  waitUntil(grownUps.gate, 5, "the parent gate")
  arc(grownUps.gate, 57.8, 186, 500, 1.6)
  waitUntil(grownUps.panel, 5, "the grown-ups' panel past the gate")
end

function grownUps.tap(button)
  grownUps.open()
  tap(grownUps.panel .. "/" .. button)
end

-- Switches screen recording on for games on the grown-ups' screen recording page, and closes the page.
function grownUps.filmGamesOnScreen()
  local page = "MainCanvas/PanelLayer/ScreenRecordPanel/Card"
  grownUps.tap("ScreenVideoButton")
  waitUntil(function() return visible(page .. "/forGames") end, 10, "the screen recording page")
  tap(page .. "/forGames")
  expectText(page .. "/forGames/label", "游戏录屏：开")
  tap(page .. "/back")
  waitUntil(function() return not exists("MainCanvas/PanelLayer/ScreenRecordPanel") end, 5, "the page closed")
end

return grownUps
