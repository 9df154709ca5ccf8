-- The gramophone: drag the record from its rest place onto the gramophone, and listen to the music to its end.
-- Node names are the game's contract: "gramophone/point", "point/record", "point/record/hand", "gramophone/beat",
-- "Progress".
return panel "GramophoneGame" {
  anchor = "stretch",
  kit.backdrop "room",
  -- Placed from the centre: the root takes its size from the host only once it is there.
  -- The sign says what to do next in the play: it waits under the host's end card.
  kit.card "sign" {
    tag = "PlayOnly", y = 257, size = { 560, 96 }, color = "#FFF6E5",
    text "words" { anchor = "stretch", text = "把唱片放到留声机上", fontSize = 36, bold = true, align = "center",
                   color = "#3B3355", raycastTarget = false,
    image "icon" { anchor = "left", size = { 50, 50 }, sprite = sprite "kit/art/icon_note", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
  },
  image "gramophone" {
    x = 250, y = -30, size = { 440, 480 }, sprite = sprite "games/choice/art/gramophone", raycastTarget = false,
    panel "point" {
      x = -20, y = 10, size = { 220, 220 },
      -- The mark shows where the record goes; it can be touched, so a finger can aim at it.
      image "Image" { anchor = "stretch", sprite = sprite "games/choice/art/record_place" },
    },
    image "beat" {
      x = -150, y = 150, size = { 200, 160 }, sprite = sprite "games/choice/art/notes", active = false,
      raycastTarget = false,
    },
  },
  panel "point" {
    x = -330, y = -40, size = { 240, 240 },
    kit.card "shelf" { y = -10, size = { 270, 270 }, color = "#FFE9C2", radius = 40 },
    -- The record's own picture is its shadow, seen only while it is carried; the whole disc takes the drag.
    image "record" {
      size = { 240, 240 }, sprite = sprite "games/choice/art/record_shadow", color = "#FFFFFF00",
      image "disc" { size = { 220, 220 }, sprite = sprite "games/choice/art/record", raycastTarget = false },
      image "hand" { size = { 110, 110 }, sprite = sprite "kit/art/icon_tap", preserveAspect = true, raycastTarget = false },
    },
  },
  kit.bar "Progress" { tag = "PlayOnly", y = -300, size = { 720, 36 }, value = 0, color = "sun" },
  script "AudioSource" {},
  script "GramophoneGameLayer" {
    audios = { audio "games/choice/sounds/gramophone_prompt", audio "games/choice/sounds/gramophone_reminder" },
  },
  script "GramophoneGame" {},
}
