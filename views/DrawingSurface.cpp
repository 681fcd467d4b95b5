#include "DrawingSurface.h"

#include "TwipsGeometry.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>

#include <cmath>

namespace {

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

bool HasFractionalRatio(const QWidget& widget)
{
    const qreal ratio = widget.devicePixelRatioF();
    return ratio != std::floor(ratio);
}

void PlaceInContainer(QWidget& widget, const TwipRect& geometry)
{
    const QWidget* container = widget.parentWidget();
    const QPoint innerOrigin = container != nullptr ? container->contentsRect().topLeft() : QPoint();
    widget.setGeometry(ToPixelRect(geometry).translated(innerOrigin));
}

}  // namespace

DrawingSurface::Batch::Batch(DrawingSurface& surface) : surface_(surface)
{
    // The painter opens on the picture as it fits the surface now.
    surface_.fitPictureToSurface();
    painting_.emplace(surface_.picture_);
}

DrawingSurface::Batch::~Batch()
{
    painting_.reset();
    surface_.repaintChanged();
}

DrawingSurface::DrawingSurface(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(BorderPixels);
    // paintEvent covers every pixel it is asked for, so Qt need not fill the background under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitPictureToSurface();
}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::setTwipsGeometry(const TwipRect& geometry)
{
    twipsGeometry_ = geometry;
    PlaceInContainer(*this, geometry);
    // A hidden widget hears of its new size only when shown; the picture must fit it now.
    fitPictureToSurface();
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
    fitPictureToSurface();
    if (backdrop_ != nullptr) {
        backdrop_->setBackgroundColor(colour);
        backdrop_->takeChanged();
    }
    picture_.setBackgroundColor(colour);
    repaintChanged();
}

void DrawingSurface::setFillColor(const QColor& colour)
{
    picture_.setFillColor(colour);
}

void DrawingSurface::setDrawWidth(int pixels)
{
    picture_.setDrawWidth(pixels);
}

void DrawingSurface::setDrawStyle(DrawStyle style)
{
    picture_.setDrawStyle(style);
}

void DrawingSurface::setScale(double x1, double y1, double x2, double y2)
{
    picture_.setScale(x1, y1, x2, y2);
    if (backdrop_ != nullptr) {
        backdrop_->setScale(x1, y1, x2, y2);
    }
}

void DrawingSurface::clear()
{
    fitUnlessBatched();
    picture_.clear();
    repaintChanged();
}

SurfacePicture& DrawingSurface::backdrop()
{
    if (backdrop_ == nullptr) {
        backdrop_ = std::make_unique<SurfacePicture>();
        if (const std::optional<SurfaceScale>& scale = picture_.scale()) {
            backdrop_->setScale(scale->left, scale->top, scale->right, scale->bottom);
        }
        fitPictureToSurface();
        backdrop_->setBackgroundColor(picture_.backgroundColor());
        backdrop_->takeChanged();
        picture_.setBackdrop(backdrop_.get());
    }
    fitUnlessBatched();
    return *backdrop_;
}

void DrawingSurface::showBackdropChanges()
{
    if (backdrop_ == nullptr) {
        return;
    }
    fitUnlessBatched();
    picture_.restoreFromBackdrop(backdrop_->takeChanged());
    repaintChanged();
}

void DrawingSurface::dropBackdrop()
{
    if (backdrop_ == nullptr) {
        return;
    }
    fitPictureToSurface();
    backdrop_->clear();
    picture_.restoreFromBackdrop(backdrop_->takeChanged());
    picture_.setBackdrop(nullptr);
    backdrop_.reset();
    repaintChanged();
}

void DrawingSurface::line(double x1, double y1, double x2, double y2, const QColor& colour)
{
    fitUnlessBatched();
    picture_.line(x1, y1, x2, y2, colour);
    repaintChanged();
}

void DrawingSurface::circle(double x, double y, double radius)
{
    fitUnlessBatched();
    picture_.circle(x, y, radius);
    repaintChanged();
}

void DrawingSurface::point(double x, double y, const QColor& colour)
{
    fitUnlessBatched();
    picture_.point(x, y, colour);
    repaintChanged();
}

void DrawingSurface::box(double x1, double y1, double x2, double y2, const QColor& colour)
{
    fitUnlessBatched();
    picture_.box(x1, y1, x2, y2, colour);
    repaintChanged();
}

void DrawingSurface::text(double x, double y, const QString& text, const QColor& colour, Qt::Alignment anchor)
{
    fitUnlessBatched();
    picture_.text(x, y, text, colour, anchor);
    repaintChanged();
}

const QImage& DrawingSurface::image() const
{
    return picture_.image();
}

void DrawingSurface::paintEvent(QPaintEvent* event)
{
    // The border needs drawing only when the exposed area reaches it, not for every dot plotted inside.
    const bool reachesBorder = !contentsRect().contains(event->rect());
    QPainter painter(this);
    const QRect inner = contentsRect();
    const QImage& image = picture_.image();
    // Where the image falls short of the inside (none yet, or a fraction of a pixel at a fractional pixel
    // ratio), as around it, the surface shows the window's background.
    const QRect covered =
        image.isNull() ? QRect() : QRectF(inner.topLeft(), image.deviceIndependentSize()).toRect() & inner;
    if (reachesBorder || covered != inner) {
        for (const QRect& part : event->region().subtracted(covered)) {
            painter.fillRect(part, palette().window());
        }
    }
    if (reachesBorder) {
        painter.end();
        QFrame::paintEvent(event);
        painter.begin(this);
    }
    const qreal ratio = image.devicePixelRatio();
    // The image is opaque: copied, not blended.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // At a fractional ratio Qt rounds the screen area to repaint and a clip each its own way: a wider clip
    // lets the copy reach every screen pixel of the area, which bounds it.
    const int reach = HasFractionalRatio(*this) ? 1 : 0;
    // A refresh exposes a few small rectangles far apart; copied one by one, each is a plain copy, where
    // their bounding rectangle would go through the clip pixel by pixel.
    for (const QRect& part : event->region()) {
        const QRect exposed = part.adjusted(-reach, -reach, reach, reach) & inner;
        if (exposed.isEmpty() || image.isNull()) {
            continue;
        }
        const QRectF source(QPointF(exposed.topLeft() - inner.topLeft()) * ratio,
                            QSizeF(exposed.size()) * ratio);
        painter.setClipRect(exposed);
        painter.drawImage(QRectF(exposed), image, source);
    }
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Over the border, so that none of the picture is hidden, and never into the image, which SAVE writes.
    if (reachesBorder && hasFocus()) {
        PaintFocusFrame(painter, rect(), palette());
    }
}

bool DrawingSurface::event(QEvent* event)
{
    if (MayBringNewPixelRatio(event->type())) {
        fitPictureToSurface();
    }
    return QFrame::event(event);
}

void DrawingSurface::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitPictureToSurface();
}

void DrawingSurface::focusInEvent(QFocusEvent*)
{
    repaintBorder();
}

void DrawingSurface::focusOutEvent(QFocusEvent*)
{
    repaintBorder();
}

// Keeps the picture in device pixels, for sharp lines on dense screens, and in the backing store's format.
// Drawings call it too, for what no event tells.
void DrawingSurface::fitPictureToSurface()
{
    picture_.fit(contentsRect().size(), devicePixelRatioF(), BackingStoreFormat(*this));
    if (backdrop_ != nullptr) {
        backdrop_->fit(contentsRect().size(), devicePixelRatioF(), picture_.image().format());
    }
}

// Within a batch the picture was fitted as the batch began, and nothing has resized the surface since.
void DrawingSurface::fitUnlessBatched()
{
    if (!picture_.inBatch()) {
        fitPictureToSurface();
    }
}

// Schedules a repaint of what the picture changed, once no batch gathers the changes any more.
void DrawingSurface::repaintChanged()
{
    if (picture_.inBatch()) {
        return;
    }
    QRegion changed = picture_.takeChanged();
    if (changed.isEmpty()) {
        return;
    }
    // At a fractional ratio a screen pixel may show a picture pixel of the logical pixel beside its own.
    if (HasFractionalRatio(*this)) {
        QRegion grown;
        for (const QRect& area : changed) {
            grown += area.adjusted(-1, -1, 1, 1);
        }
        changed = grown;
    }
    update(changed.translated(contentsRect().topLeft()));
}

// The focus frame lies on the border alone; the picture inside need not be repainted for it.
void DrawingSurface::repaintBorder()
{
    update(QRegion(rect()).subtracted(contentsRect()));
}
