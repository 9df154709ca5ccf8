-- A shelf of the home screen: a row of cards that scrolls sideways when there are more than fit. Whoever fills it
-- sets the row's width.
return scrollView "Cards" {
  size = { 1000, 200 }, color = "#00000000", horizontal = true, vertical = false, movementType = 1,
  row "content" {
    anchor = "left", size = { 0, 196 }, spacing = 26, padding = { 10, 10, 0, 0 }, childControlWidth = false,
    childControlHeight = false, childForceExpandWidth = false, childForceExpandHeight = false, childAlignment = 3,
  },
}
