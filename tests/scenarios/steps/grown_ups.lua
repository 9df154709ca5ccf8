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

return grownUps
