-- A barre of a chord diagram: a bar in the finger's colour with round ends; the diagram sizes it to reach round the
-- first and last dot it joins, as tall as they are.
return box "Barre" { size = { 104, 18 }, color = "#9A2ABA", radius = 1000, raycastTarget = false }
