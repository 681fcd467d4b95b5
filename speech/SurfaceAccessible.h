// What a screen reader finds at a drawing surface used as a view: a role it presents (a plain frame reads as
// a window of its own), the view's name and a description of what the picture shows at the moment it is read.
#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class DrawingSurface;

// describe is asked afresh each time assistive technology reads the description; nothing is told of its
// changes, so a screen reader does not speak up at every picture of a run.
void MakeSurfaceAccessible(DrawingSurface& surface, QAccessible::Role role, const QString& name,
                           std::function<QString()> describe);
