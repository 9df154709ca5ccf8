-- Parts of the drawn fingerboard: the result of a timed run.
local parts = {}
local ink = "#3B3355"

-- The result: the grade picture with its plus mark over turning light, the score written large, and a list of the
-- chords with how many of each were played right; again, leave and close. `name` is the node the part becomes.
parts.fingerboardResult = part(function(name, fields)
  local at = function(path) return node(name .. "/" .. path) end
  local art = function(file) return sprite("practice/UI/SimulateFB/" .. file) end
  local own = {
    image "dim" { anchor = "stretch", color = "#3B3355AA" },
    kit.card "card" { size = { 1000, 660 }, color = "#FFF6E5",
      image "rays" { anchor = "topLeft", x = 60, y = -30, size = { 320, 320 }, sprite = art "rays",
                     raycastTarget = false },
      image "glow" { anchor = "topLeft", x = 120, y = -90, size = { 200, 200 }, sprite = art "glow",
                     raycastTarget = false },
      image "stars" { anchor = "topLeft", x = 40, y = -20, size = { 360, 340 }, sprite = art "stars",
                      raycastTarget = false },
      panel "gradeHolder" { anchor = "topLeft", x = 130, y = -100, size = { 180, 180 },
        image "grade" { anchor = "stretch", preserveAspect = true, raycastTarget = false },
        image "plus" { anchor = "topRight", x = 40, y = 20, size = { 84, 84 }, sprite = sprite "practice/Result/plus",
                       raycastTarget = false },
      },
      text "scoreTitle" { anchor = "topLeft", x = 60, y = -360, size = { 320, 44 }, text = "得分 score", fontSize = 30,
                          align = "center", color = ink, raycastTarget = false },
      text "score" { anchor = "topLeft", x = 60, y = -410, size = { 320, 90 }, text = "0", fontSize = 72, bold = true,
                     align = "center", color = "#FF7A6B", raycastTarget = false },
      box "line" { anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0.5, 0.5 }, x = 220, y = -514, size = { 0, 8 }, color = "#FFC845",
                   radius = 4, raycastTarget = false },
      panel "bottom" { anchor = "topRight", pivot = { 1, 1 }, x = -40, y = -90, size = { 540, 420 },
        box "face" { anchor = "stretch", color = "#FFFFFF", radius = 24, raycastTarget = false },
        scrollView "list" { anchor = "stretch", size = { -20, -20 }, color = "#FFFFFF00", horizontal = false,
          panel "content" { anchor = "topLeft", pivot = { 0, 1 }, size = { 520, 0 } },
        },
      },
      kit.button "up" { anchor = "topRight", x = -250, y = -430, size = { 104, 88 }, icon = "down", color = "sky",
                        active = false },
      kit.button "down" { anchor = "topRight", x = -250, y = -520, size = { 104, 88 }, icon = "up", color = "sky",
                          active = false },
      kit.button "again" { anchor = "bottom", x = -170, y = 30, label = "再来", icon = "again", color = "grass" },
      kit.button "quit" { anchor = "bottom", x = 170, y = 30, label = "离开", icon = "door", color = "coral" },
      kit.button "close" { anchor = "topRight", x = 30, y = 30, icon = "close", color = "paper" },
    },
    panel "row" { active = false, pivot = { 0, 1 }, size = { 500, 80 },
      text "name" { anchor = "left", x = 12, size = { 170, 56 }, text = "", fontSize = 30, bold = true, align = "left",
                    color = ink, raycastTarget = false },
      box "barBack" { anchor = "left", x = 190, size = { 200, 28 }, color = "#3B335522", radius = 14,
                      raycastTarget = false },
      image "img" { anchor = "left", x = 190, size = { 200, 28 }, sprite = art "bar", filled = "horizontal",
                    raycastTarget = false },
      text "percent" { anchor = "right", x = -8, size = { 100, 56 }, text = "", fontSize = 30, align = "right",
                       color = ink, raycastTarget = false },
    },
    script "UIWarpContent" { arrangement = 1, maxPerLine = 1, cellWidth = 500, cellHeight = 80, cellHeightSpace = 6,
                             paddingLeft = 10, paddingTop = 6, paddingBottom = 6, viewCount = 6,
                             scrollRect = at "card/bottom/list", content = at "card/bottom/list/content",
                             goItemPrefab = at "row" },
    script "SimulateResultPanel" {
      warp = node(name), color = { "#7BD389FF", "#FFC845FF", "#FF7A6BFF" },
      againBtn = at "card/again", quitBtn = at "card/quit", closeBtn = at "card/close", upObj = at "card/up",
      downObj = at "card/down", bottomObj = at "card/bottom", levelImg = at "card/gradeHolder/grade",
      addImag = at "card/gradeHolder/plus", scoreLb = at "card/score", textLineTrans = at "card/line",
      bgStarImg = at "card/stars", bgLight = at "card/glow", lightLineTrans = at "card/rays",
    },
  }
  local root = { anchor = "stretch" }
  for k, v in pairs(fields) do if type(k) ~= "number" then root[k] = v end end
  for _, v in ipairs(own) do root[#root + 1] = v end
  return panel(name)(root)
end)

-- The entrance: a paper strip that slides down from the top edge and lists the chosen chords, each with a wiggling
-- delete button; a hint while nothing is chosen, and OK, which opens the mode panel named `modes`.
parts.fingerboardEntrance = part(function(name, fields)
  local at = function(path) return node(name .. "/" .. path) end
  local modes = take(fields, "modes", "SimulateModes")
  local own = {
    kit.card "card" { anchor = "stretch", size = { -40, -16 }, y = 0, color = "#FFF6E5" },
    scrollView "list" { anchor = "stretchX", x = -70, size = { -460, 150 },
                        color = "#FFFFFF00",
                        vertical = false,
      panel "content" { anchor = "left", pivot = { 0, 0.5 }, size = { 0, 150 } },
    },
    text "tip" { anchor = "stretchX", x = -45, size = { -450, 60 },
                 text = "点和弦，放到这里",
                 fontSize = 28, align = "left", color = ink, raycastTarget = false,
    image "icon" { anchor = "left", size = { 39, 39 }, sprite = sprite "kit/art/icon_point", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
    kit.button "ok" { anchor = "right", x = -40, size = { 220, 104 }, icon = "check", label = "好了", color = "grass" },
    panel "item" { active = false, anchor = "left", size = { 100, 110 },
      box "face" { anchor = "stretch", color = "#333333", radius = 16, raycastTarget = true },
      text "name" { anchor = "stretch", text = "", fontSize = 30, bold = true, align = "center", color = "#FFFFFF",
                    raycastTarget = false },
    },
    image "close" { active = false, anchor = "center", size = { 56, 56 }, sprite = sprite "practice/UI/SimulateFB/delete",
                    color = "#FFFFFF" },
    script "UIWarpContent" { arrangement = 0, maxPerLine = 1, cellWidth = 100, cellHeight = 110, cellWidthSpace = 36,
                             paddingLeft = 20, paddingTop = 20, viewCount = 9, leveScreenHidden = true,
                             scrollRect = at "list", content = at "list/content", goItemPrefab = at "item" },
    script "SimulateFingerboardEntranceCtr" {
      warp = node(name), contentTrans = at "list/content", selectModePanel = node(modes), okButtonObj = at "ok",
      closeTemplate = at "close", tipObj = at "tip",
    },
  }
  local root = { anchorMin = { 0, 1 }, anchorMax = { 1, 1 }, pivot = { 0.5, 0 }, y = 0, size = { 0, 200 } }
  for k, v in pairs(fields) do if type(k) ~= "number" then root[k] = v end end
  for _, v in ipairs(own) do root[#root + 1] = v end
  return panel(name)(root)
end)

-- The mode panel: free practice or to the beat; OK starts, the cross closes.
parts.fingerboardModes = part(function(name, fields)
  local at = function(path) return node(name .. "/" .. path) end
  local own = {
    image "dim" { anchor = "stretch", color = "#3B335599" },
    kit.card "card" { size = { 760, 480 }, color = "#FFF6E5",
      kit.title "title" { text = "怎么练？", anchor = "top", y = -30 },
      kit.button "freedom" { anchor = "center", x = -180, y = 30, size = { 320, 150 }, icon = "balloon", label = "自由练",
                             color = "#3B3355" },
      kit.button "fixation" { anchor = "center", x = 180, y = 30, size = { 320, 150 }, icon = "clock", label = "跟节拍",
                              color = "#3B3355" },
      kit.button "ok" { anchor = "bottom", y = 30, icon = "play", label = "开始", color = "grass" },
      kit.button "close" { anchor = "topRight", x = 30, y = 30, icon = "close", color = "paper" },
    },
    script "SimulateFBSelectModePanel" { fixBtnText = at "card/fixation/label", freeBtnText = at "card/freedom/label",
                                         c1 = "#838EF6FF", c2 = "#FFFFFFFF" },
  }
  local root = { anchor = "stretch", active = false }
  for k, v in pairs(fields) do if type(k) ~= "number" then root[k] = v end end
  for _, v in ipairs(own) do root[#root + 1] = v end
  return panel(name)(root)
end)

return parts
