// Numbers as the sentences a screen reader hears write them.
#pragma once

#include <QLocale>
#include <QString>

// The value to the given decimals with the user's decimal separator; a value that rounds to zero has no sign.
inline QString SpokenDecimals(double value, int decimals, const QString& decimalPoint)
{
    QString text = QLocale::c().toString(value, 'f', decimals);
    if (text.startsWith(QLatin1Char('-')) && QLocale::c().toDouble(text) == 0) {
        text.remove(0, 1);
    }
    return text.replace(QLatin1Char('.'), decimalPoint);
}
