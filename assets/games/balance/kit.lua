-- The balance game, one part for its three looks: a beam on a stand with a pan at each end, a tray of dashed home
-- slots with note balls, the clock and the score, the grade with its stars, and the two buttons after a pass.
-- `kit.balanceGame "Name" { look = 4 }` builds a look; the table below holds what differs between them.

local art = function(name) return sprite("games/balance/art/" .. name) end
local sound = function(name) return audio("games/balance/audio/" .. name) end

local looks = {
  [4] = { loader = "BalanceLoadDash", ball = "BalanceDraftingball", beam = "BalancePoleRoation",
          template = "dashedBG", colours = { "coral", "sky", "sun" }, backdrop = "meadow",
          chances = { "onechance", "twochance" }, video = true },
  [103] = { loader = "BalanceLoadDash_new", ball = "BalanceDraftingball_new", beam = "BalancePoleRoation_new",
            template = "dashedBG_new", colours = { "berry", "grass", "sun" }, backdrop = "room",
            chances = { "onechance2", "twochance2" }, video = true, background = true },
  [34] = { loader = "NewBalanceLoadDash", ball = "NewBalanceDraftingball", beam = "NewBalancePoleRoation",
           template = "NewdashedBG", colours = { "coral", "sky", "sun", "grass", "berry" }, backdrop = "beach",
           chances = { "onechance", "twochance" }, decorated = true, plainPans = true },
}

local ink = "#3B3355"
-- A ball is a finger's size, the smallest a small child can pick up surely.
local BALL = 88

-- Five slots a pan: three on the dish, the middle one first, so that a lone ball lies in the dish and not on its
-- rim, then two above them (the two that move down when a lower one frees up), a ball on the pan (drawn a little
-- larger than in the tray) clear of the next.
local function slots()
  local places = { { 0, -48 }, { -98, -48 }, { 98, -48 }, { -49, 34 }, { 49, 34 } }
  local out = {}
  for _, p in ipairs(places) do
    out[#out + 1] = panel "newPoint" { x = p[1], y = p[2], size = { BALL, BALL } }
  end
  return out
end

-- Tray rows that fill from the middle outwards, so that the first n places are always centred.
local function row(name, even)
  local out = {}
  for i = 0, 8 do
    local k = even and (i // 2) + 0.5 or (i + 1) // 2
    local side = (i % 2 == 0) and 1 or -1
    if not even and i == 0 then side = 0 end
    out[#out + 1] = panel("p" .. i) { x = side * k * 124, size = { 10, 10 } }
  end
  return panel(name) { anchor = "bottom", y = 112, size = { 10, 10 }, out }
end

local function pan(side, look)
  local left = side == "left"
  return panel(left and "LeftPan" or "RightPan") {
    x = left and -310 or 310, y = 0, size = { 10, 10 },
    image(left and "LeftdiscBG" or "RightdiscBg") {
      pivot = { 0.5, 1 }, size = { 300, 220 }, sprite = art("pan"), raycastTarget = false,
    },
    image(left and "disc" or "discright") {
      pivot = { 0.5, 1 }, size = { 300, 220 }, color = "#FFFFFF00", tag = "disc",
      slots(),
    },
  }
end

local function ballTemplate(look)
  local ball = image(look.template) {
    size = { BALL, BALL }, sprite = art("ball_" .. look.colours[1]),
    image "picture" { size = { 68, 68 }, preserveAspect = true, raycastTarget = false,
                      color = look.decorated and ink or "#FFFFFF" },
    script "AudioSource" {},
    script(look.ball) {
      putdowemClip = sound "downMusic", endDragClip = sound "moveMusic",
      TempSprite = art(look.plainPans and "pan" or "pan_glow"), OrageSprite = art("pan"),
      releaseTint = look.decorated and ink or "#FFFFFF", decoratedHome = look.decorated or false,
    },
  }
  local home = { size = { BALL + 16, BALL + 16 }, sprite = art("dashed"), active = false }
  if look.decorated then
    home[#home + 1] = image "sparkle" { size = { BALL + 30, BALL + 30 }, sprite = art("sparkle"), raycastTarget = false }
  end
  home[#home + 1] = ball
  return image(look.template)(home)
end

local function effects()
  local out = {}
  for _, name in ipairs({ "perfect", "great", "good", "star4", "star5", "star6", "star7" }) do
    out[#out + 1] = image(name) { sprite = art(name), size = { 10, 10 } }
  end
  return out
end

local function colours(look)
  local out = {}
  for i, c in ipairs(look.colours) do out[#out + 1] = image("colour" .. i) { sprite = art("ball_" .. c), size = { 10, 10 } } end
  return out
end

return {
  balanceGame = part(function(name, fields)
    local id = take(fields, "look", 4)
    local look = looks[id]
    local aloneData = take(fields, "aloneData", nil)
    local loader = {
      balancePoleRoation = node "BalancePole", ballTemplate = node(look.template), Leftdis = node "disc",
      discright = node "discright", TempParent = node "TempParent", Alldasheds = node "Alldasheds",
      BallStaPos = node "BallStaPos", EvenBallStaPos = node "EvenBallStaPos", BallColor = node "BallColor",
      Again = node "Again", NextGame = node "NextGame", mask = node "mask", BGMusic = sound "BGMusic",
    }
    if look.video then loader.videoPlayBtn = node "videoplay" end
    if look.background then loader.BGimage = node "BGimage" end
    if aloneData then loader.isAlone = true; loader.aloneData = aloneData end

    return panel(name) {
      anchor = "stretch",
      kit.backdrop "backdrop" { picture = look.backdrop },
      look.background and image "BGimage" { anchor = "stretch", active = false, raycastTarget = false } or {},
      -- The stand, which does not move, and the beam that turns on it.
      image "stand" { y = -50, size = { 180, 300 }, sprite = art("stand"), raycastTarget = false },
      image "BalancePole" {
        y = 120, size = { 700, 52 }, sprite = art("beam"), raycastTarget = false,
        panel "Cube" { x = -310, size = { 10, 10 } },
        panel "Cube2" { x = 310, size = { 10, 10 } },
        pan("left", look), pan("right", look),
        script "AudioSource" {},
        script(look.beam) {
          resultimage = node "resultImage", effectImage = node "effectImage",
          Star4 = node "resultImage/star1", Star5 = node "resultImage/star2",
          fireWord = node "fireWords", FirePrefab = node "fire", gameTime = node "time/text",
          scorenumber = node "score/text", point1 = node "Cube", point2 = node "Cube2",
          obj = node "LeftdiscBG", obj2 = node "RightdiscBg", obj3 = node "discright", obj4 = node "disc",
          rightDrop = node "discright", AllSprites = node "effect",
          successClip = sound "right", wrongClip = sound "wrong",
          oneChaceClip = sound(look.chances[1]), twoChaceClip = sound(look.chances[2]),
        },
      },
      image "pivot" { y = 120, size = { 64, 64 }, sprite = art("pivot"), raycastTarget = false },
      -- The clock and the round's points.
      kit.card "time" { tag = "PlayOnly", anchor = "top", x = -160, y = -30, size = { 270, 96 },
        image "clock" { anchor = "left", x = 16, size = { 68, 68 }, sprite = sprite "kit/art/icon_clock",
                        preserveAspect = true, raycastTarget = false },
        text "text" { anchor = "stretch", size = { -36, 0 }, text = "00:30", fontSize = 48, bold = true,
                      align = "right", color = ink, raycastTarget = false } },
      kit.card "score" { tag = "PlayOnly", anchor = "top", x = 150, y = -30, size = { 220, 96 }, color = "sun",
        image "star" { anchor = "left", x = 16, size = { 68, 68 }, sprite = sprite "kit/art/icon_star",
                       preserveAspect = true, raycastTarget = false },
        text "text" { anchor = "stretch", size = { -48, 0 }, text = "0", fontSize = 48, bold = true,
                      align = "right", color = ink, raycastTarget = false } },
      panel "Alldasheds" { anchor = "stretch" },
      row("BallStaPos", false),
      row("EvenBallStaPos", true),
      -- The grade after a pass, over a burst of light; its children 3 and 4 are the two stars.
      image "effectImage" { tag = "PlayOnly", y = 60, size = { 520, 520 }, sprite = art("burst"), raycastTarget = false },
      image "resultImage" { y = 60, size = { 300, 300 }, sprite = art("good"), raycastTarget = false,
        panel "r0" { size = { 1, 1 } }, panel "r1" { size = { 1, 1 } }, panel "r2" { size = { 1, 1 } },
        image "star1" { x = -120, y = -140, size = { 110, 110 }, sprite = art("star6"), raycastTarget = false },
        image "star2" { x = 120, y = -140, size = { 110, 110 }, sprite = art("star7"), raycastTarget = false },
      },
      panel "fireWords" { y = 60, size = { 10, 10 } },
      kit.button "Again" { icon = "again", color = "sky", anchor = "bottom", x = -150, y = 60, size = { 180, 120 } },
      kit.button "NextGame" { icon = "next", color = "berry", anchor = "bottom", x = 150, y = 60, size = { 180, 120 } },
      look.video and kit.button "videoplay" { icon = "film", color = "white", anchor = "topRight", x = -76, y = -190 }
        or {},
      panel "TempParent" { anchor = "stretch" },
      box "mask" { anchor = "stretch", color = "#3B335566", active = false,
        -- Above the host's own card of the paused veil, which stands below the middle.
        image "paused" { y = 60, size = { 200, 200 }, sprite = sprite "kit/art/icon_pause", preserveAspect = true, raycastTarget = false } },
      -- Pictures the scripts take, never shown themselves.
      panel "BalanceAllSprite" { active = false,
        panel "BallColor" { colours(look) },
        panel "Libar" { image "libraDrag" { sprite = art("pan") }, image "TemplibraDrag" { sprite = art("pan_glow") } },
        panel "effect" { effects() },
      },
      ballTemplate(look),
      panel "fire" { size = { 10, 10 }, active = false,
        image "spark" { size = { 56, 56 }, sprite = art("spark"), raycastTarget = false,
                        script "BalancefireWorkMove" {} } },
      script "AudioSource" {},
      script(look.loader)(loader),
    }
  end),
}
