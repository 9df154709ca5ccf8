-- A line of the drum staff.
return box "ChoreItem" { anchor = "stretchX", size = { 0, 4 }, color = "#3B335555", raycastTarget = false }
