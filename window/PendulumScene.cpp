/*
 * Draws the window's current frame on picture1 together with the overlays chosen for it. shown_ is
 * a reference to the window's own record, read afresh at every drawing, so drawRefresh draws
 * whatever the window has put there. drawRefresh first records the pivot and passes the frame's
 * motion and energies to overlays_, then draws. choose and endRun only redraw, and only once
 * shown_.drawn says a frame exists.
 */
#include "PendulumScene.h"

#include "DrawingSurface.h"

namespace {

// Copies only the bob's position, velocity and acceleration, the part of the frame the overlays
// use.
BobMotion MotionOf(const PendulumPicture& shown)
{
    return {.x = shown.x, .y = shown.y, .vx = shown.vx, .vy = shown.vy, .ax = shown.ax, .ay = shown.ay};
}

BarEnergies BarsOf(const Module1::Energies& energies)
{
    return {.kinetic = energies.kinetic,
            .elastic = energies.elastic,
            .gravitational = energies.gravitational,
            .total = energies.total};
}

}  // namespace

PendulumScene::PendulumScene(DrawingSurface& picture1, const PendulumPicture& shown)
    : picture1_(picture1), shown_(shown)
{
}

void PendulumScene::startRun()
{
    overlays_.startRun();
}

void PendulumScene::drawRefresh(long pivotX)
{
    pivotX_ = pivotX;
    overlays_.note(MotionOf(shown_), BarsOf(shown_.energies));
    draw();
}

void PendulumScene::choose(const OverlayChoice& choice)
{
    choice_ = choice;
    if (shown_.drawn) {
        draw();
    }
}

void PendulumScene::endRun()
{
    if (shown_.drawn) {
        draw();
    }
}

void PendulumScene::clear()
{
    // The backdrop is dropped before clearing, so no overlay stays under the empty view.
    picture1_.dropBackdrop();
    picture1_.clear();
}

PendulumPicture PendulumScene::described() const
{
    PendulumPicture picture = shown_;
    // The frame gains only the two flags of the overlay choice.
    picture.energyBars = choice_.energyBars;
    picture.motionArrows = choice_.motionArrows;
    return picture;
}

void PendulumScene::draw()
{
    // A frame drawn between runs gives its own energies in figures, not the last ones of a run.
    if (!shown_.swinging) {
        overlays_.settle(BarsOf(shown_.energies));
    }
    overlays_.draw(picture1_, pivotX_, MotionOf(shown_), BarsOf(shown_.energies), choice_);
}
