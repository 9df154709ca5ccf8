-- Animal rhythm on the meadow: the rabbit hops on quarter notes and the tortoise crawls on half notes; press a key
-- of the lit black-key group on the piano, or tap the clap button, on every beat.
local art = function(name) return sprite("games/rhythm/animal/art/" .. name) end
local five = function(name) return { art(name), art(name), art(name), art(name), art(name) } end
return panel "ExperienceRhythmGameLayer" {
  size = { 1334, 750 },
  kit.backdrop "meadow" {},
  panel "SlotMachine" {
    anchor = "stretch",
    -- Taps on the meadow count as claps: between the keyboard and the start toast under the top band.
    image "ClickBg" { anchor = "center", x = -20, y = 20, size = { 900, 188 }, color = "#00000000" },
    panel "MusicScoreImg" { anchor = "center", y = 260, size = { 0, 0 }, panel "NoteParent" {} },
    -- Left of centre, so that the fourth animal stands clear of the clap button.
    panel "FruitsContent" { tag = "PlayOnly", anchor = "center", x = -100, y = 90, size = { 1000, 240 } },
    button "TouchImg" { tag = "PlayOnly", anchor = "center", x = 560, y = 120, size = { 150, 150 }, sprite = art "clap",
                        transition = 2 },
    text "Times" { anchor = "top", y = -60, size = { 10, 10 }, text = "00:00", fontSize = 24, active = false,
                   raycastTarget = false },
  },
  kit.rhythmScore "Score" {},
  panel "FruitParent" { anchor = "center", size = { 0, 0 } },
  image "Effect" { anchor = "center", size = { 120, 120 }, sprite = art "sparkle", raycastTarget = false },
  -- The keys and the clap button belong to the play: they wait under the end card.
  kit.pianoKeyboard "Keyboard" { tag = "PlayOnly", anchor = "bottom", size = { 1334, 300 } },
  image "CountDownImg" { anchor = "center", y = 100, size = { 240, 240 }, sprite = art "count_3",
                         raycastTarget = false, active = false },
  script "GameObjectPool" {},
  script "MusicPracticeManager" {},
  script "ExperienceRhythmGameLayer" {
    rabbitSprites = five "rabbit", rabbitLitSprites = five "rabbit_lit",
    tortoiseSprites = five "tortoise", tortoiseLitSprites = five "tortoise_lit",
    cicadaSprites = five "cicada", cicadaLitSprites = five "cicada_lit",
    countDownSpriteArr = { art "count_3", art "count_2", art "count_1", art "count_go" },
    keyboardObj = node "Keyboard", effectObj = node "Effect",
  },
}
