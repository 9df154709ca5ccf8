-- The slot machines, one part for both looks: the machine with its marquee lamps, the spinning reel in its window,
-- the play button, the row of pictures with the note symbols above it, the clap button, the score and the clock,
-- and beside the machine the monkey with its basket (fruits) or the dancing sheep (African drum).
-- `kit.slotMachine "Name" { look = 60 }` builds a look; the table below holds what differs between them.

local art = function(name) return sprite("games/rhythm/slot/art/" .. name) end
local tip = function(name) return audio("mp3/SlotMachineGame/" .. name) end

local looks = {
  [60] = { layer = "SlotMachineGameLayer", backdrop = "meadow", row = "FruitsContent", preview = "NoteParent",
           rest = { "fruit_peach", "fruit_pear", "fruit_cherry", "fruit_grape", "fruit_leaf" }, fruits = true,
           -- The fruit machine's button shows whether the reel spins.
           playSelected = true },
  [61] = { layer = "AfricanDrumSlotMachineGameLayer", backdrop = "stage", row = "NoteContent",
           preview = "MusicScoreParent", rest = { "drum_half", "drum_quarter", "drum_eighth", "drum_other" } },
}

local function sprites(names, suffix)
  local out = {}
  for i, n in ipairs(names) do out[i] = art(n .. (suffix or "")) end
  return out
end

local parts = {}

-- The points of a play, a star and the number, shown only during play: top right beside the host's pause button
-- unless `x` and `y` place it. Animal rhythm, knock the drum and the jumping games wear the same badge; `icon` (a
-- picture's path) shows what else a game counts, such as the birds it freed.
parts.rhythmScore = part(function(name, fields)
  local icon = take(fields, "icon", "kit/art/icon_star")
  return box(name) {
    tag = "PlayOnly", anchor = "top", x = take(fields, "x", 360), y = take(fields, "y", -62), size = { 200, 76 },
    color = "#FFD43B", radius = 24,
    raycastTarget = false,
    image "star" { anchor = "left", x = 12, size = { 56, 56 }, sprite = sprite(icon), preserveAspect = true,
                   raycastTarget = false },
    text "Text" { anchor = "stretch", x = 30, size = { -72, 0 }, text = "0", fontSize = 40, bold = true, align = "center",
                  color = "#3B3355", raycastTarget = false },
  }
end)

parts.slotMachine = part(function(name, fields)
  local look = looks[take(fields, "look", 60)]
  -- The lever stands up at rest; the fruit machine's is pulled down while the reel spins.
  local playButton = { x = 450, y = 85, size = { 100, 120 }, sprite = art "lever", transition = 2 }
  if look.playSelected then
    playButton[1] = script "UIButton" { defaultSprite = art "lever", selectedSprite = art "lever_down" }
  end
  playButton = button "PlayButton" (playButton)
  local beside
  if look.fruits then
    beside = {
      image "Monkey" { tag = "PlayOnly", anchor = "center", x = 520, y = -20, size = { 220, 240 }, sprite = art "monkey",
                       raycastTarget = false },
      panel "FruitParent" { tag = "PlayOnly", anchor = "center", x = 520, y = -205, size = { 240, 130 },
        image "Basket" { anchor = "stretch", sprite = art "basket", raycastTarget = false },
      },
    }
  else
    beside = {
      image "Sheep" { tag = "PlayOnly", anchor = "center", x = 520, y = -80, size = { 200, 200 }, sprite = art "sheep1",
                      raycastTarget = false },
      panel "FruitParent" { tag = "PlayOnly", anchor = "center", x = 520, y = -205, size = { 0, 0 } },
    }
  end
  local layer = {
    fruitDefaultSpriteArr = sprites(look.rest), fruitSelectSpriteArr = sprites(look.rest, "_lit"),
    noteSpriteArr = sprites({ "note_half", "note_quarter", "note_eighths", "note_sixteenths", "note_rest" }),
    horseRaceLampSptiteList = { art "machine_a", art "machine_b" },
    sheepSpriteList = { art "sheep1", art "sheep2", art "sheep3", art "sheep2" },
    tipClips = { audio "games/rhythm/slot/sounds/screenScrollTip", tip "pearTip", tip "peachTip", tip "cherryTip",
                 tip "grapeTip" },
  }
  local reel = {}
  for i = 1, 4 do reel[i] = art("reel_" .. i) end
  return panel(name) (rest(fields, {
    size = { 1334, 750 },
    kit.backdrop(look.backdrop) {},
    -- The machine and whoever dances beside it belong to the play: they wait under the end card.
    panel "SlotMachine" {
      tag = "PlayOnly", anchor = "center", x = -130, y = -30, size = { 760, 540 },
      image "bg" { anchor = "stretch", sprite = art "machine_a", raycastTarget = false,
                   script "SpriteAnimation" { frameRate = 3 } },
      panel "bg1" {
        y = 85, size = { 600, 170 },
        script "RectMask2D" {},
        -- What the window shows while the reel stands still.
        image "Still" { size = { 540, 160 }, sprite = art "reel_2", raycastTarget = false },
        panel "Image" { anchor = "stretch",
          image "Image" { size = { 540, 160 }, raycastTarget = false },
        },
        script "LoopPlayPicture" { spriteList = reel },
      },
      -- The game clock: a clock and the time left.
      box "Times" { tag = "PlayOnly", anchor = "center", y = 300, size = { 220, 76 }, color = "#FFF6E5", radius = 26,
                    raycastTarget = false,
        image "Clock" { anchor = "left", x = 12, size = { 56, 56 }, sprite = sprite "kit/art/icon_clock",
                        preserveAspect = true, raycastTarget = false },
        text "Text" { anchor = "stretch", x = 30, size = { -72, 0 }, text = "00:00", fontSize = 40, bold = true,
                      align = "center", color = "#3B3355", raycastTarget = false },
      },
      -- The lower panel of the machine takes a tap anywhere; the pictures lie over it.
      image "ClickBg" { y = -135, size = { 640, 190 }, color = "#00000000" },
      panel "MusicScoreImg" { y = -72, size = { 640, 64 },
        panel(look.preview) { anchor = "stretch" },
      },
      panel(look.row) { y = -160, size = { 640, 130 } },
      -- While the row is empty, a finger points from it up at the lever, which fills it.
      box "LeverHint" { x = 225, y = -135, size = { 130, 130 }, color = "#FFF6E5", radius = 65, active = false,
                        raycastTarget = false,
        image "Finger" { size = { 104, 104 }, rotation = { 0, 0, 135 }, sprite = sprite "kit/art/icon_point",
                         preserveAspect = true, raycastTarget = false },
      },
      playButton,
      button "TouchImg" { x = 450, y = -140, size = { 150, 150 }, sprite = art "clap", transition = 2 },
    },
    kit.rhythmScore "Score" {},
    beside,
    panel "ScreenScrollTip" { size = { 0, 0 }, script "AudioSource" {} },
    script "GameObjectPool" {},
    script "MusicPracticeManager" {},
    script(look.layer) (layer),
  }))
end)

return parts
