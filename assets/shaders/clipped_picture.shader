# The renderer's program for pictures cut to a mask's clip rectangle.
name: Pellomar/ClippedPicture
program: clipped-picture
