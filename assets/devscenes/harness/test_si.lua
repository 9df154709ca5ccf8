-- The bounce harness page: the bounce game plays by itself on the stage; a button hands the small-crocodile game its
-- homework record instead.
return kit.developerPage "TestSi" {
  back = call("TestSi", "backScene"),
  panel "Stage" { anchor = "stretch",
    -- The framework's play control while the crocodile plays.
    panel "PlayCtrl" { anchor = "topRight", size = { 10, 10 }, active = false },
    script "TestSi" { playCtrlObj = node "Stage/PlayCtrl", said = node "Said" },
  },
  kit.button "Crocodile" { anchor = "bottomRight", x = -40, y = 40, icon = "note", label = "小鳄鱼", color = "sun",
                           onClick = call("TestSi", "TestSmallCrocodile") },
  text "Said" { anchor = "top", pivot = { 0.5, 1 }, y = -20, size = { 700, 48 }, text = "", fontSize = 28,
                align = "center", color = "#3B3355", raycastTarget = false },
}
