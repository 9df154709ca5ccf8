-- The count-down before a game starts: a big number over a sun badge, a star to go; or a clock of time left.
return panel "CountDownPanel" {
  anchor = "stretch",
  box "bg" { anchor = "top", y = -70, size = { 360, 110 }, color = "#FFF6E5", radius = 28, raycastTarget = false },
  text "Title" { anchor = "top", y = -40, size = { 320, 40 }, text = "倒计时", fontSize = 28, align = "center",
                 color = "#3B3355", raycastTarget = false },
  text "Text" { anchor = "top", y = -90, size = { 320, 56 }, text = "00:00:00", fontSize = 44, bold = true,
                align = "center", color = "#3B3355", raycastTarget = false },
  -- The number shows only while the count plays: a panel waiting to be played shows nothing. It stands a little
  -- under the middle, clear of the band where the host's start toast shows while the count begins (down to 248
  -- units under the top edge).
  panel "centerBg" {
    y = -32, size = { 300, 300 }, active = false,
    circle "badge" { anchor = "stretch", color = "#FFC845", raycastTarget = false },
    circle "ring" { anchor = "stretch", color = "#FFF6E5", thickness = 10, raycastTarget = false },
    image "Image" { size = { 220, 220 }, preserveAspect = true, active = false, raycastTarget = false },
    text "Text" { anchor = "stretch", text = "3", fontSize = 180, bold = true, align = "center", color = "#3B3355",
                  raycastTarget = false },
  },
  script "AudioSource" {},
  script "CountDownPanel" {
    titleText = node "Title",
    countDownText = node "Text",
    numberSpriteArr = { sprite "game_kit/art/count_go" },
    -- A knock for each number and a call for "go".
    audioclipArr = { audio "mp3/CountDown/go", audio "mp3/CountDown/tick", audio "mp3/CountDown/tick",
                     audio "mp3/CountDown/tick" },
  },
}
