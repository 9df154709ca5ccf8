-- Volume lamps on a stage: the louder the child sings, the more bulbs light up and the further the warm light
-- reaches across the stage, for thirty seconds.
local art = "games/voice/art/"
local lamps = {}
for i = 1, 13 do
  local x = (i - 7) * 88
  local y = -12 * math.cos((i - 7) / 6 * math.pi / 2) -- the wire sags in the middle
  lamps[#lamps + 1] = image("lamp" .. i) {
    x = x, y = y, size = { 72, 108 }, sprite = sprite(art .. "bulb_off"), preserveAspect = true, raycastTarget = false,
    image "lit" { anchor = "stretch", sprite = sprite(art .. "bulb_on"), preserveAspect = true, raycastTarget = false,
                  active = false },
  }
end

return panel "PitchGame" {
  -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
  size = { 1334, 750 },
  image "bgImg" {
    anchor = "stretch", sprite = sprite(art .. "stage"), raycastTarget = false,
    -- The glow's pivot lies beyond its right edge: at x = 0 none of it shows, at a screen's width all of it.
    image "maskImg" { pivot = { 7 / 6, 0.5 }, size = { 4002, 750 }, sprite = sprite(art .. "glow"), raycastTarget = false },
    -- The lamps' wire runs wider than the end card: it waits under it with the lamps.
    box "wire" { tag = "PlayOnly", y = 150, size = { 1180, 6 }, color = "#3B3355", radius = 3, raycastTarget = false },
    panel "lampTrans" { tag = "PlayOnly", y = 100, size = { 1180, 120 }, lamps },
    kit.title "title" { tag = "PlayOnly", text = "大声唱，点亮小灯泡！", anchor = "top", y = -150, size = { 760, 70 }, color = "#FFF6E5" },
    kit.button "BackBtn" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62, active = false },
    panel "MicrophoneImg" {
      y = -150, size = { 150, 200 },
      circle "ring" { size = { 190, 190 }, color = "#FFF6E5", raycastTarget = false },
      image "quiet" { size = { 120, 160 }, sprite = sprite(art .. "microphone_quiet"), raycastTarget = false },
      image "Image" { size = { 120, 160 }, sprite = sprite(art .. "microphone"), filled = "vertical",
                      raycastTarget = false },
    },
    kit.bar "Progressbar" { tag = "PlayOnly", anchor = "bottom", y = 56, size = { 640, 36 }, color = "sun", value = 1 },
    -- The seconds left, clear of the host's pause button in the top right corner.
    kit.card "TimeImg" {
      tag = "PlayOnly", anchor = "top", x = 395, y = -66, size = { 150, 96 }, color = "sun",
      text "Text" { anchor = "stretch", text = "30s", fontSize = 48, bold = true, align = "center", color = "#3B3355",
                    raycastTarget = false },
    },
  },
  script "PitchGameCtrl" {
    speakSprite = sprite(art .. "microphone_quiet"),
    listenSprite = sprite(art .. "microphone"),
    isMiniGame = false,
  },
}
