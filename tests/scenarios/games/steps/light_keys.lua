-- The black-key game (76): its keyboard's keys by name, and the groups of two and then of three black keys pressed
-- in turn, as its scenarios play them.
local light = {}

light.game = "GameShowScene/Host/PanelLightenPianoKey(Clone)"
local keys = light.game .. "/Background/GameArea/Mask/Keyboard/KeyScroll/KeyContent/PianoCom/"
function light.white(name) return keys .. "whiteKeyGroup/" .. name end
function light.black(name) return keys .. "blackKeyGroup/" .. name end
light.score = light.game .. "/Background/PanelWidget/PanelScore/Text"

--- Waits for the grey keyboard and the mascot's first marker, once the start-up advert has gone.
function light.open()
  step "three grey octaves and the mascot's first hint"
  waitUntil(light.white("40-C  -小字1组"), 15, "the keyboard")
  wait(4)
  expect(visible(light.game .. "/Background/GameArea/Piano/two_4"), "a marker over the first group")
end

--- A key of each group of two, then of each group of three: the points after the first group and after the twos are
--- `first` and `twos`; `mid` is called once the twos are lit.
function light.groups(first, twos, mid)
  step "the groups of two black keys"
  tap(light.black("41-C# -小字1组"))
  wait(0.5)
  expect(text(light.score) == first, "points after the first group: " .. text(light.score))
  tap(light.white("52-C    -小字2组"))
  wait(0.3)
  tap(light.white("66-D    -小字3组"))
  wait(0.5)
  expect(text(light.score) == twos, "points after the twos: " .. text(light.score))
  if mid then mid() end

  step "the groups of three black keys end the game"
  tap(light.white("45-F   -小字1组"))
  wait(0.3)
  tap(light.black("58-F# -小字2组"))
  wait(0.3)
  tap(light.white("75-B  -小字3组"))
end

return light
