-- Put the birds: a bird sits on its note; its friend waits under the staff. Listen to the pair, then drag the
-- friend (and its sharp or flat) onto the line or space of its note.
local art = "games/birds/art/"
local function fires()
  local list = {}
  for i = 1, 4 do
    list[i] = image("Fire" .. i) { x = ({ -120, 120, -70, 90 })[i], y = ({ 60, 40, -60, -50 })[i], size = { 60, 60 },
                                  sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false }
  end
  return list
end
return kit.birdStaffPage "PutBirdGameLayer" {
  staff = {
    panel "twoBirdbeatContentNode" {
      anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0 }, size = { 1334, 160 },
      image "TipString" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0.5 }, x = 560, size = { 220, 8 },
                          sprite = sprite(art .. "tipline"), color = "#FFFFFF00", raycastTarget = false },
      image "TipStringImg" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0 }, x = 560, size = { 220, 40 },
                             sprite = sprite(art .. "tipline"), color = "#FFFFFF00", raycastTarget = false },
      image "TipAddString" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0.5 }, size = { 120, 8 },
                             sprite = sprite(art .. "tipline"), color = "#FFFFFF00", raycastTarget = false },
      image "Finger" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, x = 930, y = -300, size = { 64, 74 },
                       sprite = sprite(art .. "arrow_down"), rotation = { 0, 0, 180 }, raycastTarget = false },
      script "PutBirdGameTouch" {
        tipImg = node "Tip/TipImg", lightImg = node "Tip/Light",
        tipString = node "Scroll View/contentNode/twoBirdbeatContentNode/TipString",
        tipStringImg = node "Scroll View/contentNode/twoBirdbeatContentNode/TipStringImg",
        tipAddString = node "Scroll View/contentNode/twoBirdbeatContentNode/TipAddString",
        fingerObj = node "Scroll View/contentNode/twoBirdbeatContentNode/Finger",
        fireImgArr = { node "Tip/Fire1", node "Tip/Fire2", node "Tip/Fire3", node "Tip/Fire4" },
      },
    },
  },
  panel "Tip" {
    tag = "PlayOnly", anchor = "right", x = -200, y = -40, size = { 0, 0 },
    image "Light" { size = { 220, 220 }, sprite = sprite(art .. "ring"), color = "#FFC84500", raycastTarget = false },
    image "TipImg" { size = { 140, 140 }, sprite = sprite(art .. "perfect"), color = "#FFFFFF00", raycastTarget = false },
    fires(),
  },
  panel "GameCount" {
    tag = "PlayOnly", anchor = "top", y = -70, size = { 560, 96 },
    box "CorrectBirdNumBG" {
      anchor = "left", x = 10, size = { 240, 88 }, color = "#FFD43B", radius = 30,
      image "Star" { anchor = "left", x = 14, size = { 60, 60 }, sprite = sprite(art .. "star"), raycastTarget = false },
      text "CorrectText" { anchor = "right", x = -14, size = { 140, 60 }, text = "0", fontSize = 40, bold = true,
                           align = "center", color = "#3B3355", raycastTarget = false },
    },
    box "TotalNumBG" {
      anchor = "right", x = -10, size = { 240, 88 }, color = "#FFF6E5", radius = 30,
      image "Bird" { anchor = "left", x = 14, size = { 66, 61 }, sprite = sprite(art .. "bird"), raycastTarget = false },
      text "LevelText" { anchor = "right", x = -14, size = { 140, 60 }, text = "0/0", fontSize = 40, bold = true,
                         align = "center", color = "#3B3355", raycastTarget = false },
    },
  },
  kit.button "HornBtn" {
    tag = "PlayOnly", anchor = "bottomLeft", x = 130, y = 100, color = "sky", onClick = call("BirdGameLayer", "PlaySubject"),
    image "Ear" { size = { 60, 60 }, sprite = sprite(art .. "ear"), raycastTarget = false },
    image "Img1" { x = 44, y = 20, size = { 10, 10 }, sprite = sprite(art .. "star"), raycastTarget = false },
    image "Img2" { x = 50, y = 0, size = { 10, 10 }, sprite = sprite(art .. "star"), raycastTarget = false },
    image "Img3" { x = 44, y = -20, size = { 10, 10 }, sprite = sprite(art .. "star"), raycastTarget = false },
  },
  kit.label "hint" { tag = "PlayOnly", text = "听一听，把小鸟放到它的家！", anchor = "bottom", y = 60, size = { 620, 48 },
                     color = "#3B3355" },
  script "BirdGameLayer" { gameType = "putBirdGame" },
}
