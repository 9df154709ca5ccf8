-- The scene of the tablature practice: the page (made by the scene's script), the vertical-score button, and the
-- first-use guide that points at the vertical score, then at the mode, loop and more buttons.
local function tip(name, words, x, y)
  return kit.card(name) { x = x, y = y, size = { 520, 150 }, color = "paper", active = false,
    kit.label "words" { anchor = "stretch", size = { -40, -20 }, text = words, fontSize = 32 } }
end
local function copy(name, icon, x, color)
  return kit.button(name) { icon = icon, anchor = "topRight", x = x, y = -16, size = { 104, 104 }, color = color or "paper",
                            active = false }
end
return canvas "StavePractice" {
  kit.backdrop "room",
  panel "pageParent" { anchor = "stretch" },
  kit.button "verticalButton" { icon = "📜", anchor = "bottomLeft", x = 24, y = 40, size = { 120, 104 },
                                color = "sun", onClick = call("StavePracticeScene", "onVerticalClick") },
  panel "guide" {
    anchor = "stretch",
    image "dim" { anchor = "stretch", color = "#3B3355AA" },
    kit.button "verticalBtnClone" { icon = "📜", anchor = "bottomLeft", x = 24, y = 40, size = { 120, 104 },
                                    color = "sun", active = false },
    tip("verticalTips", "📜 竖着看谱子，点这里！", -200, -120),
    panel "objectContainer" {
      anchor = "stretch", active = false,
      copy("modeChangeClone", "🎛️", -480, "berry"),
      copy("cycleButtonClone", "🔂", -360),
      copy("moreButtonClone", "⚙️", -240),
      tip("modeChangeTips", "🎛️ 换一种玩法：练习、评分、听", 120, 40),
      tip("cycleButtonTips", "🔂 把一段反复弹", 180, 40),
      tip("moreButtonTips", "⚙️ 快慢、节拍器和伴奏", 240, 40),
    },
    panel "buttonTips" { anchor = "stretch", active = false },
    kit.button "guideButton" { icon = "👌", label = "知道了", anchor = "bottom", y = 60, color = "grass" },
    script "StaveGuide" {
      guideBtnObj = node "guideButton", verticalTipsObj = node "verticalTips", buttonTipsObj = node "buttonTips",
      objectContainerObj = node "objectContainer", verticalBtnCloneObj = node "verticalBtnClone",
      modeChangeCloneObj = node "modeChangeClone",
      cycleButtonCloneObj = node "cycleButtonClone",
      moreButtonCloneObj = node "moreButtonClone",
      modeChangeTipsObj = node "modeChangeTips",
      cycleButtonTipsObj = node "cycleButtonTips",
      moreButtonTipsObj = node "moreButtonTips",
    },
  },
  script "StavePracticeScene" { verticalBtnObj = node "verticalButton", guideObj = node "guide",
                                pageParent = node "pageParent" },
}
