-- The drum player of the band.
return kit.bandFigure "Drum" { picture = "figure_drum" }
