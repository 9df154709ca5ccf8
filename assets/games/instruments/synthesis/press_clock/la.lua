-- The la bell of the band.
return kit.bandFigure "La" { picture = "bell_la" }
