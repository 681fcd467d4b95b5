// Checking what a label draws against a plain label that draws the expected text in the expected font.
#pragma once

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QString>

// Whether the label draws exactly what a wider plain label draws of text, and nothing past its own box.
inline testing::AssertionResult DrawsWhole(QLabel& label, const QString& text, const QFont& font)
{
    QLabel reference;
    reference.setPalette(label.palette());
    reference.setFont(font);
    reference.setAlignment(label.alignment());
    reference.setText(text);
    reference.resize(4 * label.width(), label.height());
    // A label inside a window grabs with an alpha channel, a window of its own without: compare colours only.
    const QImage drawn = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage wide = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (drawn != wide.copy(drawn.rect())) {
        return testing::AssertionFailure() << "the label does not draw \"" << text.toStdString() << "\" at "
                                           << font.pointSizeF() << " pt";
    }
    const QRgb background = wide.pixel(wide.width() - 1, 0);
    for (int y = 0; y < wide.height(); ++y) {
        for (int x = drawn.width(); x < wide.width(); ++x) {
            if (wide.pixel(x, y) != background) {
                return testing::AssertionFailure()
                       << "\"" << text.toStdString() << "\" at " << font.pointSizeF() << " pt reaches column "
                       << x << " of a box " << drawn.width() << " pixels wide";
            }
        }
    }
    return testing::AssertionSuccess();
}
