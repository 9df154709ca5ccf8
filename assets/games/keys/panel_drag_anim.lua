-- Animals onto the piano's registers: the hippo, the sheep and the bird wait above a three-octave piano whose low,
-- middle and high parts are their homes. Node names are the game's contract: "Background/GameArea/Anims/<animal>",
-- "Background/GameArea/Piano/<register>Area", "Background/PanelWidget" with "PanelScore", "PanelMessage",
-- "PanelCountDown/TextCountDown" and "ButtonReplay". A dancing animal shows its "dance" child.
local art = function(name) return sprite("games/keys/art/" .. name) end

local function animal(name, x)
  return image(name) {
    x = x, y = 40, size = { 190, 171 }, sprite = art(name), preserveAspect = true,
    image "dance" { anchor = "stretch", sprite = art(name .. "_dance"), preserveAspect = true, raycastTarget = false,
                    active = false, script "SpriteAnimation" {} },
  }
end

local function area(name, x)
  -- A register is found under the finger by a ray, so it takes hits (and no touches: it has no handler).
  return box(name) { x = x, size = { 356, 250 }, color = "#FFFFFF59", radius = 18 }
end

return panel "PanelDragAnim" {
  anchor = "stretch",
  image "Background" {
    anchor = "stretch", sprite = sprite "kit/art/backdrop_stage", raycastTarget = false,
    panel "GameArea" {
      anchor = "stretch",
      image "Piano" {
        tag = "PlayOnly", y = -215, size = { 1100, 260 }, sprite = art "piano", raycastTarget = false,
        area("bassArea", -367), area("altoArea", 0), area("highArea", 367),
      },
      panel "Anims" { anchor = "stretch", animal("hippo", -367), animal("sheep", 0), animal("bird", 367) },
      -- Where an animal in the finger is drawn.
      panel "Carry" { anchor = "stretch" },
    },
    panel "PanelWidget" {
      anchor = "stretch",
      kit.card "PanelScore" { tag = "PlayOnly", y = 318, size = { 200, 84 }, color = "paper",
        image "star" { x = -50, size = { 56, 56 }, sprite = sprite "kit/art/icon_star", preserveAspect = true,
                       raycastTarget = false },
        text "Text" { x = 30, size = { 100, 60 }, text = "0", fontSize = 40, bold = true, align = "center",
                      color = "#3B3355", raycastTarget = false },
      },
      kit.card "PanelMessage" { y = 200, size = { 420, 80 }, color = "paper", active = false,
        text "Text" { anchor = "stretch", text = "", fontSize = 32, align = "center", color = "#3B3355",
                      raycastTarget = false } },
      panel "PanelCountDown" { x = 360, y = 318, size = { 160, 60 }, active = false,
        text "TextCountDown" { anchor = "stretch", text = "00:00", fontSize = 32, align = "center", color = "#3B3355",
                               raycastTarget = false } },
      kit.button "ButtonReplay" { tag = "PlayOnly", x = -575, y = 40, size = { 130, 130 }, icon = "speaker", label = "",
        panel "bars" { x = 30, size = { 40, 60 },
          box "bar1" { x = -12, size = { 8, 20 }, color = "#3B3355", radius = 4, raycastTarget = false },
          box "bar2" { x = 0, size = { 8, 34 }, color = "#3B3355", radius = 4, raycastTarget = false },
          box "bar3" { x = 12, size = { 8, 48 }, color = "#3B3355", radius = 4, raycastTarget = false } },
        script "PlayBtnVoice" { voiceImageParent = node "Background/PanelWidget/ButtonReplay/bars" },
      },
    },
  },
  script "AudioSource" {},
  script "DragAnim" {
    _spriteAnimationSheep = node "Background/GameArea/Anims/sheep/dance",
    _spriteAnimationHippo = node "Background/GameArea/Anims/hippo/dance",
    _spriteAnimationBird = node "Background/GameArea/Anims/bird/dance",
    animaSheep = { art "sheep", art "sheep_dance" },
    animaHippo = { art "hippo", art "hippo_dance" },
    animaBird = { art "bird", art "bird_dance" },
  },
}
