#include "SurfacePicture.h"

#include "PictureAreas.h"
#include "Twips.h"

#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

namespace {

// How far beyond the image drawings are kept when clipped, so that wide pens and their caps near an edge
// look exactly as if nothing had been cut off.
double ClipMargin(int penWidth)
{
    return penWidth + 2.0;
}

// The point, or the nearest one of the area when it lies outside; not finite when the point is not.
PixelPoint ClampToArea(const PixelPoint& point, const PixelRect& area)
{
    return {std::clamp(point.x, area.left, area.right), std::clamp(point.y, area.top, area.bottom)};
}

}  // namespace

// The painter of a batch, on a view of the picture's pixels.
struct SurfacePicture::OpenPainter {
    // The view must be the only one of its kind: a painter on a view that shares its data paints on a copy.
    explicit OpenPainter(QImage& picture)
        : pixels(picture.bits(), picture.width(), picture.height(), picture.bytesPerLine(), picture.format()),
          painter(&pixels)
    {
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    QImage pixels;
    QPainter painter;
};

SurfacePicture::Batch::Batch(SurfacePicture& picture) : picture_(picture)
{
    if (picture_.batchDepth_++ == 0) {
        picture_.openPainter();
    }
}

SurfacePicture::Batch::~Batch()
{
    if (--picture_.batchDepth_ == 0) {
        picture_.openPainter_.reset();
    }
}

SurfacePicture::SurfacePicture() = default;

SurfacePicture::~SurfacePicture() = default;

bool SurfacePicture::inBatch() const
{
    return batchDepth_ > 0;
}

// Opens the batch's painter on the picture's pixels as they are now.
void SurfacePicture::openPainter()
{
    openPainter_.reset();
    if (!image_.isNull()) {
        openPainter_ = std::make_unique<OpenPainter>(image_);
    }
}

void SurfacePicture::fit(const QSize& logicalSize, qreal ratio, std::optional<QImage::Format> format)
{
    logicalSize_ = logicalSize.expandedTo(QSize(0, 0));
    const QSize deviceSize = (QSizeF(logicalSize_) * ratio).toSize();
    const QImage::Format wanted = format.value_or(image_.isNull() ? QImage::Format_RGB32 : image_.format());
    const bool sameSize = image_.size() == deviceSize && image_.devicePixelRatio() == ratio;
    if (sameSize && (image_.isNull() || image_.format() == wanted)) {
        return;
    }
    // The batch's painter works on the old pixels.
    openPainter_.reset();
    if (sameSize) {
        image_.convertTo(wanted);
    } else {
        QImage resized(deviceSize, wanted);
        resized.setDevicePixelRatio(ratio);
        resized.fill(background_);
        if (!image_.isNull() && !resized.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(QPoint(0, 0), image_);
        }
        const qreal scale = ratio / image_.devicePixelRatio();
        for (QRect& area : drawnSinceClear_) {
            const QRectF drawn(QPointF(area.topLeft()) * scale, QSizeF(area.size()) * scale);
            area = drawn.toAlignedRect() & resized.rect();
        }
        image_ = std::move(resized);
    }
    if (inBatch()) {
        openPainter();
    }
}

void SurfacePicture::setBackgroundColor(const QColor& colour)
{
    background_ = colour;
    drawnSinceClear_ = {image_.rect()};
    clear();
}

void SurfacePicture::setFillColor(const QColor& colour)
{
    fill_ = colour;
}

void SurfacePicture::setDrawWidth(int pixels)
{
    drawWidth_ = std::max(1, pixels);
}

void SurfacePicture::setDrawStyle(DrawStyle style)
{
    drawStyle_ = style;
}

void SurfacePicture::setScale(double x1, double y1, double x2, double y2)
{
    scale_ = SurfaceScale{x1, y1, x2, y2};
}

void SurfacePicture::clear()
{
    for (const QRect& area : std::exchange(drawnSinceClear_, {})) {
        const QRect stale = area & image_.rect();
        if (!stale.isEmpty()) {
            restore(stale);
            markChanged(stale);
        }
    }
}

void SurfacePicture::setBackdrop(const SurfacePicture* backdrop)
{
    backdrop_ = backdrop != this ? backdrop : nullptr;
}

void SurfacePicture::restoreFromBackdrop(const QRegion& areas)
{
    const qreal ratio = image_.devicePixelRatio();
    for (const QRect& logical : areas) {
        const QRect area =
            QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toAlignedRect() &
            image_.rect();
        if (area.isEmpty()) {
            continue;
        }
        // What the backdrop changed is often much as it was, as a path redrawn a little further on: only the
        // pixels that differ from what the picture shows are copied and reported.
        if (usableBackdrop()) {
            for (const QRect& band : DifferingBands(backdrop_->image_, image_, area, 8)) {
                restore(band);
                markChanged(band);
            }
        } else {
            restore(area);
            markChanged(area);
        }
    }
}

bool SurfacePicture::usableBackdrop() const
{
    return backdrop_ != nullptr && backdrop_->image_.size() == image_.size() &&
           backdrop_->image_.format() == image_.format() && image_.depth() == 32;
}

// Gives area, in image pixels, what lies under every drawing: the backdrop's pixels, or the background
// colour.
void SurfacePicture::restore(const QRect& area)
{
    if (usableBackdrop()) {
        // Row by row, a plain copy of memory: the two pictures share their size and format.
        const qsizetype rowBytes = qsizetype(area.width()) * 4;
        uchar* const to = image_.bits();
        const uchar* const from = backdrop_->image_.constBits();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            std::memcpy(to + y * image_.bytesPerLine() + qsizetype(area.left()) * 4,
                        from + y * backdrop_->image_.bytesPerLine() + qsizetype(area.left()) * 4, rowBytes);
        }
    } else if (area == image_.rect()) {
        image_.fill(background_);
    } else if (openPainter_ != nullptr) {
        openPainter_->painter.fillRect(area, background_);
    } else {
        QImage pixels = devicePixels();
        QPainter(&pixels).fillRect(area, background_);
    }
}

void SurfacePicture::line(double x1, double y1, double x2, double y2, const QColor& colour)
{
    const int width = devicePenWidth();
    const std::optional<PixelLine> visible =
        ClipLine({toPixels(x1, y1), toPixels(x2, y2)}, imageArea(ClipMargin(width)));
    if (!visible) {
        return;
    }
    // Qt centres a pen of odd width on the pixel it is given and one of even width on that pixel's top-left
    // corner; handing it this pixel makes a line cover what dots of its width at its ends would.
    const auto onPixel = [width](const PixelPoint& point) {
        return QPoint(FirstCoveredPixel(point.x, width) + width / 2,
                      FirstCoveredPixel(point.y, width) + width / 2);
    };
    const QPoint from = onPixel(visible->from);
    const QPoint to = onPixel(visible->to);
    paintOnImage(LinePieces(from, to, width), [&](QPainter& painter) {
        painter.setPen(pen(colour));
        painter.drawLine(from, to);
    });
}

void SurfacePicture::circle(double x, double y, double radius)
{
    const int width = devicePenWidth();
    const PixelCircle wanted{toPixels(x, y),
                             HorizontalLengthToPixels(currentScale(), image_.width(), radius)};
    const std::optional<PixelCircle> visible = FitCircleToArea(wanted, imageArea(ClipMargin(width)));
    if (!visible) {
        return;
    }
    // Whole pixels let Qt draw the circle point by point, evenly round.
    const QPoint centre(FirstCoveredPixel(visible->centre.x, 1), FirstCoveredPixel(visible->centre.y, 1));
    const int pixelRadius = static_cast<int>(std::lround(visible->radius));
    const int reach = pixelRadius + width;
    paintOnImage(QRect(centre, centre).adjusted(-reach, -reach, reach, reach), [&](QPainter& painter) {
        painter.setPen(pen(Qt::black));
        painter.setBrush(fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
        painter.drawEllipse(centre, pixelRadius, pixelRadius);
    });
}

void SurfacePicture::point(double x, double y, const QColor& colour)
{
    const int size = devicePenWidth();
    const PixelPoint centre = toPixels(x, y);
    if (!IsInside(centre, imageArea(size))) {
        return;
    }
    const QRect dot(FirstCoveredPixel(centre.x, size), FirstCoveredPixel(centre.y, size), size, size);
    paintOnImage(dot, [&](QPainter& painter) { painter.fillRect(dot, colour); });
}

void SurfacePicture::box(double x1, double y1, double x2, double y2, const QColor& colour)
{
    // Far corners are brought to just beyond the image, where nothing of the box shows.
    const PixelRect area = imageArea(1);
    const PixelPoint from = ClampToArea(toPixels(x1, y1), area);
    const PixelPoint to = ClampToArea(toPixels(x2, y2), area);
    if (!IsInside(from, area) || !IsInside(to, area)) {
        return;
    }
    // A pixel belongs to the box when its centre does.
    const auto edge = [](double position) { return static_cast<int>(std::floor(position + 0.5)); };
    const QRect filled(QPoint(edge(std::min(from.x, to.x)), edge(std::min(from.y, to.y))),
                       QPoint(edge(std::max(from.x, to.x)) - 1, edge(std::max(from.y, to.y)) - 1));
    if (filled.isEmpty()) {
        return;
    }
    paintOnImage(filled, [&](QPainter& painter) { painter.fillRect(filled, colour); });
}

const QImage& SurfacePicture::image() const
{
    return image_;
}

QRegion SurfacePicture::takeChanged()
{
    return RegionOf(std::exchange(changedSinceTaken_, {}));
}

SurfaceScale SurfacePicture::currentScale() const
{
    if (scale_) {
        return *scale_;
    }
    return {0, 0, PixelsToTwips(logicalSize_.width()), PixelsToTwips(logicalSize_.height())};
}

PixelPoint SurfacePicture::toPixels(double x, double y) const
{
    return MapToPixels(currentScale(), image_.width(), image_.height(), x, y);
}

PixelRect SurfacePicture::imageArea(double margin) const
{
    return {-margin, -margin, image_.width() + margin, image_.height() + margin};
}

int SurfacePicture::devicePenWidth() const
{
    return std::max(1, static_cast<int>(std::lround(drawWidth_ * image_.devicePixelRatio())));
}

QPen SurfacePicture::pen(const QColor& colour) const
{
    QPen pen(colour, devicePenWidth());
    if (drawStyle_ == DrawStyle::Dotted) {
        // Caps would grow every dot into the gap after it.
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({1, 1});
    } else {
        // Square caps make a line reach as far as a dot of its width at either end.
        pen.setCapStyle(Qt::SquareCap);
    }
    return pen;
}

// Drawing positions are worked out in the image's own pixels, so a painter works on a view of the same
// pixels that knows nothing of the screen's pixel ratio.
QImage SurfacePicture::devicePixels()
{
    return QImage(image_.bits(), image_.width(), image_.height(), image_.bytesPerLine(), image_.format());
}

// touched, in image pixels, is the most that draw may change.
void SurfacePicture::paintOnImage(const QRect& touched, const std::function<void(QPainter&)>& draw)
{
    paintOnImage(std::span(&touched, 1), draw);
}

// Each of the touched rectangles, in image pixels, may change; nothing outside them does.
void SurfacePicture::paintOnImage(std::span<const QRect> touched, const std::function<void(QPainter&)>& draw)
{
    if (image_.isNull()) {
        return;
    }
    if (openPainter_ != nullptr) {
        draw(openPainter_->painter);
    } else {
        QImage pixels = devicePixels();
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::Antialiasing, false);
        draw(painter);
    }

    for (const QRect& area : touched) {
        const QRect changed = area & image_.rect();
        if (!changed.isEmpty()) {
            noteDrawn(changed);
            markChanged(changed);
        }
    }
}

void SurfacePicture::noteDrawn(const QRect& area)
{
    AddToNearest(drawnSinceClear_, area);
}

// Adds imageArea, given in image pixels, to what changed, as the whole logical pixels it lies on.
void SurfacePicture::markChanged(const QRect& imageArea)
{
    const qreal ratio = image_.devicePixelRatio();
    const QRectF logical(imageArea.x() / ratio, imageArea.y() / ratio, imageArea.width() / ratio,
                         imageArea.height() / ratio);
    AddToNearest(changedSinceTaken_, logical.toAlignedRect());
}
