// The picture beside the inputs that shows what l, alpha and m mean.
#pragma once

#include <QImage>

// A 173 x 158 pixel drawing on white: a ceiling bar with a thin vertical line below its middle, and a rope
// hanging from the middle of the bar down to the right, marked ℓ, with the angle between rope and vertical
// tinted light cyan and marked α, and a small black square, marked m, for the bob at its lower end.
QImage DrawDiagram();
