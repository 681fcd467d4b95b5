#include "DrawingSurface.h"

#include "FocusFrame.h"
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

// The format of the window's backing store, into which a repaint copies the image: a plain copy of memory
// when the formats match, a conversion of every pixel otherwise. Known only once the window has painted.
std::optional<QImage::Format> BackingStoreFormat(const QWidget& widget)
{
    QBackingStore* const store = widget.backingStore();
    // Asking an unsized backing store for its pixels crashes on a scaled screen.
    const bool sized = store != nullptr && !store->size().isEmpty();
    const auto* const composed = sized ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    if (composed == nullptr || composed->isNull()) {
        return std::nullopt;
    }
    return composed->format();
}

// The window moved to another screen; from Qt 6.6 on, also the screen's pixel ratio changed.
bool MayBringNewPixelRatio(QEvent::Type type)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (type == QEvent::DevicePixelRatioChange) {
        return true;
    }
#endif
    return type == QEvent::ScreenChangeInternal;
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

DrawingSurface::DrawingSurface(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(BorderPixels);
    fitImageToSurface();
}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::beginBatch()
{
    if (batchDepth_++ == 0) {
        // Opens the painter itself when the picture changes size.
        fitImageToSurface();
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
    fitImageToSurface();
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
    fitImageToSurface();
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
    fitImageToSurface();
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
    fitImageToSurface();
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

void DrawingSurface::point(double x, double y, const QColor& colour)
{
    fitImageToSurface();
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
    QPainter painter(this);
    const QRect inner = contentsRect();
    const qreal ratio = image_.devicePixelRatio();
    // A refresh exposes a few small rectangles far apart; copied one by one, each is a plain copy, where
    // their bounding rectangle would go through the clip pixel by pixel.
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

bool DrawingSurface::event(QEvent* event)
{
    if (MayBringNewPixelRatio(event->type())) {
        fitImageToSurface();
    }
    return QFrame::event(event);
}

void DrawingSurface::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitImageToSurface();
}

void DrawingSurface::focusInEvent(QFocusEvent*)
{
    repaintBorder();
}

void DrawingSurface::focusOutEvent(QFocusEvent*)
{
    repaintBorder();
}

// Keeps the image in device pixels, for sharp lines on dense screens, and in the backing store's format.
// Drawings call it too, for what no event tells. What was drawn stays at the top-left, scaled to a new ratio.
void DrawingSurface::fitImageToSurface()
{
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize = (QSizeF(contentsRect().size().expandedTo(QSize(0, 0))) * ratio).toSize();
    const QImage::Format format =
        BackingStoreFormat(*this).value_or(image_.isNull() ? QImage::Format_RGB32 : image_.format());
    if (image_.size() == deviceSize && image_.devicePixelRatio() == ratio) {
        if (image_.isNull() || image_.format() == format) {
            return;
        }
        image_.convertTo(format);
    } else {
        QImage resized(deviceSize, format);
        resized.setDevicePixelRatio(ratio);
        resized.fill(background_);
        if (!image_.isNull() && !resized.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(QPoint(0, 0), image_);
        }
        const qreal scale = ratio / image_.devicePixelRatio();
        const QRectF drawn(QPointF(drawnSinceClear_.topLeft()) * scale,
                           QSizeF(drawnSinceClear_.size()) * scale);
        drawnSinceClear_ = drawn.toAlignedRect() & resized.rect();
        image_ = std::move(resized);
    }
    // The batch's painter worked on the old pixels.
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
