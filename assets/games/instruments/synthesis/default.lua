-- The figure of the image-frame look: its player's pictures come with the material.
return kit.bandFigure "Default" { frames = true }
