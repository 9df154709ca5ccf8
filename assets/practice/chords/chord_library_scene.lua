-- The chord library: on the left the roots, the qualities and the alterations; on top the chord's name and its
-- difficulty tabs; on the right the fingerings as diagrams, with the hand fretting the chosen one above them. The
-- mode button turns the left into a fretboard chart whose tapped notes name the chords they form.
local ink, paper = "#3B3355", "#FFF6E5"

-- A choice of the left columns: a toggle with its word, 88 high.
local function choice(name, width)
  return toggle(name) { size = { width, 88 }, color = "#00000000", transition = 1,
    box "face" { anchor = "stretch", size = { -8, -8 }, color = "#4A4266", radius = 18, raycastTarget = false },
    text "Text" { anchor = "stretch", text = name, fontSize = 30, bold = true, align = "center", color = "#666666",
                  raycastTarget = false },
  }
end

local function pickColumn(name, x, width)
  -- As tall as the screen leaves below the top row, so that it shrinks while the fingerboard's strip is down.
  return scrollView(name) { anchorMin = { 0, 0 }, anchorMax = { 0, 1 }, pivot = { 0, 1 }, x = x, y = -130,
                            size = { width, -150 }, color = "#2E2945",
                            horizontal = false, content = node("Left/" .. name .. "/Viewport/Content"),
                            viewport = node("Left/" .. name .. "/Viewport"),
    panel "Viewport" { anchor = "stretch", script "RectMask2D" {},
      column "Content" { anchor = "top", pivot = { 0.5, 1 }, size = { width, 0 }, childControlHeight = false,
                         childForceExpandHeight = false, childControlWidth = false, childForceExpandWidth = false,
                         childAlignment = 1,
        script "ContentSizeFitter" { verticalFit = 2 },
        script "ToggleGroup" { allowSwitchOff = false },
        choice("Button", width),
      },
    },
  }
end

local alterations = {}
for i, name in ipairs({ "add", "5-", "5+", "9-", "9+", "11-", "11+", "13-", "13+" }) do
  local t = choice(name, 98)
  alterations[#alterations + 1] = t
end

local tabs = {}
for i, word in ipairs({ "简单", "中等", "进阶", "复杂" }) do
  tabs[#tabs + 1] = button(tostring(i)) { size = { 150, 88 }, color = "#00000000", transition = 0,
    text "Text" { anchor = "stretch", text = word, fontSize = 30, bold = true, align = "center", color = "#A7A7A7",
                  raycastTarget = false },
  }
end
local inversions = {}
for i = 1, 3 do
  inversions[#inversions + 1] = button(tostring(i)) { size = { 120, 88 }, color = "#00000000", active = false,
    text "Text" { anchor = "stretch", text = "", fontSize = 28, align = "center", color = "#A7A7A7", raycastTarget = false },
  }
end

return canvas "ChordLibraryScene" {
  image "Back" { anchor = "stretch", color = "#1E1A33" },
  panel "Panel" { anchor = "stretch",
    panel "ChordPanel" { anchor = "stretch",
      -- The results: offsets give the free area (the library leaves the left 225 for its columns).
      panel "Results" { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, offsetMin = { 225, 0 }, offsetMax = { 0, -40 },
        image "face" { anchor = "stretch", color = "#2A2540", raycastTarget = false },
        text "chordNameText" { anchor = "topLeft", x = 130, y = -17, size = { 400, 80 }, text = "C", fontSize = 56,
                               bold = true, align = "left", color = "#FFC845", raycastTarget = false },
        row "Tabs" { anchor = "topLeft", x = 20, y = -168, size = { 600, 88 }, childControlWidth = false,
                     childForceExpandWidth = false, spacing = 0, tabs },
        row "Inversions" { anchor = "topLeft", x = 640, y = -168, size = { 360, 88 }, childControlWidth = false,
                           childForceExpandWidth = false, inversions },
        box "diffLine" { anchor = "bottom", size = { 110, 6 }, color = "#FFC845", radius = 3, raycastTarget = false },
        box "inverLine" { anchor = "bottom", size = { 90, 6 }, color = "#FFC845", radius = 3, active = false,
                          raycastTarget = false },
        rawImage "HandPicture" { anchor = "stretch", active = false },
        scrollView "List" { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, offsetMin = { 10, 10 }, offsetMax = { -10, -256 }, color = "#00000000",
                            horizontal = false,
                            content = node "Panel/ChordPanel/Results/List/Viewport/Content",
                            viewport = node "Panel/ChordPanel/Results/List/Viewport",
          panel "Viewport" { anchor = "stretch", script "RectMask2D" {},
            panel "Content" { anchor = "topLeft", pivot = { 0, 1 }, size = { 0, 0 } },
          },
          kit.chordItem "Cell" { active = false, pivot = { 0, 1 }, size = { 180, 200 } },
          script "UIWarpContent" { arrangement = 1, maxPerLine = 3, cellWidth = 190, cellHeight = 200,
                                   cellHeightSpace = 12, viewCount = 6, paddingLeft = 6, paddingTop = 6,
                                   scrollRect = node "Panel/ChordPanel/Results/List",
                                   content = node "Panel/ChordPanel/Results/List/Viewport/Content",
                                   goItemPrefab = node "Panel/ChordPanel/Results/List/Cell" },
        },
        -- In the results' corner, beside the hand: in reverse lookup the results give the chart their right side.
        kit.button "Fingerboard" { icon = "guitar", anchor = "bottomRight", x = -16, y = 16, color = "berry" },
      },
    },
  },
  panel "Left" { anchor = "stretch",
    pickColumn("Roots", 8, 100),
    pickColumn("Qualities", 112, 110),
    -- The alterations lie in a row under the chord's name.
    row "Alterations" { anchor = "topLeft", x = 235, y = -120, size = { 900, 88 }, childControlWidth = false,
                        childForceExpandWidth = false, spacing = 2, alterations },
  },
  panel "Egging" { anchor = "stretch", active = false,
    image "PlateCard" { anchor = "topRight", x = -12, y = -124, size = { 300, 620 }, color = "#FFF6E5",
      image "Plate" { anchor = "topLeft", x = 15, y = -10, size = { 270, 600 }, color = "#00000000",
        text "flag" { size = { 40, 30 }, text = "", fontSize = 24, align = "center", color = ink, active = false,
                      raycastTarget = false },
        script "DrawGuitarPlate" { flagText = node "Egging/PlateCard/Plate/flag", lineColor = ink,
                                   flagPointColor = "#FFC845", pointColor = "#9B7EDE", textColor = ink,
                                   TOP_DIS = 40, BOTTOM_DIS = 10, FRET_DIS = 30, total_fret_num = 18 },
      },
    },
    -- The chords the marked notes form, in a row under the name.
    scrollView "Names" { anchor = "topLeft", x = 20, y = -120, size = { 864, 88 }, color = "#2E2945",
                         horizontal = true, vertical = false, content = node "Egging/Names/Viewport/Content",
                         viewport = node "Egging/Names/Viewport",
      panel "Viewport" { anchor = "stretch", script "RectMask2D" {},
        panel "Content" { anchor = "topLeft", pivot = { 0, 1 }, size = { 0, 88 } },
      },
      panel "Name" { active = false, pivot = { 0, 1 }, size = { 180, 88 },
        box "Selected" { anchor = "stretch", size = { -10, -10 }, color = "#9B7EDE", radius = 16, active = false,
                         raycastTarget = false },
        text "Text" { anchor = "stretch", text = "", fontSize = 30, bold = true, align = "center", color = "#A7A7A7",
                      raycastTarget = false },
        image "hit" { anchor = "stretch", color = "#00000000" },
      },
      script "UIWarpContent" { arrangement = 0, maxPerLine = 1, cellWidth = 180, cellHeight = 88, viewCount = 8,
                               cellWidthSpace = 8, scrollRect = node "Egging/Names", content = node "Egging/Names/Viewport/Content",
                               goItemPrefab = node "Egging/Names/Name" },
    },
    kit.button "Clear" { icon = "trash", anchor = "topRight", x = -330, y = -124, color = "coral",
                         onClick = call("ChordLibraryScene", "ClearGuitarLine") },
  },
  kit.button "ModeButton" { anchor = "topRight", x = -16, y = -12, size = { 240, 104 }, color = "sky",
                            onClick = call("ChordLibraryScene", "ChangeChordLibraryType"),
    text "Text" { anchor = "stretch", text = "和弦反查", fontSize = 32, bold = true, align = "center", color = ink,
                  raycastTarget = false },
  },
  kit.button "Show3D" { icon = "hand", anchor = "topRight", x = -272, y = -12, color = "sun",
                        onClick = call("ChordLibraryHandCtr", "OnShowClick") },
  kit.dropdown "ShowMode" { anchor = "topRight", x = -400, y = -12, size = { 180, 96 }, active = false,
                            choices = { "上方", "全屏", "隐藏", "显示" } },
  kit.dropdown "Views" { anchor = "topRight", x = -590, y = -12, size = { 180, 96 }, active = false,
                         choices = { "俯视", "自由", "正面", "跟随", "背面", "远景", "右侧" } },
  -- The drawn fingerboard's chords: the strip slides down over the top edge, and taps on diagrams fill it.
  kit.fingerboardEntrance "SimulateEntrance" { modes = "SimulateModes" },
  panel "HandRoot" { active = false },
  image "LoginMask" { anchor = "stretch", color = "#3B335599", active = false,
    kit.label "Tip" { text = "登录后查看和弦", color = "#FFF6E5" },
  },
  panel "Guide" { anchor = "stretch",
    image "dim" { anchor = "stretch", color = "#3B3355AA" },
    kit.card "Card" { size = { 700, 360 }, color = "paper",
      kit.mascot "Mascot" { anchor = "left", x = 20, size = { 200, 220 } },
      text "Text" { anchor = "right", x = -30, size = { 420, 240 }, text = "① 选根音 C、D、E…\n② 选和弦类型\n③ 点一点指法，听一听", fontSize = 32,
                    align = "left", color = ink, raycastTarget = false },
    },
    kit.button "Ok" { icon = "check", label = "知道了", y = -230, color = "grass" },
    script "ChordLibraryGuide" { guideBtnObj = node "Guide/Ok" },
  },
  kit.fingerboardModes "SimulateModes" {},
  -- Always reachable, over the guide too.
  kit.button "BackButton" { picture = "kit/art/icon_back", anchor = "topLeft", x = 16, y = -12,
                            onClick = call("ChordLibraryScene", "OnBackClick") },
  script "ChordLibraryHandCtr" {
    handObj = node "HandRoot", chordScrollView = node "Panel/ChordPanel/Results/List",
    guitarLinePanelTrans = node "Egging/PlateCard", leftPanelTrans = node "Left",
    show3dDrapdown = node "ShowMode", simulateFingerboardButton = node "Panel/ChordPanel/Results/Fingerboard",
    chordTitleTrans = node "Panel/ChordPanel/Results/chordNameText", viewSetDropDown = node "Views",
    chordPanelTrans = node "Panel/ChordPanel/Results",
    rawImage = node "Panel/ChordPanel/Results/HandPicture",
  },
  script "ChordLibraryScene" {
    uiWrapContent = node "Panel/ChordPanel/Results/List", chordEggingWrap = node "Egging/Names",
    scrollContent1 = node "Left/Roots/Viewport/Content", scrollContent2 = node "Left/Qualities/Viewport/Content",
    scrollContent3 = node "Left/Alterations", chordLibraryHandCtr = node "ChordLibraryScene",
    chordNameText = node "Panel/ChordPanel/Results/chordNameText", checkLoginMask = node "LoginMask",
    loginPanelParent = node "ChordLibraryScene",
    difficultyBtnObjArr = { node "Panel/ChordPanel/Results/Tabs/1", node "Panel/ChordPanel/Results/Tabs/2",
                            node "Panel/ChordPanel/Results/Tabs/3", node "Panel/ChordPanel/Results/Tabs/4" },
    difficultyLine = node "Panel/ChordPanel/Results/diffLine",
    inversionBtnObjArr = { node "Panel/ChordPanel/Results/Inversions/1", node "Panel/ChordPanel/Results/Inversions/2",
                           node "Panel/ChordPanel/Results/Inversions/3" },
    inversionLine = node "Panel/ChordPanel/Results/inverLine",
    leftPanel = node "Left", drawTool = node "Egging/PlateCard/Plate", show3DToggleObj = node "Show3D",
    changeEggingBtnText = node "ModeButton/Text", chordeggingPanel = node "Egging",
    chordPanelTrans = node "Panel/ChordPanel/Results",
  },
}
