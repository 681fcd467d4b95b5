// Failing comparisons of Qt's strings print the text, not the bytes of the object.
#pragma once

#include <gtest/gtest.h>

#include <QLatin1String>
#include <QString>

#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << testing::PrintToString(text.toStdString());
}

inline void PrintTo(QLatin1String text, std::ostream* os)
{
    *os << testing::PrintToString(std::string(text.data(), static_cast<std::size_t>(text.size())));
}
