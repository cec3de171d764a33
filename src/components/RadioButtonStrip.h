#pragma once

#include <QImage>

// The radio-button artwork of the skin: four 14 x 14 images whose top-left
// corners are at (1, 1), (16, 1), (31, 1) and (46, 1): normal, checked, under
// the mouse, under the mouse and checked. The strip's pixel (0, 0) holds the
// colour that stands for "transparent".
const QImage &RadioButtonStrip();
