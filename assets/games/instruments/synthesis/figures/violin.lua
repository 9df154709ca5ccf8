-- The violin player of the band.
return kit.bandFigure "Violin" { picture = "figure_violin" }
