#include "DrawingSurface.h"

#include "SavedFile.h"
#include "TwipsGeometry.h"

#include <QBackingStore>
#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

// How far beyond the image drawings are kept when clipped, so that wide pens and their caps near an edge
// look exactly as if nothing had been cut off.
double ClipMargin(int penWidth)
{
    return penWidth + 2.0;
}

// The format of the window's backing store, where the window is composed before it goes to the screen. A
// repaint copies the surface's image into it: in the same format (or its opaque twin) that is a plain copy of
// memory, in any other a conversion of every pixel; the backing store's own format is a plain copy on every
// platform. Until the window has its backing store, the opaque 32-bit format stands in.
QImage::Format BackingStoreFormat(const QWidget& widget)
{
    QBackingStore* const store = widget.backingStore();
    // A backing store has its pixels only once it has been given a size; asking for them before that crashes
    // on a scaled screen.
    const bool sized = store != nullptr && !store->size().isEmpty();
    const auto* const composed = sized ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    return composed != nullptr && !composed->isNull() ? composed->format() : QImage::Format_RGB32;
}

void PlaceInContainer(QWidget& widget, const TwipRect& geometry)
{
    const QWidget* container = widget.parentWidget();
    const QPoint innerOrigin = container != nullptr ? container->contentsRect().topLeft() : QPoint();
    widget.setGeometry(ToPixelRect(geometry).translated(innerOrigin));
}

}  // namespace

// The painter of a batch, on a view of the picture's pixels, and what the batch's drawings changed on screen.
struct DrawingSurface::OpenPainter {
    // The view must be the only one of its kind: a painter on a view that shares its data paints on a copy.
    explicit OpenPainter(QImage& picture)
        : pixels(picture.bits(), picture.width(), picture.height(), picture.bytesPerLine(), picture.format()),
          painter(&pixels)
    {
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    QImage pixels;
    QPainter painter;
    QRegion repaint;
};

DrawingSurface::Batch::Batch(DrawingSurface& surface) : surface_(surface)
{
    surface_.beginBatch();
}

DrawingSurface::Batch::~Batch()
{
    surface_.endBatch();
}

void PaintFocusFrame(QPainter& painter, const QRect& outline, const QPalette& palette)
{
    const int width = DrawingSurface::BorderPixels;
    const QRegion band = QRegion(outline).subtracted(outline.adjusted(width, width, -width, -width));
    for (const QRect& part : band) {
        painter.fillRect(part, palette.color(QPalette::Highlight));
    }
}

DrawingSurface::DrawingSurface(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(BorderPixels);
    followSurfaceSize();
}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::beginBatch()
{
    if (batchDepth_++ == 0) {
        // Opens the painter itself when the picture changes size.
        followSurfaceSize();
        if (openPainter_ == nullptr) {
            openPainter();
        }
    }
}

void DrawingSurface::endBatch()
{
    if (--batchDepth_ > 0 || openPainter_ == nullptr) {
        return;
    }
    const QRegion repaint = openPainter_->repaint;
    openPainter_.reset();
    if (!repaint.isEmpty()) {
        update(repaint);
    }
}

// Opens the batch's painter on the picture as it is now, keeping what is still to be repainted.
void DrawingSurface::openPainter()
{
    QRegion repaint;
    if (openPainter_ != nullptr) {
        repaint = openPainter_->repaint;
        openPainter_.reset();
    }
    if (image_.isNull()) {
        if (!repaint.isEmpty()) {
            update(repaint);
        }
        return;
    }
    openPainter_ = std::make_unique<OpenPainter>(image_);
    openPainter_->repaint = repaint;
}

void DrawingSurface::setTwipsGeometry(const TwipRect& geometry)
{
    twipsGeometry_ = geometry;
    PlaceInContainer(*this, geometry);
    // A hidden widget hears of its new size only when shown; the picture must fit it now.
    followSurfaceSize();
}

TwipRect DrawingSurface::twipsGeometry() const
{
    return twipsGeometry_;
}

void DrawingSurface::placeChildTwips(QWidget* child, const TwipRect& geometry)
{
    if (child->parentWidget() != this) {
        child->setParent(this);
        child->show();
    }
    PlaceInContainer(*child, geometry);
}

void DrawingSurface::setBackgroundColor(const QColor& colour)
{
    background_ = colour;
    drawnSinceClear_ = image_.rect();
    clear();
}

void DrawingSurface::setForegroundColor(const QColor& colour)
{
    foreground_ = colour;
}

void DrawingSurface::setFillColor(const QColor& colour)
{
    fill_ = colour;
}

void DrawingSurface::setDrawWidth(int pixels)
{
    drawWidth_ = std::max(1, pixels);
}

void DrawingSurface::setDrawStyle(DrawStyle style)
{
    drawStyle_ = style;
}

void DrawingSurface::setScale(double x1, double y1, double x2, double y2)
{
    scale_ = SurfaceScale{x1, y1, x2, y2};
}

void DrawingSurface::clear()
{
    followSurfaceSize();
    const QRect stale = drawnSinceClear_ & image_.rect();
    drawnSinceClear_ = QRect();
    if (stale.isEmpty()) {
        return;
    }
    if (stale == image_.rect()) {
        image_.fill(background_);
    } else if (openPainter_ != nullptr) {
        openPainter_->painter.fillRect(stale, background_);
    } else {
        QImage pixels = devicePixels();
        QPainter(&pixels).fillRect(stale, background_);
    }
    repaintImageArea(stale);
}

void DrawingSurface::line(double x1, double y1, double x2, double y2, const QColor& colour)
{
    followSurfaceSize();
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
    const QRect touched = QRect(from, to).normalized().adjusted(-width, -width, width, width);
    paintOnImage(touched, [&](QPainter& painter) {
        painter.setPen(pen(colour));
        painter.drawLine(from, to);
    });
}

void DrawingSurface::circle(double x, double y, double radius)
{
    followSurfaceSize();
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
        painter.setPen(pen(foreground_));
        painter.setBrush(fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
        painter.drawEllipse(centre, pixelRadius, pixelRadius);
    });
}

void DrawingSurface::point(double x, double y, const QColor& colour)
{
    followSurfaceSize();
    const int size = devicePenWidth();
    const PixelPoint centre = toPixels(x, y);
    if (!IsInside(centre, imageArea(size))) {
        return;
    }
    const QRect dot(FirstCoveredPixel(centre.x, size), FirstCoveredPixel(centre.y, size), size, size);
    paintOnImage(dot, [&](QPainter& painter) { painter.fillRect(dot, colour); });
}

const QImage& DrawingSurface::image() const
{
    return image_;
}

bool DrawingSurface::saveImage(const QString& fileName, const char* format, QString& error) const
{
    const auto fail = [&fileName, &error](const QString& reason) {
        error = tr("Cannot save the picture to %1: %2").arg(QFileInfo(fileName).absoluteFilePath(), reason);
        return false;
    };
    // Encoded in memory first: an image writer that meets a failing file reports only "Unknown error".
    QByteArray encodedBytes;
    QBuffer encoded(&encodedBytes);
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format);
    if (!writer.write(image_)) {
        return fail(writer.errorString());
    }
    QString reason;
    return SaveWholeFile(fileName, encodedBytes, reason) || fail(reason);
}

void DrawingSurface::paintEvent(QPaintEvent* event)
{
    // The border needs drawing only when the exposed area reaches it, not for every dot plotted inside.
    const bool reachesBorder = !contentsRect().contains(event->rect());
    if (reachesBorder) {
        QFrame::paintEvent(event);
    }
    // The pixel ratio changes when the window moves to another screen, and only a repaint tells.
    followSurfaceSize();
    // The window has its backing store by the time it paints; from then on the picture keeps its format.
    const QImage::Format format = BackingStoreFormat(*this);
    if (!image_.isNull() && image_.format() != format) {
        image_.convertTo(format);
    }
    QPainter painter(this);
    const QRect inner = contentsRect();
    const qreal ratio = image_.devicePixelRatio();
    // A refresh exposes a few small rectangles far apart (two dots, the old and the new rope). Copied as
    // their bounding rectangle, every pixel of it goes through the clip of the exposed region; copied one by
    // one, each is a plain copy.
    for (const QRect& part : event->region()) {
        const QRect exposed = part & inner;
        if (exposed.isEmpty() || image_.isNull()) {
            continue;
        }
        const QRectF source(QPointF(exposed.topLeft() - inner.topLeft()) * ratio,
                            QSizeF(exposed.size()) * ratio);
        painter.setClipRect(exposed);
        painter.drawImage(QRectF(exposed), image_, source);
    }
    painter.setClipping(false);
    // Over the border, so that none of the picture is hidden, and never into the image, which SAVE writes.
    if (reachesBorder && hasFocus()) {
        PaintFocusFrame(painter, rect(), palette());
    }
}

void DrawingSurface::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    followSurfaceSize();
}

void DrawingSurface::focusInEvent(QFocusEvent*)
{
    repaintBorder();
}

void DrawingSurface::focusOutEvent(QFocusEvent*)
{
    repaintBorder();
}

// Keeps the image as large as the inner area in device pixels, so that lines stay sharp on high-resolution
// screens. What was drawn stays at the top-left; new room gets the background.
void DrawingSurface::followSurfaceSize()
{
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize = (QSizeF(contentsRect().size().expandedTo(QSize(0, 0))) * ratio).toSize();
    if (image_.size() == deviceSize && image_.devicePixelRatio() == ratio) {
        return;
    }
    QImage resized(deviceSize, BackingStoreFormat(*this));
    resized.setDevicePixelRatio(ratio);
    resized.fill(background_);
    if (!image_.isNull() && !resized.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(QPoint(0, 0), image_);
    }
    image_ = std::move(resized);
    if (batchDepth_ > 0) {
        openPainter();
    }
}

SurfaceScale DrawingSurface::currentScale() const
{
    if (scale_) {
        return *scale_;
    }
    const QSize inner = contentsRect().size();
    return {0, 0, PixelsToTwips(inner.width()), PixelsToTwips(inner.height())};
}

PixelPoint DrawingSurface::toPixels(double x, double y) const
{
    return MapToPixels(currentScale(), image_.width(), image_.height(), x, y);
}

PixelRect DrawingSurface::imageArea(double margin) const
{
    return {-margin, -margin, image_.width() + margin, image_.height() + margin};
}

int DrawingSurface::devicePenWidth() const
{
    return std::max(1, static_cast<int>(std::lround(drawWidth_ * image_.devicePixelRatio())));
}

QPen DrawingSurface::pen(const QColor& colour) const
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
QImage DrawingSurface::devicePixels()
{
    return QImage(image_.bits(), image_.width(), image_.height(), image_.bytesPerLine(), image_.format());
}

// touched, in image pixels, is repainted on screen.
void DrawingSurface::paintOnImage(const QRect& touched, const std::function<void(QPainter&)>& draw)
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

    const QRect changed = touched & image_.rect();
    if (changed.isEmpty()) {
        return;
    }
    drawnSinceClear_ |= changed;
    repaintImageArea(changed);
}

// Schedules a repaint of the part of the screen that shows imageArea, given in image pixels.
void DrawingSurface::repaintImageArea(const QRect& imageArea)
{
    const qreal ratio = image_.devicePixelRatio();
    const QRectF logical(imageArea.x() / ratio, imageArea.y() / ratio, imageArea.width() / ratio,
                         imageArea.height() / ratio);
    const QRect onScreen = logical.toAlignedRect().translated(contentsRect().topLeft());
    if (openPainter_ != nullptr) {
        openPainter_->repaint += onScreen;
    } else {
        update(onScreen);
    }
}

// The focus frame lies on the border alone; the picture inside need not be repainted for it.
void DrawingSurface::repaintBorder()
{
    update(QRegion(rect()).subtracted(contentsRect()));
}
