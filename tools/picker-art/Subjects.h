// Drawings of the things the program's pictures stand for (a folded card, a
// sign, a calendar grid, ...), each painted into the box it is given.
#pragma once

#include <string>

class QPainter;
class QRectF;

// Paints the named subject, in its ready-made form (decorated with a
// headline and clip art) when readyMade is set. Answers false for a name
// the tool does not know.
bool DrawSubject(QPainter& painter, const QRectF& box, const std::string& name, bool readyMade);
