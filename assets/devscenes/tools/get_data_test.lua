-- The question fetch: asks the API for the question of the scene's "question_id" and says what came back.
return kit.developerPage "GetDataTest" {
  back = call("GetDataTest", "backScene"),
  script "GetDataTest" { guiRoot = node "Gui" },
}
