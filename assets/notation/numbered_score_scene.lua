-- Singing from numbered notation: the song's degrees scroll under a coral cursor while the child sings; each note
-- turns green when it was right and red when not. The top bar slides away while the song plays; the sheet, its
-- controls and the score wait under the result card.
return canvas "NumberedScoreScene" {
  script "LandscapeWhileOpen" {},
  kit.backdrop "meadow",
  panel "topBar" {
    anchor = "top", y = 0, size = { 1334, 140 },
    kit.button "back" { picture = "kit/art/icon_back", anchor = "left", x = 80, y = 0, onClick = call("NSSceneUIManager", "OnBackBtnClick") },
    kit.title "title" { text = "", anchor = "center", y = 0, size = { 760, 80 } },
    kit.button "tuner" { icon = "sliders", color = "sky", anchor = "right", x = -80, y = 0,
                         onClick = call("NSSceneUIManager", "OnTunerClick") },
  },
  kit.card "sheet" { tag = "PlayOnly",
    anchor = "center", y = -10, size = { 1274, 380 },
    kit.numberedPractice "practice" { at = "sheet/practice", size = { 1242, 356 }, scoreText = node "score/value" },
  },
  row "controls" { tag = "PlayOnly",
    anchor = "bottom", y = 76, size = { 600, 110 }, spacing = 24, childAlignment = 4,
    childForceExpandWidth = false, childForceExpandHeight = false,
    kit.button "play" { icon = "play", label = "唱一唱", color = "grass", onClick = call("NSSceneUIManager", "OnPlayAndStopClick") },
    kit.button "again" { icon = "again", color = "sun", onClick = call("NSSceneUIManager", "OnResetBtnClick") },
  },
  panel "score" { tag = "PlayOnly",
    anchor = "bottomRight", x = -150, y = 76, size = { 220, 96 },
    kit.label "value" { text = "0", size = { 200, 80 }, fontSize = 48 },
  },
  script "NSSceneUIManager" { nSPrectice = node "sheet/practice", topContentNodeTrans = node "topBar",
                              nsLayer = node "sheet/practice/layer", titleLb = node "topBar/title",
                              playBtnImg = node "controls/play" },
}
