-- The woodpecker game: the woodpecker on its branch knocks a rhythm; the child listens, then knocks it back on the
-- log. Between levels the woodpecker climbs the tree to the next branch.
local art = "games/birds/art/"
local function centred(name, fields)
  fields.anchorMin = { 0.5, 0.5 }
  fields.anchorMax = { 0.5, 0.5 }
  return panel(name)(fields)
end
return panel "PeckerGame" {
  size = { 1334, 750 },
  image "Sky" { anchor = "stretch", color = "#BDE6FA", raycastTarget = false },
  -- The clouds drift down past the end card's place as the woodpecker climbs: they wait under the card with the tree.
  centred("Cloud", {
    tag = "PlayOnly", size = { 0, 0 },
    image "Cloud1" { x = -560, y = 260, size = { 180, 96 }, sprite = sprite(art .. "cloud"), raycastTarget = false },
    image "Cloud2" { x = -200, y = 300, size = { 150, 80 }, sprite = sprite(art .. "cloud"), raycastTarget = false },
    image "Cloud3" { x = 220, y = 240, size = { 200, 106 }, sprite = sprite(art .. "cloud"), raycastTarget = false },
  }),
  -- The trunk the woodpecker climbs runs through the end card's place from edge to edge: it waits under the card with
  -- the branches.
  centred("TreeTrunk", {
    tag = "PlayOnly", size = { 0, 0 },
    image "Piece" {
      x = 13, size = { 240, 750 }, sprite = sprite(art .. "trunk"), raycastTarget = false,
      image "Piece2" { size = { 240, 750 }, sprite = sprite(art .. "trunk"), raycastTarget = false },
    },
  }),
  centred("TreeRoot", {
    size = { 0, 0 },
    image "Wood" { tag = "PlayOnly", x = 13, size = { 240, 750 }, sprite = sprite(art .. "trunk"), raycastTarget = false },
    image "grass_3" { y = -335, size = { 1334, 80 }, color = "#7BD389", raycastTarget = false,
                      image "Tufts" { anchor = "top", y = 30, size = { 1334, 60 }, sprite = sprite(art .. "grass"),
                                      raycastTarget = false } },
  }),
  centred("Branch", {
    tag = "PlayOnly", y = -120, size = { 0, 0 },
    -- Branch 0 grows to the right of the trunk, branch 1 to the left; the seat is at each branch's far end.
    image "Right" {
      x = 318, scale = { -1, 1, 1 }, size = { 370, 80 }, sprite = sprite(art .. "branch"), raycastTarget = false,
      panel "Seat" { x = -90, y = 22, size = { 0, 0 },
                     image "Voice" { x = -10, y = 190, size = { 66, 70 }, sprite = sprite(art .. "note_voice"),
                                     raycastTarget = false } },
    },
    image "Left" {
      x = -292, size = { 370, 80 }, sprite = sprite(art .. "branch"), raycastTarget = false,
      panel "Seat" { x = -90, y = 22, size = { 0, 0 },
                     image "Voice" { x = -10, y = 190, size = { 66, 70 }, sprite = sprite(art .. "note_voice"),
                                     raycastTarget = false } },
    },
  }),
  image "Pecker" {
    size = { 120, 150 }, pivot = { 0.5, 0 }, color = "#00000000",
    image "PeckerAnim" {
      anchor = "stretch", sprite = sprite(art .. "pecker_sit"), raycastTarget = false,
      script "PeckerGameAnimEvent" { idleSprite = sprite(art .. "pecker_sit"), peckSprite = sprite(art .. "pecker_peck") },
    },
    script "Button" { transition = 0, onClick = call("PeckerGameMain", "TipReplay") },
  },
  image "ClickImage" {
    anchorMin = { 0.5, 0.5 }, anchorMax = { 0.5, 0.5 }, x = 440, y = -250, size = { 220, 140 },
    sprite = sprite(art .. "log"),
    image "Tip" { y = 115, size = { 64, 74 }, sprite = sprite(art .. "arrow_down"), raycastTarget = false },
    script "EventTriggerListener" { onPointerDown = call("PeckerGameMain", "OnButtonClick") },
  },
  -- The level flags are the play's progress: the end card says how the levels went, and they wait under it.
  row "Rounds" {
    tag = "PlayOnly", anchor = "top", y = -60, size = { 400, 80 }, spacing = 16, childAlignment = 4, childControlWidth = false,
    childControlHeight = false, childForceExpandWidth = false, childForceExpandHeight = false,
  },
  kit.button "TipButton" {
    anchor = "bottomLeft", x = 120, y = 90, color = "sky", onClick = call("PeckerGameMain", "TipReplay"),
    image "Ear" { size = { 64, 64 }, sprite = sprite(art .. "ear"), raycastTarget = false },
  },
  -- A level's result, over the play: the host's pause waits under its shade.
  kit.dialogShade "ResultPage" { color = "#3B335566",
    kit.card "Card" { size = { 560, 380 }, color = "paper" },
    box "CurScore" {
      y = 90, size = { 260, 96 }, color = "#FFD43B", radius = 30,
      text "CurScoreText" { anchor = "stretch", text = "0", fontSize = 56, bold = true, align = "center",
                            color = "#3B3355", raycastTarget = false },
    },
    box "CurEatNum" {
      y = -20, size = { 260, 84 }, color = "#FFF6E5", radius = 28,
      image "Log" { anchor = "left", x = 16, size = { 80, 52 }, sprite = sprite(art .. "log"), raycastTarget = false },
      text "CurEatNumText" { anchor = "right", x = -20, size = { 130, 60 }, text = "0", fontSize = 44, bold = true,
                             align = "center", color = "#3B3355", raycastTarget = false },
    },
    kit.button "ResultButton" { y = -130, icon = "next", color = "grass", onClick = call("PeckerGameMain", "ResultOnClick") },
  },
  panel "EndScorePanel" {
    anchor = "stretch", active = false,
    panel "EndScore" { text "EndScoreText" { size = { 200, 60 }, text = "0", fontSize = 40 } },
    panel "EndEatNum" { text "EndEatNumText" { size = { 200, 60 }, text = "0", fontSize = 40 } },
    panel "NoPassEnd" {
      panel "NoPassGame" {
        panel "NoPass" {
          kit.button "ReplayBtn" { icon = "again", onClick = call("PeckerGameMain", "GamePlayAgainClick") },
          kit.button "NextGameBtn" { icon = "next", onClick = call("PeckerGameMain", "PlayNextGameClick") },
        },
      },
      panel "LevelPass" { kit.button "ReplayBtn" { icon = "again", onClick = call("PeckerGameMain", "LevelEndReplayClick") } },
    },
    panel "PassEnd" {
      panel "Bg" {
        panel "BottomsBtns" {
          kit.button "Continue" { icon = "next", onClick = call("PeckerGameMain", "PlayNextGameClick") },
          kit.button "PassReplayBtn" { icon = "again", onClick = call("PeckerGameMain", "GamePlayAgainClick") },
        },
      },
    },
    panel "BlowFlower" {},
  },
  script "AudioSource" {},
  script "PeckerGameMain" {
    knockClip = audio "mp3/birds/pecker", tipClip = audio "mp3/birds/peckerTip", resultClip = audio "mp3/birds/result",
  },
}
