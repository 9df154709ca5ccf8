-- Steps the bird games' scenarios share: where their pages hang and how a monster is shot.
local birds = {}

birds.shoot = "GameShowScene/Host/ShotDownBirdGameLayer(Clone)/"
birds.over = "GameShowScene/GameOverPanel/Card/Content"

--- Waits until the monster of beat `beat` waits at the cannon, then taps the bullet numbered `number`.
function birds.shootAt(game, beat, number)
  waitUntil(function() return visible(game .. "Scroll View/contentNode/beatContentNode/ccNode-" .. beat .. "/stringNode-1") end,
            20, "the monster of beat " .. beat .. " at the cannon")
  tap(game .. "GunParent/BulletGrid/Bullet" .. number)
end

--- The counter of shot monsters reads `shown`.
function birds.shots(game, shown)
  waitUntil(function() return text(game .. "CountPanel/BirdBG/AllNum") == shown end, 5, "the counter at " .. shown)
end

birds.two = "GameShowScene/Host/TwoBirdGameLayer(Clone)/"
birds.five = "GameShowScene/Host/FiveBirdGameLayer(Clone)/"

--- Waits for the birds of a singing page and for the count-down to end (the clock starts with the listening).
function birds.listening(game)
  waitUntil(game .. "Scroll View/contentNode/twoBirdbeatContentNode/ccNode-0", 15, "the first bird")
  waitUntil(function() return text(game .. "VoiceGameCount/TimeBG/TimeText") ~= "00:00" end, 15, "the clock")
end

--- The counter of birds set free reads `shown`.
function birds.freed(game, shown)
  waitUntil(function() return text(game .. "VoiceGameCount/BirdNumBG/ResuceText") == shown end, 5,
            "the counter at " .. shown)
end

--- The word of the pitch line beside the current bird.
function birds.pitchWord(game)
  return text(game .. "Scroll View/contentNode/tipPanelContentNode/TipPanel/VoiceLine/TipText")
end

return birds
