-- A voice sliding slowly up and down, as a child whistles a slide: it passes through every note on its way and holds
-- none.
local slide = {}

-- Two octaves up from C4 and down again, four semitones a second (four times slower than a siren; a slower or quicker
-- glide with PELLOMAR_SCENARIO_GLIDE, in semitones a second), then a breath.
local semitonesASecond = tonumber(option("glide", "4")) or 4
slide.from, slide.to, slide.seconds, slide.breath = 261.63, 1046.5, 24 / semitonesASecond, 1

--- Slides at `semitonesASecond` from now on.
function slide.at(semitonesASecond) slide.seconds = 24 / semitonesASecond end

--- The notes of one slide up and down, as the microphone hears them ({midi, seconds, hertz, with the next, glides to
--- hertz}; a rest is -1).
function slide.notes()
  return { { 0, slide.seconds, slide.from, 0, slide.to }, { 0, slide.seconds, slide.to, 0, slide.from },
           { -1, slide.breath, 0 } }
end

--- Slides up and down once, sung, and waits until it has been heard or `stop()` holds.
function slide.sing(stop)
  if not __hear(slide.notes(), "voice") then fail("this build has no microphone to hear with") end
  while __feedPending() > 0 and not (stop and stop()) do wait(0.1) end
end

--- Slides on until `done()` holds or `seconds` of app time have passed.
function slide.singUntil(done, seconds)
  local deadline = now() + seconds
  while not done() and now() < deadline do slide.sing(done) end
end

return slide
