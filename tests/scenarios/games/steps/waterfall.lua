-- The keyboard waterfall's screen: its keys by note, and playing the notes as their blocks reach the keys.
local looks = require "steps.looks"
local endings = require "steps.endings"
local waterfall = {}

waterfall.game = "GameShowScene/Host/GRhythm_PianoWaterfallFlowGamePrefab(Clone)"
local keys = waterfall.game .. "/Field/Content/Zoom/PianoCom/whiteKeyGroup/"
waterfall.key = {
  C3 = "28-C   -小字组", G3 = "35-G  -小字组", C4 = "40-C  -小字1组", E4 = "44-E  -小字1组", G4 = "47-G  -小字1组",
}
local WHITE = "#FFFFFFFF"
-- The hands' colours: the right hand's notes pink, the left hand's blue.
waterfall.colour = { C3 = "#73CEF4FF", G3 = "#73CEF4FF", C4 = "#F989A8FF", E4 = "#F989A8FF", G4 = "#F989A8FF" }

function waterfall.keyPath(note) return keys .. waterfall.key[note] end

--- The pause menu is down and stands alone over the play: no control of the game but the menu's card takes a touch
--- (a child would press what peeks out beside it; the keys stay the child's instrument), and its words, when shown,
--- stand on the card. `game` is the screen's path (the game show's game unless told).
function waterfall.pauseMenu(game)
  game = game or waterfall.game
  local menu = game .. "/TopPanel"
  local card = menu .. "/Card"
  waitUntil(function() return visible(card .. "/StartButton") end, 2, "the pause menu")
  wait(0.6)
  for _, t in ipairs(measured().targets) do
    local inGame, onCard = t.path:find(game .. "/", 1, true) == 1, t.path:find(card, 1, true) == 1
    local key = t.path:find(game .. "/Field/", 1, true) == 1
    if inGame and not onCard and not key and t.path ~= menu and t.reachable then
      fail(t.path .. " takes a touch beside the pause menu")
    end
  end
  local hint = card .. "/Hint"
  if visible(hint) then
    local c, h = find(card).rect, find(hint).rect
    expect(h[1] >= c[1] and h[1] + h[3] <= c[1] + c[3] and h[2] >= c[2] and h[2] + h[4] <= c[2] + c[4],
           "the pause menu's words stand on its card")
  end
end

--- The curtain rises on the start music, then the count-down; the game is on once the curtain is gone.
function waterfall.start(picture)
  waitUntil(function() return exists(waterfall.game .. "/CurtainRisesAndFallsPanel") end, 20, "the game")
  waitUntil(function() return visible(waterfall.game .. "/CurtainRisesAndFallsPanel") end, 10, "the curtain")
  wait(1)
  expect(visible(waterfall.game .. "/CurtainRisesAndFallsPanel/CurtainRisesPanel"), "the curtain rises on its music")
  looks.check(picture)
  screenshot(picture)
  waitUntil(function() return not visible(waterfall.game .. "/CurtainRisesAndFallsPanel") end, 15,
            "the curtain to rise")
  -- Then the count-down, over the keys C3 to C5 that fill the screen.
  local function ticks()
    local n = 0
    for _, e in ipairs(trace("sound")) do if e.name:find("CountDown/tick", 1, true) then n = n + 1 end end
    return n
  end
  waitUntil(function() return ticks() > 0 end, 3, "the count-down")
  local c3, c5 = find(waterfall.keyPath("C3")), find(keys .. "52-C    -小字2组")
  expect(c3.rect[1] >= -2 and c3.rect[1] < 20, "C3 is the first key on the screen")
  local right = c5.rect[1] + c5.rect[3]
  expect(math.abs(right - screenSize()[1]) <= 2, "C5 is the last key on the screen, whole, at its edge: " .. right)
  local d5 = find(keys .. "54-D   -小字2组")
  expect(d5.rect[1] >= screenSize()[1] - 2, "no sliver of the key after C5: it starts at " .. d5.rect[1])
  -- Each do above the first is marked by its octave: one dot over C4's name, two over C5's.
  local function dots(key)
    local n = 0
    for _, d in ipairs({ "dot1", "dot2" }) do
      if visible(key .. "/SingName/topText/" .. d) then n = n + 1 end
    end
    return n
  end
  expect(text(waterfall.keyPath("C3") .. "/SingName") == "do" and dots(waterfall.keyPath("C3")) == 0, "C3 is do")
  expect(text(waterfall.keyPath("C4") .. "/SingName") == "do" and dots(waterfall.keyPath("C4")) == 1,
         "C4 is do with one dot")
  expect(text(keys .. "52-C    -小字2组/SingName") == "do" and dots(keys .. "52-C    -小字2组") == 2,
         "C5 is do with two dots")
end

--- Each note's key lights in its hand's colour as its block reaches the keys; the child presses it then.
function waterfall.press(notes, picture)
  for i, note in ipairs(notes) do
    local key = waterfall.keyPath(note)
    waitUntil(function() return find(key).color ~= WHITE end, 15, "the key of " .. note .. " to light")
    expect(find(key).color == waterfall.colour[note], note .. " lights in its hand's colour: " .. find(key).color)
    tap(key)
    if picture and i == 2 then
      expect(visible(waterfall.game .. "/PauseButton") and not visible("GameShowScene/PlayCtrl"),
             "one pause button while playing, the game's own")
      looks.check(picture)
      screenshot(picture)
    end
  end
end

--- The notes reach the keys and nobody plays them.
function waterfall.letPass(notes)
  for _, note in ipairs(notes) do
    local key = waterfall.keyPath(note)
    waitUntil(function() return find(key).color ~= WHITE end, 15, "the key of " .. note .. " to light")
  end
end

--- The curtain falls on the end music, then the result goes to the server once and the end card follows the take
--- (`outcome` "won" or "lost").
function waterfall.ended(picture, outcome, seen)
  waitUntil(function() return visible(waterfall.game .. "/CurtainRisesAndFallsPanel/CurtainFallsPanel") end, 20,
            "the falling curtain")
  wait(1)
  looks.check(picture)
  screenshot(picture)
  return endings.check(116, outcome, seen)
end

return waterfall
