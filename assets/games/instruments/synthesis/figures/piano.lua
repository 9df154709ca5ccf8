-- The piano player of the band.
return kit.bandFigure "Piano" { picture = "figure_piano" }
