-- Parts of the score practice screens: the practice sheet with its score, the count-in disc, and the settings,
-- result and report panels both screens share.
local parts = {}

-- The part's own children first, then those its fields list, so that those draw on top.
local function withChildren(own, fields)
  local root = {}
  for k, v in pairs(fields) do if type(k) ~= "number" then root[k] = v end end
  for _, v in ipairs(own) do root[#root + 1] = v end
  for _, v in ipairs(fields) do root[#root + 1] = v end
  return root
end

-- The practice sheet: white paper (cream with eye care) under the score, which the script lays out line by line.
parts.scoreSheet = part(function(name, fields)
  return panel(name) (withChildren({
    kit.card "paper" { anchor = "stretch", size = { 0, 0 }, color = "#FFFFFF" },
    panel "layer" { anchor = "stretch", size = { -40, -24 },
      panel "HorizontalLayer" { anchor = "stretch" },
      panel "VerticalLayer" { anchor = "stretch" },
      panel "DotLayer" { anchor = "bottom", y = 20, size = { 400, 24 },
        image "Dot" { size = { 16, 16 }, sprite = sprite "practice/score/art/dot", raycastTarget = false } },
      image "ball" { size = { 28, 28 }, sprite = sprite "practice/score/art/dot", raycastTarget = false,
                     active = false },
      script "MultiScoreLayer" { ballNode = node(name .. "/layer/ball") },
    },
  }, rest(fields, {})))
end)

parts.scoreCountdown = part(function(name, fields)
  return panel(name) (withChildren({
    image "disc" { anchor = "stretch", sprite = sprite "notation/art/countdown_disc", preserveAspect = true,
                   raycastTarget = false },
    text "number" { anchor = "stretch", text = "4", fontSize = 140, bold = true, align = "center",
                    color = "#3B3355", raycastTarget = false },
    script "ZqCountDownUtil" { countDownText = node(name .. "/number") },
  }, rest(fields, { size = { 260, 260 }, active = false })))
end)

-- A settings row: a picture, its name and a switch whose knob slides, with what the switch is set to beside it
-- when the row has a tip: across the row's 620, the picture from 50, the name from 140 to 320, the tip from 320 to
-- 410 and the switch from 420 to 540.
local function settingRow(name, picture, label, tip)
  local row = {
    kit.icon "picture" { anchor = "left", x = 50, icon = picture, size = { 64, 64 } },
    text "label" { anchor = "left", x = 140, size = { 180, 60 }, text = label, fontSize = 30, align = "left",
                   color = "#3B3355", raycastTarget = false },
    box "Background" { anchor = "right", x = -80, size = { 120, 64 }, color = "#9B7EDE", radius = 32,
      circle "Circle" { size = { 52, 52 }, color = "#FFFFFF", raycastTarget = false },
    },
    script "Toggle" { isOn = false },
  }
  if tip then
    row[#row + 1] = text "TipText" { anchor = "right", x = -210, size = { 90, 40 }, text = "已关闭", fontSize = 24,
                                     align = "right", color = "#3B3355", raycastTarget = false }
  end
  -- The whole row takes the touch, a finger high.
  return image(name) { size = { 620, 88 }, color = "#00000000", row }
end

parts.scoreSettingPanel = part(function(name, fields)
  local reasons = {}
  for i = 1, 4 do
    -- Grey words until chosen, on an ink face, since grey on white is too faint for a child to read; the chosen
    -- one wears the berry mark under white words.
    reasons[#reasons + 1] = kit.button("Button" .. i) { label = "…", color = "ink", labelColor = "#999999",
                                                        fontSize = 28, size = { 280, 96 },
                                                        onClick = call("MSPSettingPanel", "onQuestionClick", i - 1) }
  end
  return panel(name) (withChildren({
    box "shade" { anchor = "stretch", color = "#3B335588" },
    kit.card "content" { size = { 760, 684 }, color = "#FFF6E5",
      -- The tabs, a finger high, above the tab's page; the page starts below the close button's foot. The track is
      -- ink, so that the orange words of the tab not chosen read on it, and the chosen tab's white words stand on a
      -- berry pill.
      panel "Btns" { anchor = "top", y = -24, size = { 300, 88 },
        box "frame" { anchor = "stretch", color = "#3B3355", radius = 36 },
        box "bg" { x = -74, size = { 148, 80 }, color = "#9B7EDE", radius = 36 },
        text "settingText" { x = -74, size = { 148, 80 }, text = "设置", fontSize = 28, align = "center",
                             color = "#FFFFFF", raycastTarget = false },
        text "feedbackText" { x = 74, size = { 148, 80 }, text = "反馈", fontSize = 28, align = "center",
                              raycastTarget = false },
        script "Button" { onClick = call("MSPSettingPanel", "onTabClick") },
        image "hit" { anchor = "stretch", color = "#00000000" },
      },
      column "settingPanel" { anchor = "top", y = -128, size = { 640, 552 }, spacing = 2,
        childForceExpandWidth = false, childForceExpandHeight = false, childAlignment = 1,
        settingRow("safeEyesToggle", "eye", "护眼模式"),
        settingRow("smartErrorRecoveryToggle", "piano", "智能纠错"),
        settingRow("ttsPlayToggle", "speaker", "语音提示"),
        settingRow("tweedleRecognitionToggle", "note", "颤音识别", true),
        settingRow("smartInstrumentToggle", "guitar", "智能乐器", true),
        panel "explainToggle" { size = { 620, 2 }, panel "checkBtn" { size = { 2, 2 } } },
        panel "drumSettings" { size = { 620, 90 },
          kit.button "checkBtn" { icon = "drum", label = "鼓组设置", color = "berry", size = { 300, 88 },
                                  onClick = call("MSPSettingPanel", "onDrumSettingClick") } },
      },
      panel "feedbackPanel" { anchor = "top", y = -128, size = { 660, 500 }, active = false,
        grid "Btns" { anchor = "top", size = { 600, 210 }, cellSize = { 290, 100 }, cellSpacing = { 16, 8 },
          box "Mask" { size = { 280, 96 }, color = "#9B7EDE", radius = 30, active = false },
          reasons,
        },
        panel "questionDescribeBg" { anchor = "top", y = -230, size = { 600, 120 },
          kit.input "InputField" { anchor = "stretch", size = { 0, 0 }, hint = "还想说点什么…" } },
        kit.button "submitBtn" { icon = "mail", label = "提交", color = "grass", anchor = "bottom", y = 20,
                                 onClick = call("MSPSettingPanel", "onSubmitClick") },
      },
      kit.button "close" { icon = "close", color = "coral", anchor = "topRight", x = -20, y = -20,
                           onClick = call("MSPSettingPanel", "onCloseClick") },
    },
    script "MSPSettingPanel" {},
  }, rest(fields, { anchor = "stretch", active = false })))
end)

parts.scoreResultPanel = part(function(name, fields)
  return panel(name) (withChildren({
    box "shade" { anchor = "stretch", color = "#3B335588" },
    kit.card "content" { size = { 680, 620 }, color = "#FFF6E5",
      text "Text" { anchor = "top", y = -40, size = { 600, 60 }, text = "", fontSize = 40, bold = true,
                    align = "center", color = "#3B3355", raycastTarget = false },
      image "badge" { anchor = "top", y = -110, size = { 300, 300 }, sprite = sprite "practice/score/art/grade_badge",
                      preserveAspect = true, raycastTarget = false },
      text "scoreText" { anchor = "top", y = -150, size = { 300, 220 }, text = "", fontSize = 120, bold = true,
                         align = "center", color = "#FFFFFF", bestFit = true, raycastTarget = false },
      text "descText" { anchor = "top", y = -420, size = { 600, 70 }, text = "", fontSize = 28, align = "center",
                        color = "#3B3355", raycastTarget = false },
      text "noteText" { anchor = "top", y = -480, size = { 600, 40 }, text = "", fontSize = 24, align = "center",
                        color = "#FF7A6B", raycastTarget = false, active = false },
      kit.button "replay" { icon = "again", label = "再来一次", color = "sun", anchor = "bottom", x = -150, y = 30,
                            onClick = call("MSPResultPanel", "onReplayClick") },
      kit.button "button2" { icon = "list", label = "查看评测报告", color = "grass", anchor = "bottom", x = 150, y = 30,
                             size = { 300, 104 }, fontSize = 28, onClick = call("MSPResultPanel", "onReportClick") },
      kit.button "close" { icon = "close", color = "coral", anchor = "topRight", x = -20, y = -20,
                           onClick = call("MSPResultPanel", "onCloseClick") },
    },
    script "MSPResultPanel" { badges = { sprite "practice/score/art/grade_badge",
                                         sprite "practice/score/art/grade_badge_good",
                                         sprite "practice/score/art/grade_badge_try" } },
  }, rest(fields, { anchor = "stretch", active = false })))
end)

parts.scoreReportPanel = part(function(name, fields)
  local function scoreBox(id, picture, label, x)
    return kit.card(id) { x = x, size = { 300, 300 }, color = "#FFFFFF",
      kit.icon "picture" { anchor = "top", y = -20, icon = picture, size = { 72, 72 } },
      text "label" { anchor = "top", y = -96, size = { 260, 40 }, text = label, fontSize = 28, align = "center",
                     color = "#3B3355", raycastTarget = false },
      text "Text" { anchor = "top", y = -140, size = { 260, 80 }, text = "0", fontSize = 64, bold = true,
                    align = "center", color = "#3B3355", raycastTarget = false },
      text "Text2" { anchor = "bottom", y = 16, size = { 270, 70 }, text = "", fontSize = 24, align = "center",
                     wrap = true, color = "#3B3355", raycastTarget = false },
    }
  end
  local function legend(id, colour, label, y)
    return panel(id) { y = y, size = { 420, 64 },
      image "head" { anchor = "left", size = { 48, 48 }, sprite = sprite "practice/score/art/note_head",
                     color = colour, raycastTarget = false },
      text "label" { anchor = "left", x = 230, size = { 340, 48 }, text = label, fontSize = 28, color = "#3B3355",
                     raycastTarget = false },
    }
  end
  return panel(name) (withChildren({
    box "shade" { anchor = "stretch", color = "#3B335588" },
    kit.card "content" { size = { 760, 560 }, color = "#FFF6E5",
      panel "scorePanel" { anchor = "stretch", active = false,
        scoreBox("scoreType1", "note", "音准", -170),
        scoreBox("scoreType2", "drum", "节奏", 170),
      },
      panel "iconPanel" { anchor = "stretch", active = false,
        legend("right", "#00FF00", "弹对了", 150),
        legend("early", "#00D6F3", "弹早了", 60),
        legend("late", "#F3CD00", "弹晚了", -30),
        legend("wrong", "#FF0000", "弹错了", -120),
      },
      kit.button "close" { icon = "close", color = "coral", anchor = "topRight", x = -20, y = -20,
                           onClick = call("MSPReportPanel", "closePanel") },
    },
    script "MSPReportPanel" {},
  }, rest(fields, { anchor = "stretch", active = false })))
end)

return parts
