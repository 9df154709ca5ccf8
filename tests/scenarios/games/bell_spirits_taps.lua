-- timeout: 900
-- The bell spirits by taps: the child strikes the glowing bells of every beat (one wrong bell on the way, which the
-- spirits shake off), the chord of the last beat with two fingers, keeps the filmed take, saves, uploads and shares it.
local spirits = require "steps.bell_spirits"

step "open the bell spirits; the count of three"
spirits.open("bell-spirits-taps")

step "a wrong bell, then the right one"
spirits.turn(spirits.melody[1])
tap(spirits.grid .. "5")
waitUntil(function() return soundEnds("uhOh.mp3") >= 1 end, 10, "uh-oh")
expectText(spirits.score, "0")
spirits.strike(spirits.melody[1])
spirits.right(10, spirits.melody[1])

step "the rest of the melody"
for i = 2, #spirits.melody do
  spirits.turn(spirits.melody[i])
  if i == 2 then spirits.shot("bell-spirits-taps-mid") end
  if i == 3 then
    -- A child who waits is asked again, every little while: the spirits sing their notes once more.
    local function sung()
      local n = 0
      for _, s in ipairs(trace("sound")) do if s.name:find("bell_spirits/sounds/note_", 1, true) then n = n + 1 end end
      return n
    end
    local before = sung()
    wait(22)
    expect(sung() >= before + 2, "the turn's notes sung twice more while the child waited: " .. sung() - before)
  end
  spirits.strike(spirits.melody[i])
  spirits.right(10 * i, spirits.melody[i])
end

step "keep the take, save it, share it"
spirits.keep("bell-spirits-taps")
spirits.publish("bell-spirits-taps")

step "continue to the end card"
spirits.finish("bell-spirits-taps")
