-- Knock the drum: the score's picture hangs on the wall; knock anywhere in time with the music and every note hit
-- lights up on the picture.
local art = function(name) return sprite("games/rhythm/knock/art/" .. name) end
local creation = function(name) return sprite("games/rhythm/creation/art/" .. name) end
return panel "KnockDrumGame" {
  size = { 1334, 750 },
  -- The drum takes the knocks; it waits under the dialogs and the end card.
  image "Backdrop" { anchor = "stretch", sprite = sprite "kit/art/backdrop_room", raycastTarget = false },
  kit.card "StaveCard" { anchor = "center", y = 110, size = { 900, 320 },
    image "staveImg" { size = { 840, 280 }, raycastTarget = false },
  },
  button "Drum" { tag = "PlayOnly", anchor = "center", x = 40, y = -220, size = { 320, 220 }, sprite = art "drum", transition = 2,
                 onClick = call("KnockDrumGame", "Knock") },
  image "Rabbit" { tag = "PlayOnly", anchor = "center", x = -250, y = -210, size = { 160, 184 }, sprite = creation "rabbit_play1",
                   raycastTarget = false },
  box "TimeObj" { anchor = "top", x = -330, y = -64, size = { 180, 80 }, color = "#FFF6E5", radius = 26,
                  raycastTarget = false, active = false,
    text "Text" { anchor = "stretch", text = "00:00", fontSize = 40, bold = true, align = "center", color = "#3B3355",
                  raycastTarget = false },
  },
  kit.rhythmScore "ScoreObj" {},
  kit.button "SubmitBtn" { anchor = "bottomRight", x = -120, y = 80, icon = "check", color = "grass", active = false },
  kit.button "NextBtn" { anchor = "bottomRight", x = -120, y = 80, icon = "next", color = "sky", active = false,
    text "NextText" { anchor = "bottom", y = -30, size = { 200, 40 }, text = "", fontSize = 28, align = "center",
                      color = "#3B3355", raycastTarget = false },
  },
  panel "ResultObj" { anchor = "stretch", active = false },
  panel "ResultPanel" { anchor = "stretch", active = false },
  -- The count of three before the music.
  panel "CountDown" { anchor = "stretch", active = false,
    circle "Round" { size = { 260, 260 }, color = "#FFC845", raycastTarget = false },
    text "Text" { size = { 240, 240 }, text = "3", fontSize = 150, bold = true, align = "center", color = "#3B3355",
                  raycastTarget = false },
  },
  -- One lit note on the picture; copies are laid over the notes.
  box "HintItem" { size = { 60, 60 }, color = "#FFC84500", radius = 14, raycastTarget = false },
  script "MusicPracticeManager" {},
  script "KnockDrumGame" {
    mpManager = node "KnockDrumGame", staveImg = node "StaveCard/staveImg", submitBtn = node "SubmitBtn",
    nextBtn = node "NextBtn", nextText = node "NextBtn/NextText", timeObj = node "TimeObj",
    timeText = node "TimeObj/Text", scoreObj = node "ScoreObj", scoreText = node "ScoreObj/Text",
    countDownText = node "CountDown/Text", resultObj = node "ResultObj", resultPanel = node "ResultPanel",
    hintItemObj = node "HintItem",
  },
}
