-- The guitar player of the band.
return kit.bandFigure "Guitar" { picture = "figure_guitar" }
