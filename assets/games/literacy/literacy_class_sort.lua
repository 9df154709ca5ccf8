-- The literacy sorting quiz: a train of numbered carriages (the targets), a row of start slots under it holding the
-- pictures, and OK at the side with a hand that shows once every picture rides the train. Node names are the game's
-- contract: child i of "targets" is target i, child i of "slots" is picture i's start slot, and a picture (made from
-- "picturePrefab") has its picture in "Image".
local art = function(name) return sprite("games/literacy/art/" .. name) end
local xs = { -390, -130, 130, 390 }

local targets, slots = {}, {}
for i, x in ipairs(xs) do
  -- A carriage's pivot lies three quarters along it: the game takes a picture a quarter of the width left of it.
  -- Its number stands over its roof, clear of the picture it carries.
  targets[#targets + 1] = image("target" .. i) {
    x = x + 55, pivot = { 0.75, 0.5 }, size = { 220, 200 }, sprite = art "target_frame", raycastTarget = false,
    text "number" { anchor = "top", y = 44, size = { 60, 40 }, text = tostring(i), fontSize = 32, bold = true,
                    align = "center", color = "#7CC8F2", raycastTarget = false },
  }
  slots[#slots + 1] = image("slot" .. i) { x = x, size = { 200, 180 }, sprite = art "slot_frame", raycastTarget = false }
end

return panel "GAnswer_LiteracyClassSort" {
  anchor = "stretch",
  -- Drawn for landscape: an edition held upright turns while the game is open.
  script "LandscapeWhileOpen" {},
  kit.backdrop "backdrop" { picture = "meadow" },
  text "title" { y = 300, size = { 600, 60 }, text = "", fontSize = 36, align = "center", color = "#3B3355",
                 raycastTarget = false, active = false },
  panel "audioToggle" { size = { 10, 10 }, script "Toggle" {} },
  kit.button "audioBtn" { x = -560, y = 40, size = { 110, 110 }, icon = "speaker", label = "", active = false },
  image "rail" { y = -70, size = { 1100, 90 }, sprite = art "train", raycastTarget = false },
  panel "targets" { y = 40, size = { 1040, 200 }, targets },
  panel "slots" { y = -235, size = { 1040, 180 }, slots },
  kit.button "okBtn" { x = 575, y = -235, size = { 150, 130 }, icon = "check", label = "", color = "grass" },
  image "tip" { x = 575, y = -110, size = { 96, 96 }, sprite = sprite "kit/art/icon_tap", preserveAspect = true,
                rotation = { 0, 0, 180 }, raycastTarget = false, active = false },
  -- The carry layer: a picture in the finger draws above everything else.
  panel "pictures" { anchor = "stretch" },
  image "picturePrefab" { size = { 180, 170 }, sprite = art "picture_card", active = false,
    image "Image" { anchor = "stretch", size = { -40, -40 }, preserveAspect = true, raycastTarget = false,
                    script "AspectRatioFitter" { aspectMode = 3, aspectRatio = 1 } },
  },
  script "LiteracyClassSort" {
    title = node "title",
    audioToggle = node "audioToggle",
    audioBtn = node "audioBtn",
    choicePosTransParent = node "slots",
    targetParent = node "targets",
    itemParent = node "pictures",
    itemPrefab = node "picturePrefab",
    okBtn = node "okBtn",
    startTrainTipObj = node "tip",
    resultAudioClip = audio "games/literacy/sounds/all_placed",
  },
}
