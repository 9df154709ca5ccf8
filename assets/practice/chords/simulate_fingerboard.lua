-- The drawn fingerboard: a guitar or ukulele neck across the top, life-size on a real screen, with the current chord's
-- finger dots on it and the strum handle at its right; below, the strip of chord blocks with the toolbar at its left,
-- the judge light where the strip is read, the word of the timing, and the count-in. The settings tray rises from the
-- toolbar, the speed panel drops from the top, the result covers everything.
local art = function(name) return sprite("practice/UI/SimulateFB/" .. name) end
local ink = "#3B3355"

local strings = {}
for i = 1, 6 do
  -- Lower strings are thicker; the script puts each on its line.
  strings[i] = image("string" .. i) { anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0, 0.5 }, x = 40, y = -100 - 40 * i,
                                      size = { 1020, 4 + i * 1.6 }, raycastTarget = false }
end

local function toolbarButton(name, x)
  return image(name) { anchor = "left", x = x, size = { 92, 92 }, preserveAspect = true, color = "#FFFFFF" }
end

return canvas "SimulateFingerboard" {
  image "gameBg" { anchor = "stretch", raycastTarget = false },

  -- The neck: wood, frets drawn in the scaled row, strings over them, then the dots.
  image "neck" { anchor = "topLeft", pivot = { 0, 1 }, x = 0, y = -60, size = { 1120, 260 },
                 sprite = art "neck", raycastTarget = false,
    -- The flash of a chord played right.
    image "rightFlash" { anchor = "stretch", color = "#FFFFFF00", raycastTarget = false, active = false },
  },
  panel "frets" { anchor = "topLeft", pivot = { 0, 1 }, x = 40, y = -60, size = { 10, 10 } },
  strings,
  panel "points" { anchor = "topLeft", pivot = { 0, 1 }, x = 40, y = 0, size = { 10, 10 } },

  -- The strum handle: a strip over the strings at the sound hole's side.
  image "strum" { anchor = "topRight", pivot = { 1, 1 }, x = -24, y = -60, size = { 196, 260 }, sprite = art "strum_pad",
    image "arrow" { anchor = "center", size = { 120, 200 }, preserveAspect = true, raycastTarget = false },
    -- Its word hangs below it over the room's picture, dark on the guitar's evening wall and light on the
    -- ukulele's sky, so it stands on a paper pill that reads on both.
    box "hintBack" { anchor = "bottom", y = -46, size = { 196, 44 }, color = "#FFF6E5", radius = 22, raycastTarget = false,
      text "hint" { anchor = "stretch", text = "扫弦 strum", fontSize = 26, bold = true, align = "center", color = ink,
                    raycastTarget = false },
    },
  },

  -- The band under the neck, put there by the script: the strip of chord blocks read at its left edge, with the
  -- toolbar on it, the judge light where it is read, the word of the timing above, and the settings tray below.
  panel "band" { anchor = "top", pivot = { 0.5, 1 }, y = -300, size = { 1334, 470 },
    panel "wordMask" { anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 1, 1 }, x = 420, y = 0, size = { 200, 64 },
      script "RectMask2D" {},
      text "word" { anchor = "right", pivot = { 1, 0.5 }, x = -180, size = { 180, 60 }, text = "", fontSize = 40,
                    bold = true, align = "center", color = ink, raycastTarget = false, script "Gradient" {} },
    },
    scrollView "strip" { anchor = "topLeft", pivot = { 0, 1 }, x = 0, y = -70, size = { 1334, 104 },
                         color = "#28242E66", horizontal = false, vertical = false,
      panel "content" { anchor = "left", pivot = { 0, 0.5 }, size = { 1000, 104 } },
    },
    image "checkLight" { anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0.5, 0.5 }, x = 200, y = -122, size = { 186, 128 },
                         sprite = art "judge_light", raycastTarget = false },
    image "shield" { anchor = "topLeft", pivot = { 0, 1 }, x = 0, y = -70, size = { 200, 104 }, color = "#28242EFF",
      toolbarButton("play", 8),
      toolbarButton("set", 104),
    },
    -- The settings tray, hidden below its window until the settings button lifts it.
    panel "setWindow" { anchor = "topLeft", pivot = { 0, 1 }, x = 8, y = -180, size = { 240, 290 },
      script "RectMask2D" {},
      image "setPanel" { anchor = "top", pivot = { 0.5, 1 }, y = -320, size = { 224, 285 }, sprite = art "set_panel",
        image "again" { anchor = "top", y = -26, size = { 180, 104 }, sprite = art "btn_again",
          text "label" { anchor = "bottom", y = 6, size = { 180, 34 }, text = "再来 again", fontSize = 24, bold = true,
                         align = "center", color = ink, raycastTarget = false },
        },
        image "quit" { anchor = "top", y = -150, size = { 180, 104 }, sprite = art "btn_quit",
          text "label" { anchor = "bottom", y = 6, size = { 180, 34 }, text = "离开 leave", fontSize = 24, bold = true,
                         align = "center", color = ink, raycastTarget = false },
        },
      },
    },
  },


  -- The speed panel: slower to the left, faster to the right.
  image "speedPanel" { anchor = "top", pivot = { 0.5, 1 }, y = 40, size = { 620, 150 }, active = false,
    text "title" { anchor = "top", y = -10, size = { 300, 40 }, text = "调速", fontSize = 30, bold = true, align = "center",
                   color = ink, raycastTarget = false },
    image "slow" { anchor = "left", x = 16, y = -16, size = { 80, 40 }, sprite = sprite "kit/art/icon_slow", preserveAspect = true, raycastTarget = false },
    image "fast" { anchor = "right", x = -16, y = -16, size = { 80, 40 }, sprite = sprite "kit/art/icon_fast", preserveAspect = true, raycastTarget = false },
    kit.slider "speed" { anchor = "bottom", y = 14, size = { 420, 88 }, value = 0.5, color = "berry" },
  },

  -- The count-in.
  panel "countIn" { anchor = "center", y = -150, size = { 220, 220 }, active = false,
    circle "face" { anchor = "stretch", color = "#FFF6E5F0", raycastTarget = false },
    circle "ring" { anchor = "stretch", color = "#FFC845", thickness = 10, raycastTarget = false },
    text "count" { anchor = "stretch", text = "3", fontSize = 120, bold = true, align = "center", color = ink,
                   raycastTarget = false },
  },

  -- What the pools are made from.
  box "chordTemplate" { active = false, anchor = "left", pivot = { 0, 0.5 }, size = { 260, 70 }, color = "#FFF6E5",
                        radius = 22, outline = 4, outlineColor = "#3B335533", raycastTarget = false,
    text "name" { anchor = "stretch", text = "", fontSize = 40, bold = true, align = "center", color = ink,
                  raycastTarget = false },
  },
  image "dotTemplate" { active = false, anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0.5, 0.5 }, size = { 96, 96 }, sprite = art "dot",
    image "check" { anchor = "left", pivot = { 1, 0.5 }, x = 0, size = { 40, 12 }, sprite = art "fret_glow",
                    raycastTarget = false },
    text "label" { anchor = "stretch", text = "1", fontSize = 34, bold = true, align = "center", color = ink,
                   raycastTarget = false },
  },
  panel "rippleTemplate" { active = false, anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0.5, 0.5 }, size = { 60, 60 },
    image "c1" { anchor = "stretch", sprite = art "ring", raycastTarget = false },
    image "c2" { anchor = "stretch", sprite = art "ring", raycastTarget = false },
    image "c3" { anchor = "stretch", sprite = art "ring", raycastTarget = false },
  },
  image "fretTemplate" { active = false, anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0.5, 1 }, size = { 8, 260 }, sprite = art "fret",
                         raycastTarget = false },

  kit.fingerboardResult "result" { active = false },

  script "AudioSource" { playOnAwake = false },
  script "SimulateFingerboardScene" {
    pbContentTrans = node "band/strip/content", pbScrollRect = node "band/strip", pbBgImg = node "band/strip",
    playBtn = node "band/shield/play", setBtn = node "band/shield/set", shieldTrans = node "band/shield",
    stBgImg = node "band/setWindow/setPanel", againImg = node "band/setWindow/setPanel/again",
    quitImg = node "band/setWindow/setPanel/quit", bandTrans = node "band",
    speedcontrolPanelObj = node "speedPanel", speedBgImg = node "speedPanel", speedSlider = node "speedPanel/speed",
    spHandleImg = node "speedPanel/speed/track/handle/dot", spTiaosuLb = node "speedPanel/title",
    spTiaosuLLb = node "speedPanel/slow", spTiaosuRLb = node "speedPanel/fast",
    cutTimeLb = node "countIn/count", cutTimeBox = node "countIn",
    checkImg = node "band/checkLight", checkResultLb = node "band/wordMask/word",
    gameBgImg = node "gameBg", gameArrowImg = node "strum", uk_rightBg = node "neck/rightFlash",
    resultPanel = node "result",
    chordTemplate = node "chordTemplate", dotTemplate = node "dotTemplate", rippleTemplate = node "rippleTemplate",
    fretTemplate = node "fretTemplate",
    neckTrans = node "neck", pointParent = node "points", scalePTrans = node "frets",
    topMargin = 80, bottomMargin = 230,
    gt_stringArr = { art "gt_string0", art "gt_string1", art "gt_string2", art "gt_string3" },
    uk_stringArr = { art "uk_string0", art "uk_string1", art "uk_string2", art "uk_string3" },
    -- Dots: idle, pressed, right, missed. Blocks: idle, completed, missed, (unused), current.
    gt_PointColor = { "#FFFFFFFF", "#FFC845FF", "#7BD389FF", "#FF7A6BFF" },
    uk_PointColor = { "#FFFFFFFF", "#9B7EDEFF", "#7BD389FF", "#FF7A6BFF" },
    gt_SFChordColors = { "#FFF6E5FF", "#7BD389FF", "#FF7A6BFF", "#FFFFFFFF", "#FFC845FF" },
    uk_SFChordColors = { "#FFFFFFFF", "#7BD389FF", "#FF7A6BFF", "#FFFFFFFF", "#B59BEEFF" },
    checkLightColors = { "#FFF6E599", "#7BD389FF", "#FF7A6BFF" },
    checkResultColors = { "#2F80B8FF", "#E08A00FF", "#D9483AFF" },
    drum1 = audio "practice/Audios/Metronome/drum1", drum2 = audio "practice/Audios/Metronome/drum2",
    drum3 = audio "practice/Audios/Metronome/drum3",
  },
}
