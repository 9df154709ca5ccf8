-- The study-pitch game: on a lake, the staff across the top, its fire at the left end where the notes slide to;
-- below it the monster on its boat, waiting to eat the notes sounded right; bubbles that bring each note rise from
-- the right. At the bottom the keyboard (with the piano picture over it while a real piano is heard) or the row of
-- eight bells. The game-over card holds the share, five stars and the word, and the next, again and retry buttons;
-- what belongs to the play (`PlayOnly`) waits under it, so that the card speaks alone.
local art = function(name) return sprite("games/pitch/art/study/" .. name) end
local sound = function(name) return audio("games/pitch/audio/" .. name) end
local ink = "#3B3355"

local bells = {}
for n = 1, 8 do
  bells[n] = image(tostring(n)) { size = { 120, 108 }, sprite = art("bell_" .. n), preserveAspect = true,
    image "glow" { size = { 150, 150 }, sprite = art "bell_glow", raycastTarget = false, active = false },
  }
end

local stars = {}
local starNodes = {}
for i = 1, 5 do
  stars[i] = image("Star" .. i) { x = (i - 3) * 96, size = { 84, 84 }, sprite = sprite "game_kit/art/star_off",
                                   preserveAspect = true, raycastTarget = false }
  starNodes[i] = node("GameOver/Stars/Star" .. i)
end

return panel "GRhythm_StudyPitchGame" {
  size = { 1334, 750 },
  image "Bg" { anchor = "stretch", sprite = sprite "games/pitch/art/crocodile/river", raycastTarget = false },
  box "ScoreBg" { tag = "PlayOnly", anchor = "top", x = 250, y = -30, size = { 240, 96 }, color = "#FFF6E5", radius = 30,
    image "star" { anchor = "left", x = 16, size = { 64, 64 }, sprite = sprite "kit/art/icon_star",
                   preserveAspect = true, raycastTarget = false },
    text "ScoreText" { anchor = "stretch", x = 30, text = "0", fontSize = 48, bold = true, align = "center",
                       color = ink, raycastTarget = false },
  },
  kit.pianoToggle "PianoToggle" { tag = "PlayOnly", anchor = "top", x = -300, y = -30 },
  kit.button "HiddenButton" { tag = "PlayOnly", anchor = "top", x = 420, y = -30, size = { 96, 96 }, icon = "eye" },
  -- The staff, from the fire on the left to where the notes come in on the right; wider than the end card, it waits
  -- under it.
  kit.card "StaffCard" { tag = "PlayOnly", anchor = "top", y = -130, size = { 1040, 200 }, color = "#FFF6E5",
    panel "mnPractice" { anchor = "stretch",
      panel "mnLayer" { anchor = "stretch", size = { -40, 0 }, script "MusicalNotationGameLayer" {} },
      script "MusicalNotationGamePractice" { mnLayer = node "StaffCard/mnPractice/mnLayer" },
    },
    image "Mask" { anchor = "stretch", color = "#FFF6E5B0", raycastTarget = false },
  },
  panel "Fire" { anchor = "topLeft", x = 400, y = -225, size = { 130, 190 },
    image "frie" { anchor = "bottom", size = { 130, 200 }, sprite = art "flare", raycastTarget = false,
                   component "CanvasGroup" { alpha = 0 } },
    image "fire" { anchor = "bottom", size = { 110, 150 }, sprite = art "fire", raycastTarget = false,
                   component "CanvasGroup" { alpha = 1 } },
  },
  -- The boat, and the monster's place on it.
  image "Boat" { anchor = "left", x = 560, y = -75, size = { 360, 96 }, sprite = art "boat", raycastTarget = false,
    image "Oar" { anchor = "right", x = -10, y = 24, size = { 40, 140 }, pivot = { 0.5, 0.8 }, sprite = art "oar",
                  raycastTarget = false },
  },
  panel "MonsterStart" { anchor = "left", x = 560, y = -20, size = { 10, 10 } },
  image "Monster" { anchor = "left", x = 560, y = -20, size = { 140, 146 }, sprite = art "monster_idle",
                    raycastTarget = false },
  panel "QiPaoPoint" { anchor = "topRight", x = -110, y = -300, size = { 10, 10 } },
  kit.pianoKeyboard "Keyboard" { tag = "PlayOnly", anchor = "bottom", y = 4, size = { 1100, 247 } },
  image "KeyboardMask" { tag = "PlayOnly", anchor = "bottom", y = 4, size = { 1100, 247 }, color = "#FFF6E5F2",
    image "piano" { size = { 360, 220 }, sprite = sprite "games/piano/art/mic_piano", raycastTarget = false },
  },
  row "Clocks" { tag = "PlayOnly", anchor = "bottom", y = 40, size = { 1140, 130 }, spacing = 20, childAlignment = 4,
    childForceExpandWidth = false, childForceExpandHeight = false, active = false,
    bells,
  },
  kit.card "GameOver" { size = { 760, 520 }, active = false,
    group "Stars" { y = 170, stars },
    text "EndScore" { y = 70, size = { 300, 90 }, text = "0", fontSize = 72, bold = true, align = "center",
                      color = ink, raycastTarget = false },
    text "EndText" { y = -30, size = { 640, 60 }, text = "", fontSize = 34, align = "center", color = ink,
                     raycastTarget = false },
    kit.button "Next" { x = 170, y = -160, size = { 260, 104 }, icon = "next", label = "下一关", color = "grass" },
    kit.button "Again" { x = -170, y = -160, size = { 260, 104 }, icon = "again", label = "再来", color = "sky" },
    kit.button "Restart" { y = -160, size = { 260, 104 }, icon = "again", label = "重来", color = "sun",
                           onClick = call("GRhythm_StudyPitchGame", "OnRestartButton") },
  },
  script "GRhythm_StudyPitchGame" {
    mnPractice = node "StaffCard/mnPractice", keyboardManager = node "Keyboard", PianoToggle = node "PianoToggle",
    keyBoradMask = node "KeyboardMask", ClockParent = node "Clocks", monster = node "Monster",
    monsterStartPosition = node "MonsterStart", frie = node "Fire/frie", fire = node "Fire/fire", chuan = node "Boat",
    jiang = node "Boat/Oar", qiPaoPoint = node "QiPaoPoint", mask = node "StaffCard/Mask",
    qipaoSprite = art "bubble", scoreSprite = art "score_fly", firePitch = art "fire_pitch",
    monsterIdle = art "monster_idle", monsterEat = art "monster_eat",
    score = node "ScoreBg/ScoreText", endScore = node "GameOver/EndScore", gameEndText = node "GameOver/EndText",
    gameOverBg = node "GameOver", nextButton = node "GameOver/Next", againButton = node "GameOver/Again",
    restart = node "GameOver/Restart", hiddenButton = node "HiddenButton",
    starImages = starNodes, endStarSprites = { sprite "game_kit/art/star_on", sprite "game_kit/art/star_off" },
    clip = { sound "gulp", sound "buzz", sound "burn" },
  },
}
