-- The sol bell of the band.
return kit.bandFigure "Sol" { picture = "bell_sol" }
