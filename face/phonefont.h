#pragma once

#include <QFont>

// The face was laid out for the phone's toolkit, which drew one point as one
// pixel. Sizing its fonts in pixels keeps every label inside the rectangle it
// was drawn for, whatever the screen's dots per inch. A size of 0 or less (a
// broken setting) leaves the font as it is.
inline QFont phoneFont(QFont font, int size)
{
    if (size > 0)
        font.setPixelSize(size);
    return font;
}
