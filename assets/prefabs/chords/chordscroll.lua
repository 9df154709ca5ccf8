-- The chords of a lesson over its video: a row of chord cards that scrolls sideways, on a soft paper strip; the
-- cover hides it from taps while the teacher plays.
return scrollView "ChordScroll" {
  size = { 561, 240 }, color = "#FFF6E5CC", horizontal = true, vertical = false,
  content = node "Viewport/Content", viewport = node "Viewport",
  panel "Viewport" { anchor = "stretch", script "RectMask2D" {},
    row "Content" { anchor = "topLeft", pivot = { 0, 1 }, size = { 561, 240 }, spacing = 20, childAlignment = 3,
                    childControlWidth = false, childControlHeight = false, childForceExpandWidth = false,
                    childForceExpandHeight = false },
  },
  image "cover" { anchor = "stretch", color = "#3B335533", active = false },
  script "ChordScroll" { coverObj = node "cover" },
}
