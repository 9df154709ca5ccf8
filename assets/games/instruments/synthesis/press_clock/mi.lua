-- The mi bell of the band.
return kit.bandFigure "Mi" { picture = "bell_mi" }
