// A picture box: a sunken-framed area showing a SurfacePicture of its inner area, drawn in coordinates of its
// own choosing, at the screen's full resolution.
#pragma once

#include "FocusFrame.h"
#include "SurfacePicture.h"
#include "Twips.h"

#include <QColor>
#include <QFrame>
#include <QImage>

#include <memory>
#include <optional>

class DrawingSurface : public QFrame {
    Q_OBJECT

public:
    static constexpr int BorderPixels = SurfaceBorderPixels;

    explicit DrawingSurface(QWidget* parent = nullptr);
    ~DrawingSurface() override;

    // While one lives, the surface's drawings share one painter, on the picture's own pixels, and one repaint
    // request: a frame of a clear, a line and a circle costs one of each instead of three.
    class Batch {
    public:
        explicit Batch(DrawingSurface& surface);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        DrawingSurface& surface_;
        // Ended before the repaint is asked for, so that the outermost batch alone asks.
        std::optional<SurfacePicture::Batch> painting_;
    };

    // Outer geometry, border included; left and top relative to the container's inner area. The twips are
    // kept as given and read back unchanged; the widget is placed on the nearest whole pixels.
    void setTwipsGeometry(const TwipRect& geometry);
    TwipRect twipsGeometry() const;

    // Makes child a child of this surface, placed relative to the inner area. It is drawn over the picture
    // and is no part of the image.
    void placeChildTwips(QWidget* child, const TwipRect& geometry);

    // Setting the background colour also clears the picture to it.
    void setBackgroundColor(const QColor& colour);
    // Inside of circles; an invalid colour, the default, leaves them hollow.
    void setFillColor(const QColor& colour);
    // Width in logical pixels of lines, circle outlines and dots; at least 1.
    void setDrawWidth(int pixels);
    void setDrawStyle(DrawStyle style);

    // (x1, y1) becomes the inner area's top-left corner and (x2, y2) its bottom-right one, and stays so when
    // the surface is resized. Until this is called, coordinates are twips from the inner top-left, y down.
    void setScale(double x1, double y1, double x2, double y2);

    // Gives the picture back what lies under every drawing: the backdrop where there is one, the background
    // colour elsewhere. Scale, draw width and draw style stay.
    void clear();

    // A second picture under the first, made at the first call and kept fitted to the surface with it, of
    // the same background colour and scale: a clear restores its pixels, so that what stays over many frames
    // is drawn on it once rather than at every frame.
    SurfacePicture& backdrop();
    // Shows what was drawn on the backdrop since the last call, over what the picture holds there: call it
    // right after a clear, before the frame's drawings.
    void showBackdropChanges();
    // Wipes what the backdrop brought into the picture and goes back to the background colour alone.
    void dropBackdrop();
    bool hasBackdrop() const { return backdrop_ != nullptr; }
    // Drawings beyond the inner area, however far, are clipped.
    void line(double x1, double y1, double x2, double y2, const QColor& colour);
    // Outlined in black; radius is measured along the x axis.
    void circle(double x, double y, double radius);
    // A square dot as wide as the draw width.
    void point(double x, double y, const QColor& colour);
    // A filled rectangle with corners (x1, y1) and (x2, y2), with no outline.
    void box(double x1, double y1, double x2, double y2, const QColor& colour);
    // One line of text placed by its anchor; see SurfacePicture::text.
    void text(double x, double y, const QString& text, const QColor& colour, Qt::Alignment anchor);

    // The picture: the inner area at the screen's full resolution.
    const QImage& image() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void fitPictureToSurface();
    void fitUnlessBatched();
    void repaintChanged();
    void repaintBorder();

    TwipRect twipsGeometry_;
    SurfacePicture picture_;
    std::unique_ptr<SurfacePicture> backdrop_;
};
