-- The put-pitch games, one part for their three looks: a row of seven pillars, the singing figures waiting at home
-- below them, the arrow that asks for judging, the again button, the score and the success burst.
-- `kit.putPitchGame "Name" { look = 6 }` builds a look; `kit.putPitchFaces "face" { look = 6 }` the figures of a round.

local art = function(name) return sprite("games/pitch/art/" .. name) end
local sound = function(name) return audio("games/pitch/audio/" .. name) end

local looks = {
  -- Singers on stone pillars in a meadow. They wait on the grass low enough that the pillars' feet stand clear
  -- above their heads, which a singer's sprout makes the tallest of the figures.
  [6] = { script = "PutPitchGameCtrl", backdrop = "meadow", figure = "singer", pillar = "pillar", faces = 4,
          player = "PutPitchPlayerCtrl", effect = true, homeY = 55 },
  [107] = { script = "PutPitchGameCtrl", backdrop = "meadow", figure = "singer", pillar = "pillar", faces = 4,
            player = "PutPitchPlayerCtrl", effect = true, newUI = true, homeY = 55 },
  -- Birds flown home to their nests on a tree's branches.
  -- The beach's palm stands at the right: the buttons wait on the sand before it. The birds wait on the sand in
  -- front of the trees' feet, not over them.
  [31] = { script = "NewPutPitchGameCtrl", backdrop = "beach", figure = "bird", pillar = "nest", faces = 3,
           player = "NewPutPitchPlayerCtrl", effect = false,
           buttonsAt = { anchor = "bottomRight", x = -180, y = 30 }, homeY = 85 },
}
-- Right of the widest row of pillars, clear of every figure.
local buttonsAt = { anchor = "right", x = -72, y = -40 }

-- One colour a figure, so that a child can tell them apart.
local tints = { "#FF7A6B", "#FFC845", "#7BD389", "#7CC8F2", "#9B7EDE", "#FF9BC8", "#FFA24C" }

-- Pillars stand 150 units apart on screen; their container is drawn at 0.6, so a pillar's half step is 125 units
-- of its own (the shift of an even row). Figures wait 148 units apart.
local PILLAR_STEP, PILLAR_SCALE, FACE_STEP = 250, 0.6, 148

local function pillarNode(look, i)
  local x = (i - 4) * PILLAR_STEP
  return panel("pillar" .. i) { x = x, y = 0, size = { 220, 420 },
    image "base" { y = -200, size = { 240, 60 }, sprite = art(look.pillar .. "_base"), raycastTarget = false },
    image "column" { size = { 200, 400 }, sprite = art(look.pillar), raycastTarget = false },
    image "zone" { y = 60, size = { 230, 420 }, color = "#FFFFFF00", tag = "pillar",
      panel "anchor" { y = 200, size = { 10, 10 }, script "PutPitchSuitScance" {} } },
  }
end

local function figureNode(look, i)
  return panel("f" .. i) { x = (i - 4) * FACE_STEP, size = { 130, 150 },
    image "shadow" { y = -70, size = { 110, 30 }, sprite = art "shadow", raycastTarget = false },
    image "figure" { size = { 130, 150 }, sprite = art(look.figure .. "_idle"), color = tints[i],
                     preserveAspect = true,
      script "AudioSource" {},
      script(look.player) {} },
    panel "notes" { y = 70, size = { 10, 10 },
      image "music1" { x = -30, size = { 44, 56 }, sprite = art "note", raycastTarget = false,
        script "PutPitchGameMove" {} },
      image "music2" { x = 30, size = { 44, 56 }, sprite = art "note2", raycastTarget = false,
        script "PutPitchGameMove" {} } },
    panel "point1" { x = -30, y = 70, size = { 1, 1 } },
    panel "point2" { x = 30, y = 70, size = { 1, 1 } },
  }
end

local function faces(look)
  local list = {}
  for i = 1, 7 do list[#list + 1] = figureNode(look, i) end
  return list
end

return {
  putPitchFaces = part(function(name, fields)
    local look = looks[take(fields, "look", 6)]
    return panel(name) { anchor = "bottom", y = look.homeY, size = { 1100, 160 }, faces(look) }
  end),

  putPitchGame = part(function(name, fields)
    local number = take(fields, "look", 6)
    local look = looks[number]
    local pillars = {}
    for i = 1, 7 do pillars[#pillars + 1] = pillarNode(look, i) end
    local holders = function(names)
      local list = {}
      for _, n in ipairs(names) do list[#list + 1] = image(n) { sprite = art(n), size = { 1, 1 } } end
      return list
    end
    local at = look.buttonsAt or buttonsAt
    local figureLooks = look.faces == 4 and { "singer_idle", "singer_sing", "singer_right", "singer_wrong" }
                        or { "bird_idle", "bird_sing", "bird_right" }
    return panel(name) {
      anchor = "stretch",
      kit.backdrop "backdrop" { picture = look.backdrop },
      -- The burst of a round placed right turns behind the board; it waits under the end card.
      look.effect and image "effect" { tag = "PlayOnly", y = 60, size = { 620, 620 }, sprite = art "burst",
                                       raycastTarget = false, active = false } or {},
      panel "GamePant" { anchor = "stretch",
        panel "pillars" { y = -10, size = { 1750, 420 }, scale = { PILLAR_SCALE, PILLAR_SCALE, 1 }, pillars },
        kit.putPitchFaces "face" { look = number },
      },
      kit.card "ScoreBG" { tag = "PlayOnly", anchor = "top", x = 0, y = -24, size = { 200, 96 }, color = "sun",
        image "star" { anchor = "left", x = 16, size = { 64, 64 }, sprite = sprite "kit/art/icon_star",
                       preserveAspect = true, raycastTarget = false },
        text "scoreText" { anchor = "stretch", size = { -48, 0 }, text = "0", fontSize = 48, bold = true,
                           align = "right", color = "#3B3355", raycastTarget = false } },
      -- The round's own buttons belong to the play: an end card that comes while one shows hides it.
      kit.button "arrow" { tag = "PlayOnly", icon = "check", word = "好了", color = "grass", anchor = at.anchor,
                           x = at.x, y = at.y, size = { 112, 112 }, active = false,
                           onClick = call(look.script, "Getarrow") },
      kit.button "Again" { tag = "PlayOnly", icon = "again", word = "再来", color = "berry", anchor = at.anchor,
                           x = at.x, y = at.y, size = { 112, 112 }, active = false,
                           onClick = call(look.script, "Agains") },
      look.effect and kit.button "videoplay" { icon = "play", anchor = "topRight", x = -200, y = -24,
                                               size = { 96, 96 }, onClick = call(look.script, "VideoRePlay") } or {},
      -- Where a figure rides while a finger carries it, above everything it could be dropped on.
      panel "TempParent" { anchor = "stretch" },
      group "SingsongSptites" { active = false,
        group "AllfaceSprite" { holders(figureLooks) },
        group "baseSprite" { holders({ "shadow_y", "shadow_r", "shadow_g" }) },
        group "AllpillarSpite" { holders({ look.pillar, look.pillar .. "_wrong", look.pillar .. "_right" }) },
      },
      script "AudioSource" {},
      script(look.script) {
        GamePant = node "GamePant", effect = look.effect and node "effect" or nil, Again = node "Again",
        arrow = node "arrow", ScoreBG = node "ScoreBG", scoreText = node "ScoreBG/scoreText",
        videoplay = look.effect and node "videoplay" or nil, TempParent = node "TempParent",
        SingsongSptites = node "SingsongSptites",
        successClip = sound "right", failClip = sound "wrong", oneChanceClip = sound "onechance",
        twoChanceClip = sound "twochance", oneChanceClip2 = sound "onechance2", twoChanceClip2 = sound "twochance2",
        loseClip = sound "lose",
        isNewUIGame = look.newUI or false,
      },
    }
  end),
}
