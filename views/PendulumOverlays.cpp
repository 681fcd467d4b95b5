/*
 * Keeps what the overlays need over a run and draws them over the pendulum frame at each refresh.
 * startRun resets the run, note feeds each refresh's bob position into path_ and its energies into
 * energyScale_, settle fixes the figures, and draw composes the picture. Path chords and energy
 * bars go on the surface's backdrop, which backdropDue and drawBackdrop redraw only when due. At
 * every refresh, draw adds the newest path stretch, the rope and bob, and the arrows. The Backdrop
 * record shared by these methods says what the backdrop now holds.
 */
#include "PendulumOverlays.h"

#include "DrawingSurface.h"
#include "GraphView.h"
#include "PendulumView.h"
#include "SurfacePicture.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// The context the captions are translated in.
struct PendulumOverlaysText {
    // Gives tr the context "PendulumOverlays", the same one QT_TRANSLATE_NOOP marks the captions
    // in, so the marked captions are found at drawing time.
    Q_DECLARE_TR_FUNCTIONS(PendulumOverlays)
};

constexpr std::size_t PathStride = PendulumOverlays::PathStride;

// Lines of the overlays, wider than the rope so that they read at a glance.
constexpr int OverlayWidthPixels = 2;

// The newest path chord and the path head use this colour unblended; older chords fade from it
// toward PendulumBackground.
constexpr QColor PathColour(0, 128, 128);
constexpr QColor TextColour(0, 0, 0);
constexpr QColor ZeroLineColour(0, 0, 0);
constexpr QColor KineticColour(0, 160, 0);
constexpr QColor ElasticColour(170, 0, 170);
constexpr QColor GravitationalColour(0, 110, 220);
constexpr QColor TotalColour(90, 90, 90);

// Wraps Transf's output parameters so that a position in metres becomes one value.
TwipPoint ToTwips(double viewWidthTwips, double x, double y)
{
    TwipPoint point;
    Transf(viewWidthTwips, x, y, point.x, point.y);
    return point;
}

void DrawArrow(DrawingSurface& picture1, TwipPoint from, const ArrowShape& arrow, const QColor& colour)
{
    picture1.line(from.x, from.y, arrow.tip.x, arrow.tip.y, colour);
    picture1.line(arrow.tip.x, arrow.tip.y, arrow.headLeft.x, arrow.headLeft.y, colour);
    picture1.line(arrow.tip.x, arrow.tip.y, arrow.headRight.x, arrow.headRight.y, colour);
}

// Both arrows start at the bob's centre at one scale. VectorArrow gives none for a vector under a
// pixel long or not finite, and then that arrow is skipped.
void DrawMotionArrows(DrawingSurface& picture1, const BobSample& bob)
{
    const double width = picture1.twipsGeometry().width;
    const TwipPoint centre = ToTwips(width, bob.x, bob.y);
    const double scale = TwipsPerMetre(width);
    if (const auto velocity = VectorArrow(centre, bob.vx, bob.vy, VelocityArrowMetresPerUnit, scale)) {
        DrawArrow(picture1, centre, *velocity, VelocityColour);
    }
    if (const auto acceleration =
            VectorArrow(centre, bob.ax, bob.ay, AccelerationArrowMetresPerUnit, scale)) {
        DrawArrow(picture1, centre, *acceleration, AccelerationColour);
    }
}

// The path kept, oldest first, in chords of PathStride refreshes counted back from the newest position; the
// oldest chord may be shorter.
void DrawPath(SurfacePicture& backdrop, double viewWidthTwips, const BobPath& path)
{
    const std::size_t count = path.size();
    // One chord per PathStride positions, rounded up, and none for a single position. For example,
    // 6 positions give (6+3)/5 = 1 chord (0→5), and 7 positions give 2 chords (0→1, then 1→6).
    const std::size_t chords = (count + PathStride - 2) / PathStride;
    for (std::size_t i = 0; i < chords; ++i) {
        // Counting back from the newest position keeps the newest chord ending at the last
        // position, where drawPathHead continues.
        const std::size_t end = count - 1 - (chords - 1 - i) * PathStride;
        const std::size_t start = end >= PathStride ? end - PathStride : 0;
        const TwipPoint from = ToTwips(viewWidthTwips, path[start].x, path[start].y);
        const TwipPoint to = ToTwips(viewWidthTwips, path[end].x, path[end].y);
        backdrop.line(
            from.x, from.y, to.x, to.y,
            FadedColour(PathColour, PendulumBackground, static_cast<int>(i), static_cast<int>(chords)));
    }
}

}  // namespace

void PendulumOverlays::startRun()
{
    path_.clear();
    energyScale_ = 0;
    // Set to ValueRefreshes so that the first backdrop with bars takes its figures at once.
    notesSinceValues_ = ValueRefreshes;
    backdrop_.stale = true;
}

void PendulumOverlays::note(const BobSample& bob)
{
    path_.add(bob.x, bob.y);
    // The scale only grows, so bars drawn earlier in the run stay comparable.
    energyScale_ = GrownEnergyScale(energyScale_, bob.energies);
    ++notesSinceValues_;
    ++backdrop_.notesSince;
}

void PendulumOverlays::settle(const Module1::Energies& energies)
{
    values_ = energies;
    // Holds these figures until ValueRefreshes more notes have passed.
    notesSinceValues_ = 0;
    backdrop_.stale = true;
}

void PendulumOverlays::draw(DrawingSurface& picture1, long pivotX, const BobSample& bob,
                            const OverlayChoice& choice)
{
    if (choice == OverlayChoice{}) {
        picture1.dropBackdrop();
        // Marking the backdrop stale makes a later choice redraw it instead of showing what it
        // held before.
        backdrop_.stale = true;
        DrawPendulumFrame(picture1, pivotX, bob.x, bob.y);
        return;
    }
    const DrawingSurface::Batch frame(picture1);
    SurfacePicture& backdrop = picture1.backdrop();
    if (backdropDue(backdrop, choice)) {
        drawBackdrop(backdrop, picture1.twipsGeometry().width, bob.energies, choice);
    }
    picture1.clear();
    picture1.showBackdropChanges();
    if (choice.path) {
        picture1.setDrawWidth(OverlayWidthPixels);
        drawPathHead(picture1, bob);
    }
    // The path head is drawn under the rope and bob, and the arrows over them.
    picture1.setDrawWidth(PendulumDrawWidth);
    DrawRopeAndBob(picture1, pivotX, bob.x, bob.y);
    if (choice.motionArrows) {
        picture1.setDrawWidth(OverlayWidthPixels);
        DrawMotionArrows(picture1, bob);
        // Restores the width, because the nothing-chosen path through DrawPendulumFrame sets no
        // width itself.
        picture1.setDrawWidth(PendulumDrawWidth);
    }
}

bool PendulumOverlays::backdropDue(const SurfacePicture& backdrop, const OverlayChoice& choice) const
{
    // Only the path and the bars live on the backdrop, so switching the arrows alone forces no
    // redraw.
    const bool sameParts =
        choice.path == backdrop_.choice.path && choice.energyBars == backdrop_.choice.energyBars;
    return backdrop_.stale || !sameParts || backdrop.image().size() != backdrop_.size ||
           ((choice.path || choice.energyBars) && backdrop_.notesSince >= PathStride);
}

void PendulumOverlays::drawBackdrop(SurfacePicture& backdrop, double viewWidthTwips,
                                    const Module1::Energies& energies, const OverlayChoice& choice)
{
    const SurfacePicture::Batch batch(backdrop);
    backdrop.clear();
    backdrop.setDrawWidth(OverlayWidthPixels);
    std::optional<BobPath::Position> pathHead;
    // pathHead stays empty when the path is off or empty, and drawPathHead then draws nothing.
    if (choice.path && path_.size() > 0) {
        DrawPath(backdrop, viewWidthTwips, path_);
        pathHead = path_[path_.size() - 1];
    }
    if (choice.energyBars) {
        // Figures change only at backdrop redraws. With a redraw every 5 notes and ValueRefreshes
        // at 10, they change at every second periodic redraw.
        if (notesSinceValues_ >= ValueRefreshes) {
            values_ = energies;
            notesSinceValues_ = 0;
        }
        drawEnergyBars(backdrop, energies);
    }
    // Resetting notesSince to 0 starts the next count of PathStride refreshes.
    backdrop_ = {.stale = false,
                 .choice = choice,
                 .size = backdrop.image().size(),
                 .notesSince = 0,
                 .pathHead = pathHead};
}

// From the newest position the backdrop's path holds to the bob, in the newest chord's colour.
void PendulumOverlays::drawPathHead(DrawingSurface& picture1, const BobSample& bob) const
{
    // No stretch is drawn when the bob still sits at the path's newest position.
    if (!backdrop_.pathHead || (backdrop_.pathHead->x == bob.x && backdrop_.pathHead->y == bob.y)) {
        return;
    }
    const double width = picture1.twipsGeometry().width;
    const TwipPoint from = ToTwips(width, backdrop_.pathHead->x, backdrop_.pathHead->y);
    const TwipPoint to = ToTwips(width, bob.x, bob.y);
    picture1.line(from.x, from.y, to.x, to.y, PathColour);
}

// The bars, over the zero line, with their captions, their values in figures and where the zero lies.
void PendulumOverlays::drawEnergyBars(SurfacePicture& backdrop, const Module1::Energies& energies) const
{
    const EnergyPanel panel = EnergyPanelFor(PixelsToTwips(backdrop.image().deviceIndependentSize().width()));
    // JoulesText formats in the C locale and swaps in this decimal point.
    const QChar decimalPoint = QLocale::system().decimalPoint().front();
    // A bar's length follows the current energies at every redraw, while its figure comes from
    // values_, which changes less often.
    const struct {
        const char* caption;
        double joules;
        double figure;
        QColor colour;
    } bars[] = {
        {QT_TRANSLATE_NOOP("PendulumOverlays", "kinetic"), energies.kinetic, values_.kinetic, KineticColour},
        {QT_TRANSLATE_NOOP("PendulumOverlays", "elastic"), energies.elastic, values_.elastic, ElasticColour},
        {QT_TRANSLATE_NOOP("PendulumOverlays", "gravity"), energies.gravitational, values_.gravitational,
         GravitationalColour},
        {QT_TRANSLATE_NOOP("PendulumOverlays", "total"), energies.total, values_.total, TotalColour},
    };
    for (std::size_t i = 0; i < std::size(bars); ++i) {
        const double centre = panel.barCentres[i];
        const double length = BarLengthTwips(bars[i].joules, energyScale_);
        // The view's y grows downwards, so zeroLine − length puts a positive energy's bar above
        // the line.
        backdrop.box(centre - BarWidthTwips / 2, panel.zeroLine, centre + BarWidthTwips / 2,
                     panel.zeroLine - length, bars[i].colour);
        // QT_TRANSLATE_NOOP only marks the caption, and tr translates it here.
        backdrop.text(centre, panel.captionTop, PendulumOverlaysText::tr(bars[i].caption), TextColour,
                      Qt::AlignHCenter | Qt::AlignTop);
        backdrop.text(centre, panel.valueTop, JoulesText(bars[i].figure, decimalPoint), TextColour,
                      Qt::AlignHCenter | Qt::AlignTop);
    }
    backdrop.line(panel.left, panel.zeroLine, panel.right, panel.zeroLine, ZeroLineColour);
    backdrop.text(panel.zeroNoteRight, panel.zeroLine, PendulumOverlaysText::tr("0 J at the pivot's height"),
                  TextColour, Qt::AlignRight | Qt::AlignVCenter);
}
