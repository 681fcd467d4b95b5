// Reading pixels of a picture by colour.
#pragma once

#include "Twips.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <initializer_list>

inline int CountPixels(const QImage& image, QRgb colour, const QRect& within)
{
    int count = 0;
    const QRect area = within & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

inline int CountPixels(const QImage& image, QRgb colour)
{
    return CountPixels(image, colour, image.rect());
}

// The smallest rectangle holding every pixel of that colour; empty when there is none.
inline QRect BoundsOf(const QImage& image, QRgb colour)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

inline bool HasOnlyColours(const QImage& image, std::initializer_list<QRgb> colours)
{
    int matching = 0;
    for (const QRgb colour : colours) {
        matching += CountPixels(image, colour);
    }
    return matching == image.width() * image.height();
}

// Outer geometry in twips of a surface whose inner area is width × height pixels, inside its 2-pixel border.
inline TwipRect SurfaceWithInnerPixels(int width, int height)
{
    return {0, 0, PixelsToTwips(width + 4), PixelsToTwips(height + 4)};
}
