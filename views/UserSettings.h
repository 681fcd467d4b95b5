// Where the user's settings are kept: one file named after the program in the user's configuration folder.
// Tests point QSettings' user scope at a folder of their own, never at the user's.
#pragma once

#include <QCoreApplication>
#include <QSettings>

inline QSettings UserSettings()
{
    return QSettings(QSettings::UserScope, QCoreApplication::applicationName());
}
