-- The music-synthesis band, one part for each of its pieces and both looks: the panel (a clock at the top, the stage
-- slots in the middle, the shelf of waiting figures at the bottom), a stage slot and an instrument figure.
-- `kit.bandStage "Name" { controller = "...", backdrop = "stage" }` builds a panel; node names are the game's contract.

local art = function(name) return sprite("games/instruments/synthesis/art/" .. name) end

local parts = {}

-- The slots stand under "StagePos" at the places the game gives them, a row above the next; the stage is shrunk so
-- that the back row stays below the toast band and the front row above the shelf.
parts.bandStage = part(function(name, fields)
  local controller = take(fields, "controller", "MusicSynthesisController")
  local backdrop = take(fields, "backdrop", "stage")
  return image(name) (rest(fields, {
    anchor = "stretch", sprite = sprite("kit/art/backdrop_" .. backdrop), raycastTarget = false,
    -- The clock: seconds left, and a bar that empties with them.
    kit.card "TimeImg" {
      tag = "PlayOnly",
      y = 300, size = { 210, 76 }, color = "paper", radius = 38,
      image "clock" { x = -58, size = { 56, 56 }, sprite = sprite "kit/art/icon_clock", preserveAspect = true,
                      raycastTarget = false },
      text "Text" { x = 26, size = { 120, 60 }, text = "60s", fontSize = 40, bold = true, align = "center",
                    color = "#3B3355", raycastTarget = false },
    },
    kit.bar "Progressbar" { y = 238, size = { 360, 24 }, color = "sun", value = 1,
                            minValue = 0, maxValue = 60 },
    panel "StagePos" { y = -40, size = { 10, 10 }, scale = { 0.8, 0.8, 1 } },
    -- The shelf and the figures still on it are the play's own: they wait under the end card.
    scrollView "ScrollPos" {
      tag = "PlayOnly", y = -278, size = { 1040, 176 }, sprite = art "shelf", horizontal = true, vertical = false,
      movementType = 2, content = node "ScrollPos/AniViewport/Content", viewport = node "ScrollPos/AniViewport",
      panel "AniViewport" {
        anchor = "stretch", script "RectMask2D" { padding = { 20, 0, 20, 0 } },
        row "Content" { anchor = "left", pivot = { 0, 0.5 }, x = 30, size = { 0, 170 }, spacing = 40,
                        childAlignment = 3, childControlWidth = false, childControlHeight = false,
                        childForceExpandWidth = false, childForceExpandHeight = false,
                        script "ContentSizeFitter" { horizontalFit = 2 } },
        panel "BackPosition" { anchor = "left", x = 110, size = { 10, 10 } },
      },
    },
    -- A carried figure, or one flying back, draws here above everything.
    panel "StoragePos" { anchor = "stretch" },
    -- The host's own back button leads home and the game speaks no tip: these stay hidden.
    kit.button "HomeBtn" { icon = "home", anchor = "topLeft", x = 60, y = -60, active = false },
    kit.button "TipBtn" { icon = "speaker", anchor = "topRight", x = -60, y = -60, active = false },
    script(controller) {},
  }))
end)

parts.bandSlot = part(function(name, fields)
  local picture = take(fields, "picture", "slot")
  return image(name) (rest(fields, {
    size = { 180, 112 }, sprite = art(picture),
    script "Button" { transition = 0 },
    panel "Light" { size = { 10, 10 },
      image "Image" { size = { 210, 126 }, sprite = art "slot_light", raycastTarget = false },
    },
  }))
end)

-- A figure: its own clear image takes the finger, its first child shows the player; the node's point is near its
-- feet, so that on a slot it stands on the riser.
parts.bandFigure = part(function(name, fields)
  local picture = take(fields, "picture", nil)
  local frames = take(fields, "frames", false)
  local body = { anchor = "stretch", preserveAspect = true, raycastTarget = false }
  if picture then body.sprite = art(picture) end
  body[#body + 1] = frames and script "AnimatorImage" {} or script "Animator" {}
  return image(name) (rest(fields, {
    size = { 140, 168 }, pivot = { 0.5, 0.22 }, color = "#FFFFFF00",
    image "Body" (body),
  }))
end)

return parts
