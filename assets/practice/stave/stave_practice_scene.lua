-- The scene of the tablature practice: the page (made by the scene's script), the vertical-score button, and the
-- first-use guide that points at the vertical score, then at the mode, loop and more buttons.
local art = "practice/stave/art/"
local function tip(name, picture, words, x, y)
  return kit.card(name) { x = x, y = y, size = { 560, 150 }, color = "paper", active = false,
    image "picture" { anchor = "left", x = 24, size = { 96, 96 }, sprite = sprite(art .. picture), preserveAspect = true,
                      raycastTarget = false },
    kit.label "words" { anchor = "stretch", x = 60, size = { -160, -20 }, text = words, fontSize = 32 } }
end
-- A copy of a button of the page's bar, at the same place, shown lit while the guide points at it.
local function copy(name, picture, slot, color)
  return kit.button(name) { picture = art .. picture, anchor = "topRight", x = -16 - slot * 104, y = -18,
                            size = { 96, 96 }, color = color or "paper", active = false }
end
return canvas "StavePractice" {
  kit.backdrop "room",
  panel "pageParent" { anchor = "stretch" },
  kit.button "verticalButton" { picture = art .. "vertical", anchor = "bottomLeft", x = 24, y = 24, size = { 120, 104 },
                                color = "sun", onClick = call("StavePracticeScene", "onVerticalClick") },
  panel "guide" {
    anchor = "stretch",
    image "dim" { anchor = "stretch", color = "#3B3355AA" },
    kit.button "verticalBtnClone" { picture = art .. "vertical", anchor = "bottomLeft", x = 24, y = 24,
                                    size = { 120, 104 }, color = "sun", active = false },
    tip("verticalTips", "vertical", "竖着看谱子，点这里！", -200, -120),
    panel "objectContainer" {
      anchor = "stretch", active = false,
      copy("modeChangeClone", "modes", 5, "berry"),
      copy("cycleButtonClone", "loop", 4),
      copy("moreButtonClone", "more", 3),
      tip("modeChangeTips", "modes", "换一种玩法：练习、评分、听", 60, 120),
      tip("cycleButtonTips", "loop", "把一段反复弹", 160, 120),
      tip("moreButtonTips", "more", "快慢、节拍器和伴奏", 260, 120),
    },
    panel "buttonTips" { anchor = "stretch", active = false },
    kit.button "guideButton" { picture = "kit/art/mark_right", label = "知道了", anchor = "bottom", y = 60,
                               color = "grass" },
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
