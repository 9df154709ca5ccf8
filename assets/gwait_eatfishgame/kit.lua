-- The eat-fish scene: the sea with its conch on a rock, the big fish that swims towards it, the shoal of small fish
-- in the middle and the microphone sign. `kit.eatFishScene "Name" { script = "GWait_EatFishGame" }` gives the scene
-- of a game class. The small fish's local places are read in the root's space, so "small" stands at the centre.
local art = function(name) return sprite("gwait_eatfishgame/art/" .. name) end
local sound = function(name) return audio("gwait_eatfishgame/sounds/" .. name) end

local function smallFish()
  local places = { { -210, 90 }, { -60, 130 }, { 120, 100 }, { -150, -60 }, { 20, -20 }, { 190, -110 } }
  local list = {}
  for i, p in ipairs(places) do
    list[i] = image("fish" .. i) { x = p[1], y = p[2], size = { 96, 64 },
                                   sprite = art(i % 2 == 0 and "small_fish_blue" or "small_fish"),
                                   raycastTarget = false }
  end
  return list
end

return {
  eatFishScene = part(function(name, fields)
    local game = take(fields, "script", "GWait_EatFishGame")
    return panel(name) (rest(fields, {
      -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
      size = { 1334, 750 },
      image "sea" { anchor = "stretch", sprite = art "sea", raycastTarget = false },
      -- The conch on its rock is where the fish swim: it waits under the end card with the play.
      image "rock" { tag = "PlayOnly", x = 520, y = -150, size = { 200, 246 }, sprite = art "rock", raycastTarget = false },
      image "conch" { tag = "PlayOnly", x = 520, y = 0, size = { 160, 142 }, sprite = art "conch", raycastTarget = false },
      -- The fish wait under the end card with the conch.
      panel "small" { tag = "PlayOnly", size = { 640, 400 }, smallFish() },
      -- Its start is the left of the sea; the game puts it back there for every new game.
      panel "bigfish" { tag = "PlayOnly", anchorMin = { 0.1, 0.5 }, anchorMax = { 0.1, 0.5 }, x = 1, y = 1, size = { 260, 186 },
        image "mouth" { anchor = "stretch", sprite = art "big_fish", raycastTarget = false },
        image "bite" { anchor = "stretch", sprite = art "big_fish_bite", color = "#FFFFFF00", raycastTarget = false },
      },
      panel "Microphone" { tag = "PlayOnly", anchor = "bottomLeft", x = 110, y = 110, size = { 130, 130 },
        image "quiet" { anchor = "stretch", sprite = art "microphone", raycastTarget = false },
        image "heard" { anchor = "stretch", sprite = art "microphone_heard", raycastTarget = false, active = false },
      },
      -- What to do, for the play only: it steps aside from under a lesson's bars and the end card.
      kit.title "title" { tag = "PlayOnly", text = "发出声音，小鱼就游进海螺！", anchor = "top", y = -84,
                          size = { 720, 70 } },
      script "AudioSource" {},
      script(game) { biteClip = sound "bite", escapeClip = sound "escape" },
    }))
  end),
}
