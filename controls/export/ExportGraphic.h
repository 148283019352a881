// Saving a picture to a file: the user names the file and picks one of the
// raster formats the image library writes, or SVG, for which the picture is
// drawn again into a vector image. Failures are reported to the user here;
// nothing is thrown.
#pragma once

class RImage;

void ExportGraphic(RImage& image);
