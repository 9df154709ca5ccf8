-- The trumpet player of the band.
return kit.bandFigure "Trumpet" { picture = "figure_trumpet" }
