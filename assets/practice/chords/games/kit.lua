-- Parts of the song path's chord games: the game panel with its strip of diagrams, and the result of a game. The
-- song path's screen puts them in; the game panel's hand view and the path's own controls are its own.
local parts = {}
local ink = "#3B3355"

-- A node of the part by its path inside it. `base` is the part's own path from the template's root: its name where
-- it is a child of the root, "" where it is the root itself.
local function within(base)
  return function(path) return node(base == "" and path or (base .. "/" .. path)) end
end

local function rooted(name, own, fields, defaults)
  local root = {}
  for k, v in pairs(defaults) do root[k] = v end
  for k, v in pairs(fields) do if type(k) ~= "number" then root[k] = v end end
  for _, v in ipairs(own) do root[#root + 1] = v end
  for _, v in ipairs(fields) do root[#root + 1] = v end
  return panel(name)(root)
end

-- The strip of diagrams, read at its judging line; ticks of the rhythm run under it.
parts.chordStrip = part(function(name, fields)
  local base = take(fields, "path", name)
  local at = within(base)
  return scrollView(name) (rest(fields, {
    anchor = "stretchX", y = -50, size = { 0, 300 }, color = "#FFFFFF00",
    horizontal = false, vertical = false, movementType = 0,
    panel "content" { anchor = "left", size = { 0, 300 } },
    image "anchor" { anchor = "left", x = 360, size = { 8, 300 }, color = "#FF7A6BCC", raycastTarget = false },
    image "line" { anchorMin = { 0, 0 }, anchorMax = { 1, 0 }, y = 20, size = { 0, 4 }, color = "#3B335555",
                   active = false, raycastTarget = false },
    panel "ticks" { anchorMin = { 0, 0 }, anchorMax = { 1, 0 }, pivot = { 0.5, 0 }, y = 0, size = { 0, 40 }, active = false,
      scrollView "lines" { anchor = "stretch", color = "#FFFFFF00", horizontal = false, vertical = false,
        panel "content" { anchor = "left", size = { 0, 40 } },
        image "tick" { active = false, anchor = "left", size = { 8, 30 }, color = ink, raycastTarget = false },
        script "UIWarpContent" { arrangement = 0, maxPerLine = 1, cellWidth = 150, cellHeight = 40, viewCount = 24,
                                 scrollRect = at "ticks/lines", content = at "ticks/lines/content",
                                 goItemPrefab = at "ticks/lines/tick" },
      },
    },
    script "UIWarpContent" { arrangement = 0, maxPerLine = 1, cellWidth = 300, cellHeight = 280, viewCount = 7,
                             scrollRect = base == "" and node(name) or node(base), content = at "content" },
    script "ChordScrollViewMgr" { lineWarp = at "ticks/lines", scrollRect = base == "" and node(name) or node(base),
                                  contentTrans = at "content",
                                  lineContentTrans = at "ticks/lines/content", anchorTrans = at "anchor" },
  }))
end)

-- The game panel: the share of the screen beside the hand view, the capo, the top row (laps, time, chords played right, the
-- hand button), the strip, the count-in and the back button. `hand` names the hand view of the screen.
parts.chordGamePanel = part(function(name, fields)
  local base = take(fields, "path", name)
  local at = within(base)
  local hand = take(fields, "hand", nil)
  local own = {
    -- The share of the screen the game takes beside the hand view. It draws nothing: a veil of paper over the whole
    -- stage would wash out the song path's colours, which its other screens show full.
    panel "bg" { anchor = "stretch" },
    -- The capo, the top row and the strip are the play: they wait under a game's result card.
    text "capo" { anchor = "topRight", x = -30, y = -250, size = { 300, 48 }, text = "", fontSize = 30, align = "right",
                  color = ink, active = false, raycastTarget = false, tag = "PlayOnly" },
    -- Below the song path's row of steps.
    panel "top" { anchorMin = { 0, 1 }, anchorMax = { 1, 1 }, pivot = { 0.5, 1 }, y = -120, size = { 0, 120 },
                  tag = "PlayOnly",
      kit.card "rankNumPn" { anchor = "top", y = -12, size = { 420, 100 }, color = "paper",
        text "Text" { anchor = "left", x = 20, size = { 130, 80 }, text = "", fontSize = 40, bold = true, align = "center",
                      color = ink, raycastTarget = false },
        row "rankmask" { anchor = "left", x = 160, size = { 230, 40 }, spacing = 10, childControlWidth = false,
                         childForceExpandWidth = false },
      },
      kit.card "GameCutTimePn" { anchor = "top", y = -12, size = { 260, 100 }, color = "paper", active = false,
        text "Text" { anchor = "stretch", text = "00:00", fontSize = 48, bold = true, align = "center", color = "#FF7A6B",
                      raycastTarget = false },
      },
      text "realNumlText" { anchor = "topRight", x = -150, y = -30, size = { 160, 64 }, text = "0", fontSize = 48,
                            bold = true, align = "center", color = "#7BD389", raycastTarget = false },
      kit.button "show3d" { anchor = "topRight", x = -24, y = -12, icon = "hand", color = "sky", active = false },
    },
    kit.chordStrip "strip" { path = base == "" and "strip" or (base .. "/strip"), tag = "PlayOnly" },
    kit.button "back" { anchor = "topLeft", x = 24, y = -132, picture = "kit/art/icon_back" },
    panel "cuttimepanel" { anchor = "stretch", active = false,
      image "dim" { anchor = "stretch", color = "#3B335599" },
      kit.card "card" { size = { 640, 420 }, color = "paper" },
      text "title" { anchor = "center", y = 130, size = { 600, 64 }, text = "", fontSize = 44, bold = true,
                     align = "center", color = ink, raycastTarget = false },
      text "rule" { anchor = "center", y = 60, size = { 600, 60 }, text = "", fontSize = 30, align = "center",
                    color = ink, raycastTarget = false },
      text "cutTime" { anchor = "center", y = -70, size = { 200, 160 }, text = "4", fontSize = 130, bold = true,
                       align = "center", color = "#FF7A6B", raycastTarget = false },
    },
    circle "rankMark" { active = false, size = { 70, 40 }, color = "#C3C3C3", raycastTarget = false },
    script "PracticeGamePanel" { bgTrans = at "bg", capoLb = at "capo", chordScrollViewMgr = at "strip",
                                 backbtn = at "back", handCtr = hand and node(hand) or nil, rankTemplate = at "rankMark" },
  }
  return rooted(name, own, fields, { anchor = "stretch" })
end)

-- The result of a game: the simple view (mascot and title) or the detailed one (ring and a row per chord); the
-- right button and quit, on the card's foot.
parts.practiceResult = part(function(name, fields)
  local base = take(fields, "path", name)
  local at = within(base)
  local art = function(file) return sprite("practice/chords/games/art/" .. file) end
  local own = {
    image "dim" { anchor = "stretch", color = "#3B3355AA" },
    panel "center" { anchor = "center", y = 10, size = { 900, 670 },
      kit.card "face" { anchor = "stretch", size = { 0, 0 }, color = "paper" },
      image "simpleResultImg" { anchor = "center", y = -60, size = { 520, 150 }, sprite = art "title_success",
                                preserveAspect = true,
        image "mascotIcon" { anchor = "top", y = 250, size = { 220, 240 }, sprite = sprite "kit/art/mascot_cheer",
                             preserveAspect = true, raycastTarget = false },
      },
      panel "normalResult" { anchor = "stretch", active = false,
        image "titleImg" { anchor = "top", y = -20, size = { 520, 110 }, sprite = art "title_success", preserveAspect = true },
        panel "circleBg" { anchor = "left", x = 60, y = -40, size = { 300, 300 },
          circle "track" { anchor = "stretch", color = "#3B335522", thickness = 28, raycastTarget = false },
          image "circle" { anchor = "stretch", sprite = art "ring", filled = "radial", raycastTarget = false,
            panel "freedomPoint" { anchor = "stretch",
              circle "dot" { anchor = "top", size = { 34, 34 }, color = "#FFC845", raycastTarget = false },
            },
          },
          text "percent" { anchor = "stretch", text = "0%", fontSize = 64, bold = true, align = "center", color = ink,
                           raycastTarget = false },
          script "AccuracyRing" { ring = at "center/normalResult/circleBg/circle",
                                  percentLabel = at "center/normalResult/circleBg/percent",
                                  pointer = at "center/normalResult/circleBg/circle/freedomPoint" },
        },
        -- Four rows show at once, clear of the buttons under the card's foot; more scroll.
        panel "detailedBg" { anchor = "right", x = -40, y = -20, size = { 420, 280 },
          box "face" { anchor = "stretch", color = "#FFFFFF", radius = 20, raycastTarget = false },
          scrollView "Scroll View" { anchor = "stretch", size = { -16, -16 }, color = "#FFFFFF00", horizontal = false,
            panel "content" { anchor = "topLeft", size = { 400, 0 } },
            panel "row" { active = false, anchor = "topLeft", size = { 400, 64 },
              text "leftLb" { anchor = "left", x = 10, size = { 270, 56 }, text = "", fontSize = 28, align = "left",
                              color = ink, raycastTarget = false },
              text "rightLb" { anchor = "right", x = -10, size = { 110, 56 }, text = "", fontSize = 30, bold = true,
                               align = "right", color = "#7BD389", raycastTarget = false },
            },
            script "UIWarpContent" { arrangement = 1, maxPerLine = 1, cellWidth = 400, cellHeight = 64,
                                     viewCount = 6, scrollRect = at "center/normalResult/detailedBg/Scroll View",
                                     content = at "center/normalResult/detailedBg/Scroll View/content",
                                     goItemPrefab = at "center/normalResult/detailedBg/Scroll View/row" },
          },
        },
      },
    },
    panel "buttom" { anchor = "bottom", y = 76, size = { 640, 110 },
      -- The words change with what comes next (the next round, another try, the next chapter); each goes on playing.
      kit.button "again" { anchor = "right", size = { 300, 104 }, color = "grass", icon = "play", label = "下一关",
                           labelName = "Text" },
      kit.button "quit" { anchor = "left", size = { 260, 104 }, icon = "door", label = "离开", color = "coral" },
    },
    script "PracticeResultPanel" { successMascotSp = sprite "kit/art/mascot_cheer", failureMascotSp = sprite "kit/art/mascot_try",
                                   successSp = art "title_success", failureSp = art "title_failure",
                                   ring = at "center/normalResult/circleBg" },
  }
  return rooted(name, own, fields, { anchor = "stretch", active = false })
end)

return parts
