-- Hand-catch-monster (type 81): little monsters fall towards the child's two hands; the child holds a hand and lets
-- go as a monster lands on it, and the monster is caught. Ten points a monster.
local art = function(name) return sprite("games/percussion/art/" .. name) end
local sound = function(name) return audio("games/percussion/sounds/" .. name) end
local ink = "#3B3355"
-- The hands' height above the bottom (the catch line), and how far above its beat a monster is placed.
local lineY, lift = 170, 50

-- One look of a monster: a picture with its miss mark and the dot of a dotted note.
local function look(name, picture, height, shown)
  return image(name) { size = { 110, height }, sprite = art(picture), raycastTarget = false, active = shown,
    image "Miss" { x = 36, y = 36, size = { 48, 48 }, sprite = art "miss", active = false, raycastTarget = false },
    circle "Dotted" { x = 64, y = -10, size = { 22, 22 }, color = ink, active = false, raycastTarget = false },
  }
end
local looks = {}
for _, hand in ipairs({ { "r", "monster_green" }, { "l", "monster_berry" } }) do
  for _, length in ipairs({ { "a", 600 }, { "2", 300 }, { "4", 150 }, { "8", 75 } }) do
    looks[#looks + 1] = look(length[1] .. hand[1], hand[2], length[2], false)
  end
end

return panel "HandCatchMonsterPanel" {
  size = { 1334, 750 },
  image "Backdrop" { anchor = "stretch", sprite = sprite "kit/art/backdrop_meadow", raycastTarget = false },
  image "lowBar" { anchor = "bottom", y = 60, size = { 1334, 120 }, sprite = art "low_bar", raycastTarget = false },
  panel "PanelWidget" { anchor = "stretch",
    -- Placed from the middle, so that its star and number sit on its card.
    kit.card "PanelScore" { tag = "PlayOnly", y = 267, size = { 240, 84 }, color = "paper",
      image "Star" { x = -70, size = { 60, 60 }, sprite = sprite "kit/art/icon_star", raycastTarget = false },
      text "Text" { x = 30, size = { 130, 64 }, text = "0", fontSize = 44, bold = true, align = "center",
                    color = ink, raycastTarget = false },
    },
    panel "CountDown" { anchor = "stretch" },
  },
  kit.button "BackBtn" { anchor = "topLeft", x = 90, y = -70, icon = "back", color = "sky", active = false },
  -- The listen-again button is the play's: it waits under the end card.
  kit.button "VoiceTips" { tag = "PlayOnly", anchor = "left", x = 100, y = 40, icon = "speaker", color = "sun",
                           onClick = call("HandCatchMonsterController", "OnVoiceTipsClick") },
  -- Where the two catch rings glow under the hands.
  image "RingLeft" { anchor = "bottom", x = -230, y = lineY, size = { 220, 100 }, sprite = art "catch_ring",
                     raycastTarget = false },
  image "RingRight" { anchor = "bottom", x = 230, y = lineY, size = { 220, 100 }, sprite = art "catch_ring",
                      raycastTarget = false },
  panel "Buttons" { anchor = "stretch",
    kit.noteLane "Button0" { lane = "HandCatchMonsterButtonOnTrigger", x = -230, y = lineY - 40, size = { 190, 190 },
                             picture = "hand_left", trigger = { 150, 60 }, triggerAt = { 0, 40 } },
    kit.noteLane "Button1" { lane = "HandCatchMonsterButtonOnTrigger", x = 230, y = lineY - 40, size = { 190, 190 },
                             picture = "hand_right", trigger = { 150, 60 }, triggerAt = { 0, 40 } },
  },
  -- The monsters fall inside this container, which scrolls down; its height puts a monster on the hands at its beat.
  panel "BeatOriPos" { anchor = "bottom", y = lineY - lift, size = { 0, 0 } },
  panel "BeatEffectOriPos" { anchor = "bottom", y = lineY, size = { 0, 0 } },
  text "AddScoreEffet" { anchor = "bottom", y = lineY + 120, size = { 160, 64 }, text = "+10", fontSize = 44,
                         bold = true, align = "center", color = "#FF7A6B", raycastTarget = false, active = false },
  -- The falling monster: a right-hand and a left-hand look, and the looks by length of the later versions.
  panel "HandCatchMonsterBeatNote" { size = { 110, 110 }, active = false,
    image "highLight" { size = { 160, 160 }, sprite = art "glow", active = false, raycastTarget = false },
    look("right", "monster_green", 110, true),
    look("left", "monster_berry", 110, false),
    looks,
    script "CircleCollider2D" { radius = 40 },
    script "Rigidbody2D" { bodyType = 1, gravityScale = 0 },
  },
  kit.noteBurst "BlowEffect" {},
  kit.noteSources "Sources" {},
  script "HandCatchMonsterController" {
    laneMarks = node "Buttons", laneButtons = node "Buttons",
    noteParent = node "BeatOriPos", effectParent = node "BeatEffectOriPos",
    noteTemplate = node "HandCatchMonsterBeatNote", effectTemplate = node "BlowEffect",
    accompaniment = node "Sources/Music", hitSource = node "Sources/Hits",
    laneSounds = { sound "stomp", sound "shootmLegs" },
    wrongSound = sound "wrong", resultSound = sound "result", tipSound = sound "catch_tip",
    scoreText = node "PanelWidget/PanelScore/Text", addScoreTemplate = node "AddScoreEffet",
    judgeLine = node "RingLeft",
    background = node "Backdrop", lowBar = node "lowBar",
  },
}
