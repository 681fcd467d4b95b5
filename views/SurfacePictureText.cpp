// A picture's text: one line laid out once and drawn wherever it is asked for.
#include "SurfacePicture.h"

#include <QPainter>
#include <QRectF>
#include <QStaticText>
#include <QTransform>

#include <algorithm>
#include <cmath>

void SurfacePicture::text(double x, double y, const QString& text, const QColor& colour, Qt::Alignment anchor)
{
    const PixelPoint at = toPixels(x, y);
    // Text placed farther off than the picture is large shows nothing of itself.
    if (image_.isNull() || !IsInside(at, imageArea(image_.width() + image_.height()))) {
        return;
    }
    const QStaticText& laidOut = laidOutText(text);
    const QSizeF size = laidOut.size();
    const double left = anchor.testFlag(Qt::AlignRight)     ? at.x - size.width()
                        : anchor.testFlag(Qt::AlignHCenter) ? at.x - size.width() / 2
                                                            : at.x;
    const double top = anchor.testFlag(Qt::AlignBottom)    ? at.y - size.height()
                       : anchor.testFlag(Qt::AlignVCenter) ? at.y - size.height() / 2
                                                           : at.y;
    // On whole pixels, as glyphs are drawn sharpest.
    const QPointF corner(std::round(left), std::round(top));
    // Glyphs may reach a little beyond their box.
    const QRect touched = QRectF(corner, size).toAlignedRect().adjusted(-2, -2, 2, 2);
    paintOnImage(touched, [&](QPainter& painter) {
        painter.setFont(*font_);
        painter.setPen(colour);
        painter.drawStaticText(corner, laidOut);
    });
}

// Laying a text out costs more than drawing it, and views draw the same few texts frame after frame.
const QStaticText& SurfacePicture::laidOutText(const QString& text)
{
    const int pixelSize = std::max(1, static_cast<int>(std::lround(TextPixels * image_.devicePixelRatio())));
    if (!font_ || font_->pixelSize() != pixelSize) {
        font_.emplace();
        font_->setStyleHint(QFont::SansSerif);
        font_->setPixelSize(pixelSize);
        laidOutTexts_.clear();
    }
    auto found = laidOutTexts_.find(text);
    if (found == laidOutTexts_.end()) {
        if (laidOutTexts_.size() >= KeptTexts) {
            laidOutTexts_.clear();
        }
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), *font_);
        found = laidOutTexts_.insert(text, laidOut);
    }
    return *found;
}
