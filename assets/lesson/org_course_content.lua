-- What an organisation teacher sees over a lesson: below the top bar on the left (the event list takes the right
-- edge), a button that opens the evaluation of the class and one that opens the current event's outline page. The
-- page opens in the web page panel over it all.
return panel "ORGCourseContent" {
  anchor = "stretch",
  panel "Top" { anchor = "topLeft", x = 20, y = -104, size = { 480, 96 },
    kit.button "EvaluateObj" { icon = "pen", label = "评价", color = "grass", anchor = "left", x = 0, size = { 220, 88 } },
    kit.button "ExampleObj" { icon = "book", label = "教案", color = "sky", anchor = "left", x = 240, size = { 220, 88 },
                              active = false },
  },
  script "ORGCourseContent" {},
}
