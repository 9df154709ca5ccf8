-- The rescue-bird harness page: the game's layer on the stage, started on its own test score.
return kit.developerPage "SceneTest" {
  back = call("SceneTest", "backScene"),
  panel "Stage" { anchor = "stretch" },
  script "SceneTest" { stage = node "Stage" },
}
