-- The pieces the falling-note games share: a falling note, a lane's touch area, the burst of a hit and the sound
-- sources.
local art = function(name) return sprite("games/percussion/art/" .. name) end

local parts = {}

-- A part's root: the fields it did not take, `defaults` where they say nothing, its own children first.
local function root(fields, defaults, own)
  local out = {}
  for k, v in pairs(defaults) do out[k] = v end
  for k, v in pairs(fields) do if type(k) ~= "number" then out[k] = v end end
  for _, v in ipairs(own) do out[#out + 1] = v end
  for _, v in ipairs(fields) do out[#out + 1] = v end
  return out
end

-- `kit.fallingNote "name" { size = 110, picture = "monster_green", radius = 40 }`: a picture with the trigger the
-- lanes feel and its miss mark as first child.
parts.fallingNote = part(function(name, fields)
  local size = take(fields, "size", 110)
  local picture = take(fields, "picture", "beat_note")
  local radius = take(fields, "radius", size * 0.4)
  local own = {
    image "Miss" { x = size * 0.32, y = size * 0.32, size = { 48, 48 }, sprite = art "miss", active = false,
                   raycastTarget = false },
    script "CircleCollider2D" { radius = radius },
    script "Rigidbody2D" { bodyType = 1, gravityScale = 0 },
  }
  return image(name)(root(fields, { size = { size, size }, sprite = art(picture), raycastTarget = false,
                                    active = false }, own))
end)

-- `kit.noteLane "Button0" { lane = "HandCatchMonsterButtonOnTrigger", x, y, size, picture, trigger, triggerAt }`: a
-- lane's touch area, `y` above the bottom, with the trigger where its notes are judged.
parts.noteLane = part(function(name, fields)
  local lane = take(fields, "lane", "BeatNoteController")
  local trigger = take(fields, "trigger", { 120, 60 })
  local triggerAt = take(fields, "triggerAt", { 0, 0 })
  local picture = take(fields, "picture", "drum_pad")
  return image(name)(root(fields, { anchor = "bottom", sprite = art(picture), preserveAspect = true }, {
    script "BoxCollider2D" { isTrigger = true, size = trigger, offset = triggerAt },
    script(lane) {},
  }))
end)

-- The burst a hit leaves.
parts.noteBurst = part(function(name, fields)
  return image(name)(root(fields, { size = { 150, 150 }, sprite = art "burst", raycastTarget = false,
                                    active = false }, {}))
end)

-- The accompaniment's source and the hits' source.
parts.noteSources = part(function(name, fields)
  return group(name)(root(fields, {}, { group "Music" { script "AudioSource" {} },
                                       group "Hits" { script "AudioSource" {} } }))
end)

return parts
