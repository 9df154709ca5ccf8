-- What the games benchmark's heard-note scenarios share: the wait for a note's verdict, timed on the app's clock from
-- the moment its tone entered the microphone.
local heard = {}

-- How long a note may wait for its verdict (the benchmark's kHeardLimitMs): one not answered by then was never judged.
heard.limitSeconds = 3

-- Waits until `answered()` holds, at most the limit after `from` (when the note's tone entered the microphone), and
-- logs the wait: "judged_ms T", or "unjudged_ms LIMIT what" for a note that was never answered. Whether it was.
function heard.judged(answered, from, what)
  while not answered() do
    if now() >= from + heard.limitSeconds then
      log(string.format("unjudged_ms %.1f %s", heard.limitSeconds * 1000, what))
      return false
    end
    frames(1)
  end
  log(string.format("judged_ms %.1f", (now() - from) * 1000))
  return true
end

return heard
