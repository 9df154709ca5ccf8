# The renderer's program for pictures, texts and shapes.
name: Pellomar/Picture
program: picture
