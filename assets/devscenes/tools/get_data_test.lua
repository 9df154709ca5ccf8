-- The question fetch: asks the API for the question of the scene's "question_id" and says what came back.
return canvas "GetDataTest" {
  kit.backdrop "room",
  box "Sheet" { anchor = "stretch", size = { -190, -20 }, x = 85, color = "#FFF6E5E6", radius = 28,
                raycastTarget = false },
  panel "Gui" { anchor = "stretch", size = { -220, -44 }, x = 90 },
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62,
                      onClick = call("GetDataTest", "backScene") },
  script "GetDataTest" { guiRoot = node "Gui" },
}
