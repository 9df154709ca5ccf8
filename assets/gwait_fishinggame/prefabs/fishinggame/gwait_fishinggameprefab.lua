-- The fishing game: fish swim from right to left past the net; the chord on the net, strummed on the ukulele while
-- a fish is in the net, catches it. Enough catches and the chain hauls the net up and the fish go into the tank.
local art = function(name) return sprite("gwait_fishinggame/art/" .. name) end
local sound = function(name) return audio("gwait_fishinggame/sounds/" .. name) end
local slots = {}
for i = 1, 4 do slots[i] = panel("slot" .. i) { x = -105 + (i - 1) * 70, size = { 10, 10 } } end

return panel "GWait_FishingGamePrefab" {
  -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
  size = { 1334, 750 },
  image "harbour" { anchor = "stretch", sprite = art "harbour", raycastTarget = false },
  -- The net zone, measured from the right edge as the fish are.
  panel "FishLimitPos" { anchor = "right", size = { 0, 0 },
    panel "LeftFishingPos" { x = -900, size = { 0, 0 } },
    panel "RightFishingPos" { x = -640, size = { 0, 0 } },
  },
  -- The fish swim in a row that moves left; they come on past the right edge.
  panel "FishMovePos" { tag = "PlayOnly", anchor = "right", y = -80, size = { 0, 0 } },
  panel "NetsPos" { tag = "PlayOnly", x = -103, size = { 0, 0 },
    panel "NetsDT" { size = { 0, 0 },
      panel "NetOldPos" { y = -40, size = { 0, 0 } },
      panel "CarPos" { size = { 0, 0 },
        panel "ChainBG" { y = 220, size = { 0, 0 } },
        panel "ChainDownPos" { y = 140, size = { 0, 0 } },
        image "Chain" { y = 220, pivot = { 0.5, 0 }, size = { 40, 700 }, sprite = art "chain", raycastTarget = false },
      },
      image "Nets" { y = -40, size = { 300, 300 }, sprite = art "net", raycastTarget = false,
        image "Hook2" { y = 170, size = { 50, 60 }, sprite = art "hook", raycastTarget = false },
        panel "SliderNetPos" { size = { 0, 0 },
          panel "FishedPos" { y = -100, size = { 0, 0 }, slots },
        },
        circle "ChordTextBG" { x = -205, y = 120, size = { 104, 104 }, color = "#FFC845", raycastTarget = false,
          text "Text" { anchor = "stretch", text = "", fontSize = 52, bold = true, align = "center", color = "#3B3355",
                        raycastTarget = false },
        },
      },
    },
  },
  -- The tank the catch goes into, with the fish caught so far.
  panel "FishTank" { tag = "PlayOnly", anchor = "bottomLeft", x = 190, y = 125, size = { 260, 190 },
    image "BGTank" { anchor = "stretch", sprite = art "tank", raycastTarget = false },
    text "Score" { tag = "PlayOnly", anchor = "stretch", text = "0", fontSize = 64, bold = true, align = "center",
                   color = "#3B3355", raycastTarget = false },
  },
  kit.card "CountDown" { tag = "PlayOnly", anchor = "top", x = 360, y = -66, size = { 220, 96 }, color = "sun",
    text "Text" { anchor = "stretch", text = "00:00", fontSize = 48, bold = true, align = "center", color = "#3B3355",
                  raycastTarget = false },
  },
  -- Green while the microphone hears the child.
  panel "ImageMicrophone" { tag = "PlayOnly", anchor = "bottomRight", x = -110, y = 110, size = { 120, 120 },
    image "Image" { anchor = "stretch", sprite = art "disc", raycastTarget = false },
    image "mic" { anchor = "stretch", sprite = art "microphone", raycastTarget = false },
  },
  script "GWait_FishingGame" {
    isMiniGame = false,
    chord_new_4_4 = art "chord_new_4_4", chord_new_4_5 = art "chord_new_4_5", chord_new_4_6 = art "chord_new_4_6",
    openString = art "open_string",
    catchClip = sound "catch", haulClip = sound "haul",
  },
}
