#include "Diagram.h"

#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <cmath>
#include <numbers>

namespace {

constexpr int DiagramWidth = 173;
constexpr int DiagramHeight = 158;

constexpr double RopeAngleDegrees = 35;
constexpr double RopeLength = 112;
constexpr double AngleArcRadius = 52;
constexpr double BobSide = 9;

// The pivot sits on the middle of pixel column 86 so that the one-pixel vertical line stays sharp.
constexpr QPointF Pivot{86.5, 18};

// The point at distance from the pivot in the direction angleDegrees to the right of straight down.
QPointF FromPivot(double angleDegrees, double distance)
{
    const double radians = angleDegrees * std::numbers::pi / 180;
    return Pivot + QPointF(distance * std::sin(radians), distance * std::cos(radians));
}

QFont SymbolFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(17);
    font.setItalic(true);
    // Plain grey edges: sub-pixel rendering, which some font set-ups switch on, would fringe the letters with
    // colour, cyan among them.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

void DrawCeiling(QPainter& painter)
{
    const QRectF bar(16, 6, DiagramWidth - 32, Pivot.y() - 6);
    painter.fillRect(bar, QColor(64, 64, 64));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QLineF(bar.bottomLeft(), bar.bottomRight()));
}

void DrawAngle(QPainter& painter)
{
    const QRectF arcBox(Pivot.x() - AngleArcRadius, Pivot.y() - AngleArcRadius, 2 * AngleArcRadius,
                        2 * AngleArcRadius);
    // Qt measures angles in sixteenths of a degree, anticlockwise from three o'clock: the wedge starts at six
    // o'clock and turns towards the rope.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(192, 255, 255));
    painter.drawPie(arcBox, -90 * 16, static_cast<int>(RopeAngleDegrees * 16));
    painter.setBrush(Qt::NoBrush);

    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawLine(QLineF(Pivot, Pivot + QPointF(0, DiagramHeight - Pivot.y() - 8)));
    painter.setPen(QPen(QColor(0, 128, 128), 1));
    painter.drawArc(arcBox, -90 * 16, static_cast<int>(RopeAngleDegrees * 16));
}

void DrawRopeAndBob(QPainter& painter)
{
    const QPointF bob = FromPivot(RopeAngleDegrees, RopeLength);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QLineF(Pivot, bob));
    painter.fillRect(QRectF(bob.x() - BobSide / 2, bob.y() - BobSide / 2, BobSide, BobSide), Qt::black);
}

// Each symbol is centred on a point chosen to keep it clear of the lines: α inside the wedge, ℓ on the
// outer side of the rope's middle, m below the bob.
void DrawSymbols(QPainter& painter)
{
    painter.setFont(SymbolFont());
    painter.setPen(Qt::black);
    const auto drawCentred = [&painter](QPointF centre, const QString& symbol) {
        painter.drawText(QRectF(centre.x() - 12, centre.y() - 12, 24, 24), Qt::AlignCenter, symbol);
    };
    drawCentred(FromPivot(RopeAngleDegrees * 0.42, AngleArcRadius * 0.64), QStringLiteral("α"));
    drawCentred(FromPivot(RopeAngleDegrees, RopeLength / 2) + QPointF(9, -6), QStringLiteral("ℓ"));
    drawCentred(FromPivot(RopeAngleDegrees, RopeLength) + QPointF(0, 16), QStringLiteral("m"));
}

}  // namespace

QImage DrawDiagram()
{
    QImage image(DiagramWidth, DiagramHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawCeiling(painter);
    DrawAngle(painter);
    DrawRopeAndBob(painter);
    DrawSymbols(painter);
    painter.end();
    return image;
}
