-- The photo booth, one part for both games: the live camera inside the chosen picture frame, the buttons on the
-- frame, the print overlay (QR code and invitation), the strip of frames that slides up from the bottom, and the
-- count-down. `kit.photoBooth "Name" { second = true }` builds the game with demonstration pictures.

local art = function(name) return sprite("games/photobooth/art/" .. name) end
local ink = "#3B3355"
local FRAME = { 920, 520 }
-- The frame stands a little below the middle, under the host's back button.
local coverY = -20

local parts = {}

parts.photoBooth = part(function(name, fields)
  local second = take(fields, "second", false)
  local slot = { size = { 228, 160 }, active = false,
    box "face" { anchor = "stretch", size = { 12, 12 }, color = "#FFF6E5", radius = 16, raycastTarget = true },
    image "Image" { anchor = "stretch", size = { 24, 24 }, preserveAspect = true, raycastTarget = false },
  }
  if second then
    slot[#slot + 1] = box "mark" { anchor = "stretch", color = "#00000000", radius = 16, outline = 6,
                                   outlineColor = "#FF7A6B", raycastTarget = false }
    slot[#slot + 1] = script "Toggle" { isOn = false }
  end
  -- The buttons' middle line along the frame's foot, which the second game moves up and down: a row of no height.
  local rowY = second and 90 or 24
  local cover = {
    size = FRAME, y = coverY, active = false, preserveAspect = false,
    image "Image" { anchor = "stretch", active = false, raycastTarget = false },
    panel "share" { anchor = "stretch", active = false,
      image "code" { anchor = "topRight", x = -70, y = -70, size = { 110, 110 }, raycastTarget = false },
      text "Text" { anchor = "top", x = -40, y = -80, size = { 600, 48 }, text = "", fontSize = 30, bold = true,
                    align = "center", color = ink, raycastTarget = false },
    },
    -- The booth's buttons belong to the play: they wait under the end card.
    panel "btns" { tag = "PlayOnly", anchor = "bottom", y = rowY, size = { 900, 0 },
      -- Right of the frame, level with its middle, so that it never covers the face being photographed.
      kit.button "take" { icon = "camera", word = "拍照", color = "sun", x = FRAME[1] / 2 + 104,
                          y = FRAME[2] / 2 - rowY, size = { 150, 130 } },
      kit.button "re" { icon = "again", label = "重拍", x = -300, color = "sky", active = false },
      kit.button "ok" { icon = "save", label = "保存", x = -100, color = "sun", active = false },
      kit.button "share" { icon = "share", label = "分享", x = 0, color = "berry", active = false },
      kit.button "goon" { icon = "next", label = "下一步", x = 300, color = "grass", active = false },
    },
  }
  if second then
    cover[#cover + 1] = image "signalImg" { anchor = "stretch", active = false, raycastTarget = false }
    cover[#cover + 1] = image "icon" { anchor = "topLeft", x = 70, y = -70, size = { 110, 110 },
                                       sprite = art "logo.svg", preserveAspect = true, active = false,
                                       raycastTarget = false }
  end
  -- The strip clips its slots at its viewport only, so that its tip can stand above it while it is slid away.
  local strip = {
    anchor = "bottom", y = 0, size = { 1334, 180 },
    script "Image" { color = "#3B3355CC" },
    script "ScrollRect" { horizontal = true, vertical = false, content = node "Scroll View/Viewport/Content",
                          viewport = node "Scroll View/Viewport" },
    panel "Viewport" { anchor = "stretch", script "RectMask2D" {},
      row "Content" { anchor = "left", size = { 1334, 160 }, spacing = 12, childControlWidth = false,
                      childForceExpandWidth = false, childAlignment = 3,
                      script "ContentSizeFitter" { horizontalFit = 2 } },
    },
  }
  if second then
    strip[#strip + 1] = box "tip" { anchor = "top", y = 100, size = { 460, 64 }, color = "#3B3355CC", radius = 32,
                                    active = false, raycastTarget = false,
      kit.label "Text" { anchor = "stretch", text = "点一点屏幕，换一个相框", icon = "tap", color = "#FFF6E5", fontSize = 28 } }
  end
  return panel(name) (rest(fields, { anchor = "stretch",
    -- The booth's stage round the frame; the live picture is as large as the frame and shows only through it, so
    -- that nothing of the room filmed runs on beyond the frame's edge.
    kit.backdrop "back" { picture = "stage" },
    rawImage "cameraimg" { size = FRAME, y = coverY, raycastTarget = false },
    image "coverImg" (cover),
    panel "Scroll View" (strip),
    panel "item" (slot),
    panel "countdown" { anchor = "stretch", active = false,
      text "Text" { size = { 300, 300 }, text = "3", fontSize = 200, bold = true, align = "center", color = "#FFF6E5",
                    raycastTarget = false },
    },
    script "AudioSource" {},
    script(second and "TakePhotoGame2" or "TakePhotoGame") {
      _audioClips = { audio "games/photobooth/audio/ready", audio "games/photobooth/audio/shutter" },
    },
  }))
end)

return parts
