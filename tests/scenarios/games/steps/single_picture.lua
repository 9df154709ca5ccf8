-- Playing the one-picture-at-a-time games as a child: wait for each picture to arrive in the middle, then answer
-- it on the on-screen keyboard or on a piano the microphone hears.
local single = {}

single.game = "GameShowScene/Host/SinglePicturePlayGameLayer(Clone)"
single.content = single.game .. "/ContentNode/SinglePictureBeatContentNode"
single.picture = single.content .. "/ccNode-0/imageNode"
single.score = single.game .. "/Bg/ScoreBg/ScoreText"
single.switch = single.game .. "/Bg/SelectPianoToggle"
local keys = single.game .. "/Keyboard/KeyScroll/KeyContent/PianoCom/"
single.key = {
  E3 = keys .. "whiteKeyGroup/32-E  -小字组",
  C4 = keys .. "whiteKeyGroup/40-C  -小字1组", D4 = keys .. "whiteKeyGroup/42-D -小字1组",
  E4 = keys .. "whiteKeyGroup/44-E  -小字1组", G4 = keys .. "whiteKeyGroup/47-G  -小字1组",
  A4 = keys .. "whiteKeyGroup/49-A  -小字1组", F4 = keys .. "whiteKeyGroup/45-F   -小字1组",
  ["C#4"] = keys .. "blackKeyGroup/41-C# -小字1组", ["D#4"] = keys .. "blackKeyGroup/43-D# -小字1组",
  ["F#4"] = keys .. "blackKeyGroup/46-F# -小字1组", ["G#4"] = keys .. "blackKeyGroup/48-G# -小字1组",
  ["A#4"] = keys .. "blackKeyGroup/50-A# -小字1组",
}

--- The picture on show has arrived in the middle of the screen (and shows `sprite`, when given).
function single.arrived(sprite)
  local p = find(single.picture)
  if not (p and p.visible and p.rect) then return false end
  if sprite and not (p.sprite and p.sprite:find(sprite, 1, true)) then return false end
  local middle = screenSize()[1] / 2
  return math.abs(p.rect[1] + p.rect[3] / 2 - middle) < 4
end

--- Waits up to `seconds` (15) for the next picture (the one showing `sprite`) to arrive; `what` names it.
function single.await(sprite, what, seconds)
  waitUntil(function() return single.arrived(sprite) end, seconds or 15, what or sprite)
  frames(2) -- it takes answers once its slide has ended
end

--- The game is running: it has started after the host's guide.
function single.waitForPlay()
  wait(4) -- the start-up advert and the game's guide
end

--- Opens the game from the home screen's games shelf and waits until it plays; with `keyboard`, switches to the
--- on-screen keyboard.
function single.open(keyboard)
  openCard("games", "single-picture")
  waitUntil(single.game .. "/Keyboard", 20, "the keyboard")
  single.waitForPlay()
  if keyboard then single.useKeyboard() end
end

--- Switches to the on-screen keyboard.
function single.useKeyboard()
  tap(single.switch)
  waitUntil(function() return not visible(single.game .. "/Mask") end, 3, "the keyboard uncovered")
end

--- How many times a sound whose name holds `name` has played.
function single.played(name)
  local n = 0
  for _, e in ipairs(trace("sound")) do if e.name:find(name, 1, true) then n = n + 1 end end
  return n
end

return single
