-- What the child heard, read from the trace's sounds: a sound counts each time it began, under the file or clip it
-- was played from ("…/mp3/touch.mp3", "mp3/CountDown/tick").
local heard = {}

-- A drum's strike, as a tap lands on a drum or a rhythm field.
heard.strike = "mp3/touch.mp3"
-- The knock of one number of a count-in.
heard.countIn = "mp3/CountDown/tick"

--- How many times a sound whose name holds one of `parts` (a text or a list) has begun, after the app's time
--- `since` (seconds, as `now()` gives it; from the start unless told).
function heard.count(parts, since)
  if type(parts) == "string" then parts = { parts } end
  local n = 0
  for _, e in ipairs(trace("sound")) do
    if (e.t or 0) > (since or -1) then
      for _, part in ipairs(parts) do
        if (e.name or ""):find(part, 1, true) then
          n = n + 1
          break
        end
      end
    end
  end
  return n
end

--- The answers judged wrong whose words hold `what` ("let pass": the notes or beats nobody played), and how many of
--- them no sound whose name holds `sound` began with (within 0.2 s).
function heard.judgedWrong(what, sound)
  local found, unheard = 0, 0
  local sounds = trace("sound")
  for _, a in ipairs(trace("answer")) do
    if a.name == "wrong" and (a.text or ""):find(what, 1, true) then
      found = found + 1
      local with = false
      for _, s in ipairs(sounds) do
        if (s.name or ""):find(sound, 1, true) and math.abs(s.t - a.t) < 0.2 then with = true; break end
      end
      if not with then unheard = unheard + 1 end
    end
  end
  return found, unheard
end

return heard
