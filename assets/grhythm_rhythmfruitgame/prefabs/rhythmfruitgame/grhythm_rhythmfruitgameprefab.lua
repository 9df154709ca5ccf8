-- The rhythm fruit game: fruits ride the score over a conveyor belt to its end; a tap while a fruit is there drops it
-- into the juice bottle (or, in the basket game, into the basket); a fruit nobody taps for falls away. At the end the
-- bee drinks the juice. The whole screen takes the taps.
local art = "grhythm_rhythmfruitgame/art/"
local basketFruits = {}
local fruitPictures = { "apple", "peach", "pear", "cherry1", "grape", "peach", "pear", "apple" }
for i = 1, 8 do
  basketFruits[#basketFruits + 1] = image("fruit" .. i) {
    x = -112 + ((i - 1) % 4) * 75, y = -20 + math.floor((i - 1) / 4) * 46, size = { 64, 88 },
    sprite = sprite(art .. fruitPictures[i]), preserveAspect = true, raycastTarget = false, active = false }
end
local fruitNames = {}
for i = 1, 8 do fruitNames[i] = node("lanzi/fruits/fruit" .. i) end

return image "GRhythm_RhythmFruitGamePrefab" {
  -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
  -- The backdrop is the look's, drawn when the look first opens: paper until then.
  size = { 1334, 750 }, color = "#FFF6E5",
  -- Drawn for landscape: an edition held upright turns while the game is open, in any host.
  script "LandscapeWhileOpen" {},
  -- The paper the notes under the belt are written on, so that a note never reads as one more fruit on a tree.
  box "NotesPaper" { tag = "PlayOnly", anchor = "topLeft", x = 300, y = -408, size = { 1100, 88 }, color = "#FFF6E5E6",
                     radius = 24, raycastTarget = false },
  -- The score, its fruits on the belt; the belt stands at the cursor.
  panel "mnPractice" { anchor = "top", y = -210, size = { 1334, 300 },
    panel "mnLayer" { anchor = "stretch", script "MusicalNotationGameLayer" {} },
    script "MusicalNotationGamePractice" { mnLayer = node "mnPractice/mnLayer" },
  },
  -- The juice bottle with its straw and the bee on it.
  panel "BottlePos" { tag = "PlayOnly", anchor = "bottomLeft", x = 150, y = 190, size = { 230, 330 },
    panel "Bottle" { anchor = "stretch",
      -- The glass is nearly opaque, so what rides on past the belt's end stays behind it; the juice is in front.
      image "Glass" { anchor = "stretch", sprite = sprite(art .. "bottle"), raycastTarget = false },
      image "Water" { anchor = "bottom", y = 14, size = { 170, 240 }, sprite = sprite(art .. "juice"),
                      raycastTarget = false, pivot = { 0.5, 0 } },
    },
    image "StrawEmpty" { anchor = "top", x = 40, y = 90, size = { 40, 260 }, sprite = sprite(art .. "straw"),
                         raycastTarget = false,
      image "StrawFull" { anchor = "stretch", sprite = sprite(art .. "straw_full"), raycastTarget = false },
      panel "FlyPos" { anchor = "top", x = 130, y = -10, size = { 140, 120 },
        image "BeeAnim" { anchor = "stretch", sprite = sprite(art .. "bee"), preserveAspect = true,
                          raycastTarget = false, script "AudioSource" {} },
      },
      panel "DrinkPos" { anchor = "top", x = 20, y = 90, size = { 140, 120 } },
    },
  },
  -- The basket game's basket, which fills with the fruit caught, and its flash: under where a caught fruit drops, low
  -- enough that its handle stays under the notes' paper; it goes with the play under the end card.
  image "lanzi" { tag = "PlayOnly", anchor = "bottomLeft", x = 120, y = 36, size = { 300, 210 }, sprite = sprite(art .. "basket"),
                  raycastTarget = false, active = false,
    image "light" { y = 40, size = { 360, 260 }, sprite = sprite(art .. "flash"), raycastTarget = false, active = false },
    panel "fruits" { y = 56, size = { 280, 150 }, basketFruits },
  },
  -- Where fruit goes: caught ones past the bottle's neck into it, lost ones down off the belt.
  panel "DropDownPos_1" { anchor = "bottomLeft", x = 265, y = 560, size = { 10, 10 } },
  panel "DropDownPos_2" { anchor = "bottomLeft", x = 265, y = 260, size = { 10, 10 } },
  panel "DropUpPos" { anchor = "bottomLeft", x = 760, y = -120, size = { 10, 10 } },
  -- Right of the top's middle, where a challenge shows its count of games.
  box "ScorePanel" { tag = "PlayOnly", anchor = "top", x = 300, y = -66, size = { 190, 86 }, color = "#FFC845", radius = 28,
                     raycastTarget = false,
    image "star" { anchor = "left", x = 10, size = { 56, 56 }, sprite = sprite "kit/art/icon_star", preserveAspect = true,
                   raycastTarget = false },
    text "Text" { anchor = "right", x = -14, size = { 100, 60 }, text = "0", fontSize = 44, bold = true,
                  align = "center", color = "#3B3355", raycastTarget = false },
  },
  panel "TouchImg" { anchor = "stretch",
    image "TouchEffect" { size = { 120, 120 }, sprite = sprite(art .. "touch"), color = "#FFFFFF00", raycastTarget = false,
      image "star1" { size = { 40, 40 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
      image "star2" { size = { 40, 40 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
      image "star3" { size = { 40, 40 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
      image "star4" { size = { 60, 60 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
    },
  },
  -- The camera's picture of the child while the play is filmed: below the way back.
  panel "CameraPanel" { anchor = "topLeft", x = 20, y = -150, size = { 260, 190 }, active = false,
    box "frame" { anchor = "stretch", color = "#3B3355", radius = 18 },
    rawImage "RawImage" { anchor = "stretch", size = { -12, -12 }, color = "#FFFFFF", raycastTarget = false },
  },
  image "Record" { anchor = "topRight", x = -200, y = -66, size = { 88, 88 }, sprite = sprite "kit/art/icon_record",
                   preserveAspect = true, raycastTarget = false, active = false },
  -- The filmed run's preview.
  image "Result" { anchor = "stretch", color = "#3B335566", active = false,
    panel "PlayPreviewVideo" { anchor = "stretch" },
  },
  -- After a filmed run: again, or go on.
  image "GameEnd" { anchor = "stretch", color = "#3B3355AA", active = false,
    kit.card "Card" { size = { 640, 400 } },
    image "bee" { y = 70, size = { 200, 170 }, sprite = sprite(art .. "bee_glad"), preserveAspect = true,
                  raycastTarget = false },
    panel "btns" { y = -110, size = { 520, 120 },
      kit.button "again" { x = -130, icon = "again", color = "sky" },
      kit.button "continue" { x = 130, icon = "next", color = "grass" },
    },
  },
  script "GRhythm_RhythmFruitGame" {
    mnPractice = node "mnPractice",
    light = node "lanzi/light", fruitArr = fruitNames,
    starImg1 = node "TouchImg/TouchEffect/star1", starImg2 = node "TouchImg/TouchEffect/star2",
    starImg3 = node "TouchImg/TouchEffect/star3", starImg4 = node "TouchImg/TouchEffect/star4",
    rawImage = node "CameraPanel/RawImage", recordObj = node "Record",
    beatNoteSpriteArr = { sprite(art .. "sign_half"), sprite(art .. "sign_quarter"), sprite(art .. "sign_quarter"),
                          sprite(art .. "sign_quarter"), sprite(art .. "sign_sixteenth"), sprite(art .. "sign_eighth_1"),
                          sprite(art .. "sign_eighth_2"), sprite(art .. "sign_grape_1"), sprite(art .. "sign_grape_2"),
                          sprite(art .. "sign_grape_3"), sprite(art .. "sign_grape_4") },
    loneEighthSprite = sprite(art .. "sign_eighth"),
    fruitSprites = { sprite(art .. "apple"), sprite(art .. "peach"), sprite(art .. "pear"), sprite(art .. "cherry1"),
                     sprite(art .. "cherry2"), sprite(art .. "grape") },
    beeIdleSpr = sprite(art .. "bee"), beeDrinkSpr = sprite(art .. "bee_drink"), beeFailSpr = sprite(art .. "bee_sad"),
    beeWinSpr = sprite(art .. "bee_glad"), drinkSound = audio "grhythm_rhythmfruitgame/sounds/drink",
    catchSound = audio "grhythm_rhythmfruitgame/sounds/catch", missSound = audio "grhythm_rhythmfruitgame/sounds/miss",
  },
}
