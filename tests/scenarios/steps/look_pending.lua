-- Faults the look check has found and that are not mended yet, each with who is mending it. Unlike the allow-list
-- this list only shrinks: an entry is taken out with the change that mends its fault (the check lists the entries
-- it did not see).
return {
  { fault = "toast over", path = "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/ShelfTitle", whole = true,
    orientation = "upright",
    reason = "upright, a toast over the home screen (the question bank's \"done\" on coming back) has no place that "
             .. "hides nothing: between the top buttons and the lessons shelf's title lie about 75 units for a pill "
             .. "80 high, and every other place covers a card; it covers the title's top 7 units. Mended by a pill "
             .. "that fits that gap or more room under the buttons" },
}
