/*
 * Keeps the frame of the latest refresh and the overlay choice, and draws both on picture1 through
 * the overlays. drawRefresh stores a frame and notes its bob in the overlays before drawing.
 * choose and endRun draw only once a frame exists, and clear forgets the frame and empties the
 * surface.
 */
#include "PendulumScene.h"

#include "DrawingSurface.h"

PendulumScene::PendulumScene(DrawingSurface& picture1) : picture1_(picture1) {}

void PendulumScene::startRun()
{
    overlays_.startRun();
}

void PendulumScene::drawRefresh(const BobSample& bob, double ropeLength, long pivotX)
{
    shown_ = {.drawn = true, .swinging = true, .ropeLength = ropeLength, .bob = bob};
    pivotX_ = pivotX;
    overlays_.note(bob);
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
    shown_.swinging = false;
    if (shown_.drawn) {
        draw();
    }
}

void PendulumScene::clear()
{
    // With drawn false again, choose and endRun draw nothing until the next refresh.
    shown_ = {};
    picture1_.dropBackdrop();
    picture1_.clear();
}

PendulumPicture PendulumScene::described() const
{
    PendulumPicture picture = shown_;
    picture.energyBars = choice_.energyBars;
    picture.motionArrows = choice_.motionArrows;
    return picture;
}

void PendulumScene::draw()
{
    // A frame drawn between runs gives its own energies in figures, not the last ones of a run.
    if (!shown_.swinging) {
        overlays_.settle(shown_.bob.energies);
    }
    overlays_.draw(picture1_, pivotX_, shown_.bob, choice_);
}
