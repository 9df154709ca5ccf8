-- The do bell of the band.
return kit.bandFigure "Do" { picture = "bell_do" }
