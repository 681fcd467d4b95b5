#include "PendulumOverlays.h"

#include "DrawingSurface.h"
#include "GraphView.h"
#include "PendulumView.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// The context the captions are translated in.
struct PendulumOverlaysText {
    Q_DECLARE_TR_FUNCTIONS(PendulumOverlays)
};

// The path is drawn in chords of this many refreshes: a fifth of the lines to draw, and no corner to see, as
// a default run's bob moves less than 3 pixels of the design's view between refreshes at speed 10, and a
// chord of 5 strays from the arc less than a tenth of a pixel.
constexpr std::size_t PathStride = 5;

// Lines of the overlays, wider than the rope so that they read at a glance.
constexpr int OverlayWidthPixels = 2;

constexpr QColor PathColour(0, 128, 128);
constexpr QColor TextColour(0, 0, 0);
constexpr QColor ZeroLineColour(0, 0, 0);
constexpr QColor KineticColour(0, 160, 0);
constexpr QColor ElasticColour(170, 0, 170);
constexpr QColor GravitationalColour(0, 110, 220);
constexpr QColor TotalColour(90, 90, 90);

TwipPoint ToTwips(const DrawingSurface& picture1, double x, double y)
{
    TwipPoint point;
    Transf(picture1.twipsGeometry().width, x, y, point.x, point.y);
    return point;
}

void DrawArrow(DrawingSurface& picture1, TwipPoint from, const ArrowShape& arrow, const QColor& colour)
{
    picture1.line(from.x, from.y, arrow.tip.x, arrow.tip.y, colour);
    picture1.line(arrow.tip.x, arrow.tip.y, arrow.headLeft.x, arrow.headLeft.y, colour);
    picture1.line(arrow.tip.x, arrow.tip.y, arrow.headRight.x, arrow.headRight.y, colour);
}

void DrawMotionArrows(DrawingSurface& picture1, const BobMotion& bob)
{
    const TwipPoint centre = ToTwips(picture1, bob.x, bob.y);
    const double scale = TwipsPerMetre(picture1.twipsGeometry().width);
    if (const auto velocity = VectorArrow(centre, bob.vx, bob.vy, VelocityArrowMetresPerUnit, scale)) {
        DrawArrow(picture1, centre, *velocity, VelocityColour);
    }
    if (const auto acceleration =
            VectorArrow(centre, bob.ax, bob.ay, AccelerationArrowMetresPerUnit, scale)) {
        DrawArrow(picture1, centre, *acceleration, AccelerationColour);
    }
}

}  // namespace

void PendulumOverlays::startRun()
{
    path_.clear();
    energyScale_ = 0;
}

void PendulumOverlays::note(const BobMotion& bob, const BarEnergies& energies)
{
    path_.add(bob.x, bob.y);
    energyScale_ = GrownEnergyScale(energyScale_, energies);
}

void PendulumOverlays::draw(DrawingSurface& picture1, long pivotX, const BobMotion& bob,
                            const BarEnergies& energies, const OverlayChoice& choice) const
{
    if (choice == OverlayChoice{}) {
        DrawPendulumFrame(picture1, pivotX, bob.x, bob.y);
        return;
    }
    const DrawingSurface::Batch frame(picture1);
    picture1.clear();
    picture1.setDrawWidth(OverlayWidthPixels);
    if (choice.path) {
        drawPath(picture1);
    }
    if (choice.energyBars) {
        drawEnergyBars(picture1, energies);
    }
    picture1.setDrawWidth(PendulumDrawWidth);
    DrawRopeAndBob(picture1, pivotX, bob.x, bob.y);
    if (choice.motionArrows) {
        picture1.setDrawWidth(OverlayWidthPixels);
        DrawMotionArrows(picture1, bob);
        picture1.setDrawWidth(PendulumDrawWidth);
    }
}

void PendulumOverlays::drawPath(DrawingSurface& picture1) const
{
    const std::size_t count = path_.size();
    // From the newest position back, chords of PathStride refreshes each; the oldest may be shorter.
    const std::size_t chords = (count + PathStride - 2) / PathStride;
    for (std::size_t i = 0; i < chords; ++i) {
        const std::size_t end = count - 1 - (chords - 1 - i) * PathStride;
        const std::size_t start = end >= PathStride ? end - PathStride : 0;
        const TwipPoint from = ToTwips(picture1, path_[start].x, path_[start].y);
        const TwipPoint to = ToTwips(picture1, path_[end].x, path_[end].y);
        picture1.line(
            from.x, from.y, to.x, to.y,
            FadedColour(PathColour, PendulumBackground, static_cast<int>(i), static_cast<int>(chords)));
    }
}

void PendulumOverlays::drawEnergyBars(DrawingSurface& picture1, const BarEnergies& energies) const
{
    const double innerWidth = PixelsToTwips(picture1.image().deviceIndependentSize().width());
    const EnergyPanel panel = EnergyPanelFor(innerWidth);
    const QChar decimalPoint = QLocale::system().decimalPoint().front();
    struct Bar {
        const char* caption;
        double joules;
        QColor colour;
    };
    const Bar bars[] = {
        {QT_TRANSLATE_NOOP("PendulumOverlays", "kinetic"), energies.kinetic, KineticColour},
        {QT_TRANSLATE_NOOP("PendulumOverlays", "elastic"), energies.elastic, ElasticColour},
        {QT_TRANSLATE_NOOP("PendulumOverlays", "gravity"), energies.gravitational, GravitationalColour},
        {QT_TRANSLATE_NOOP("PendulumOverlays", "total"), energies.total, TotalColour},
    };
    for (std::size_t i = 0; i < std::size(bars); ++i) {
        const double centre = panel.barCentres[i];
        const double length = BarLengthTwips(bars[i].joules, energyScale_);
        picture1.box(centre - BarWidthTwips / 2, panel.zeroLine, centre + BarWidthTwips / 2,
                     panel.zeroLine - length, bars[i].colour);
        picture1.text(centre, panel.captionTop, PendulumOverlaysText::tr(bars[i].caption), TextColour,
                      Qt::AlignHCenter | Qt::AlignTop);
        picture1.text(centre, panel.valueTop, JoulesText(bars[i].joules, decimalPoint), TextColour,
                      Qt::AlignHCenter | Qt::AlignTop);
    }
    picture1.line(panel.left, panel.zeroLine, panel.right, panel.zeroLine, ZeroLineColour);
    picture1.text(panel.zeroNoteRight, panel.zeroLine, PendulumOverlaysText::tr("0 J at the pivot's height"),
                  TextColour, Qt::AlignRight | Qt::AlignVCenter);
}
