// The picture a drawing surface shows: an image to draw lines, circles and dots on, in coordinates of its own
// choosing, kept at the pixel ratio of the screen it is shown on, and the parts of it changed since whoever
// shows it last asked. No widget: it draws with or without a window, even without a Qt application.
#pragma once

#include "SurfaceGeometry.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QStaticText>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QPainter;
class QPen;

enum class DrawStyle { Solid, Dotted };

class SurfacePicture {
public:
    SurfacePicture();
    ~SurfacePicture();
    SurfacePicture(const SurfacePicture&) = delete;
    SurfacePicture& operator=(const SurfacePicture&) = delete;

    // While one lives, the picture's drawings share one painter, on its own pixels: a frame of a clear, a
    // line and a circle opens one painter instead of three.
    class Batch {
    public:
        explicit Batch(SurfacePicture& picture);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SurfacePicture& picture_;
    };

    bool inBatch() const;

    // Makes the picture logicalSize logical pixels at ratio device pixels each, in format, or where none is
    // given in the format it has (32-bit RGB at first). What was drawn stays at the top-left, scaled to a new
    // ratio; the area it gains takes the background colour.
    void fit(const QSize& logicalSize, qreal ratio, std::optional<QImage::Format> format = std::nullopt);

    // Setting the background colour also clears the picture to it.
    void setBackgroundColor(const QColor& colour);
    const QColor& backgroundColor() const { return background_; }
    // Inside of circles; an invalid colour, the default, leaves them hollow.
    void setFillColor(const QColor& colour);
    // Width in logical pixels of lines, circle outlines and dots; at least 1.
    void setDrawWidth(int pixels);
    void setDrawStyle(DrawStyle style);

    // (x1, y1) becomes the picture's top-left corner and (x2, y2) its bottom-right one, and stays so when the
    // picture is resized. Until this is called, coordinates are twips from the top-left, y down.
    void setScale(double x1, double y1, double x2, double y2);
    // The scale set, if any.
    const std::optional<SurfaceScale>& scale() const { return scale_; }

    // Gives the picture back what lies under every drawing: the backdrop, or the background colour. Scale,
    // draw width and draw style stay.
    void clear();

    // A picture a clear restores instead of the background colour, wherever it has this one's size and
    // format, so that what stays over many frames is drawn there once rather than at every frame. The
    // backdrop must outlive its use here; null, the default, restores the background colour.
    void setBackdrop(const SurfacePicture* backdrop);
    // Copies the areas, in logical pixels, from the backdrop: what it changed (its takeChanged), right after
    // a clear and before the frame's drawings, which it would overwrite.
    void restoreFromBackdrop(const QRegion& areas);
    // Drawings beyond the picture, however far, are clipped.
    void line(double x1, double y1, double x2, double y2, const QColor& colour);
    // Outlined in black; radius is measured along the x axis.
    void circle(double x, double y, double radius);
    // A square dot as wide as the draw width.
    void point(double x, double y, const QColor& colour);
    // A filled rectangle with corners (x1, y1) and (x2, y2), with no outline.
    void box(double x1, double y1, double x2, double y2, const QColor& colour);
    // One line of text in a sans-serif face TextPixels logical pixels high, placed so that (x, y) is the
    // point of its box that anchor names: Qt::AlignLeft, AlignHCenter or AlignRight across, Qt::AlignTop,
    // AlignVCenter or AlignBottom up and down. Needs a QGuiApplication, for the fonts.
    void text(double x, double y, const QString& text, const QColor& colour, Qt::Alignment anchor);

    static constexpr int TextPixels = 11;

    // In device pixels, with the ratio set.
    const QImage& image() const;

    // Where the picture changed since the last call, in logical pixels from its top-left corner: each drawing
    // to the whole pixels its pen may have touched.
    QRegion takeChanged();

private:
    struct OpenPainter;

    void openPainter();
    SurfaceScale currentScale() const;
    PixelPoint toPixels(double x, double y) const;
    PixelRect imageArea(double margin) const;
    int devicePenWidth() const;
    QPen pen(const QColor& colour) const;
    QImage devicePixels();
    void paintOnImage(const QRect& touched, const std::function<void(QPainter&)>& draw);
    void paintOnImage(std::span<const QRect> touched, const std::function<void(QPainter&)>& draw);
    const QStaticText& laidOutText(const QString& text);
    bool usableBackdrop() const;
    void restore(const QRect& area);
    void noteDrawn(const QRect& area);
    void markChanged(const QRect& imageArea);

    QColor background_ = Qt::white;
    const SurfacePicture* backdrop_ = nullptr;
    // Made at the first text, as fonts need a QGuiApplication.
    std::optional<QFont> font_;
    // Texts laid out in font_, by their wording; all dropped at once when full, or with the font.
    static constexpr qsizetype KeptTexts = 1024;
    QHash<QString, QStaticText> laidOutTexts_;
    QColor fill_;
    int drawWidth_ = 1;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    std::optional<SurfaceScale> scale_;
    QSize logicalSize_;
    QImage image_;
    // Outside these areas, in image pixels, the picture holds nothing but the background, so a clear need
    // only wipe and report what was drawn since the last one. Several of them, so that drawings far apart
    // (a slanting rope in pieces, a caption in a corner) leave the picture between them alone.
    std::array<QRect, 16> drawnSinceClear_;
    // What changed since the last takeChanged, in logical pixels, kept the same way.
    std::array<QRect, 16> changedSinceTaken_;
    int batchDepth_ = 0;
    // Open while a batch lives and the picture has pixels.
    std::unique_ptr<OpenPainter> openPainter_;
};
