-- A voice sliding slowly up and down, as a child whistles a slide: it passes through every note on its way, steady
-- for a moment on each small step, and holds none.
local slide = {}

-- Two octaves up from C4 and down again, in steps of 40 ms: six seconds each way (16 cents a step, four times
-- slower than a siren), then a breath.
slide.from, slide.to, slide.seconds, slide.step, slide.breath = 261.63, 1046.5, 6, 0.04, 1

--- The notes of one slide up and down, as the microphone hears them ({midi, seconds, hertz}; a rest is -1).
function slide.notes()
  local steps = math.floor(slide.seconds / slide.step)
  local list = {}
  local function at(i) return slide.from * (slide.to / slide.from) ^ (i / steps) end
  for i = 0, steps do list[#list + 1] = { 0, slide.step, at(i) } end
  for i = steps, 0, -1 do list[#list + 1] = { 0, slide.step, at(i) } end
  list[#list + 1] = { -1, slide.breath, 0 }
  return list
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
