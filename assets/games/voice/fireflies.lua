-- Fireflies in the evening garden: the louder the child sings, the more fireflies glow and the brighter the garden.
local art = "games/voice/art/"
local lamps = {}
for i = 1, 22 do
  local row = (i - 1) // 11
  local k = (i - 1) % 11
  local x = (k - 5) * 92 + row * 46 - 23
  local y = 110 - row * 120 + 22 * math.sin(k * 1.3 + row)
  lamps[#lamps + 1] = image("firefly" .. i) {
    x = x, y = y, size = { 80, 80 }, sprite = sprite(art .. "firefly_off"), preserveAspect = true,
    raycastTarget = false,
    image "lit" { size = { 96, 96 }, sprite = sprite(art .. "firefly_on"), preserveAspect = true, raycastTarget = false,
                  active = false },
  }
end

return panel "PitchGame_new" {
  -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
  size = { 1334, 750 },
  image "bgImg" {
    anchor = "stretch", sprite = sprite(art .. "night_garden"), raycastTarget = false,
    image "maskImg" { anchor = "stretch", sprite = sprite(art .. "moonlight"), raycastTarget = false },
    panel "lampTrans" { tag = "PlayOnly", y = 40, size = { 1200, 360 }, lamps },
    kit.title "title" { tag = "PlayOnly", text = "唱起来，让萤火虫亮起来！", anchor = "top", x = -40, y = -56, size = { 680, 70 },
                        color = "#FFF6E5" },
    kit.button "BackBtn" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62, active = false },
    panel "MicrophoneImg" {
      anchor = "bottom", y = 130, size = { 150, 200 },
      circle "ring" { size = { 170, 170 }, color = "#FFF6E5", raycastTarget = false },
      image "quiet" { size = { 100, 134 }, sprite = sprite(art .. "microphone_quiet"), raycastTarget = false },
      image "Image" { size = { 100, 134 }, sprite = sprite(art .. "microphone"), filled = "vertical",
                      raycastTarget = false },
    },
    kit.bar "Progressbar" { tag = "PlayOnly", anchor = "bottom", y = 30, size = { 640, 30 }, color = "sun", value = 1 },
    -- The seconds left, clear of the host's pause button in the top right corner.
    kit.card "TimeImg" {
      tag = "PlayOnly", anchor = "top", x = 395, y = -66, size = { 150, 96 }, color = "grass",
      text "Text" { anchor = "stretch", text = "30s", fontSize = 48, bold = true, align = "center", color = "#3B3355",
                    raycastTarget = false },
    },
  },
  script "NewPitchGameCtrl" {
    speakSprite = sprite(art .. "microphone_quiet"),
    listenSprite = sprite(art .. "microphone"),
  },
}
