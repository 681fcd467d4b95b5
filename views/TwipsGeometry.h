// Twips rectangles as the whole logical pixels Qt places widgets with.
#pragma once

#include "Twips.h"

#include <QRect>

inline QRect ToPixelRect(const TwipRect& rect)
{
    return {TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width),
            TwipsToPixels(rect.height)};
}
