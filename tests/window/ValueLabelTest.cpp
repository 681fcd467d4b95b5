// The label for a result value, in a box of the result labels' size and font, on Qt's offscreen platform;
// ctest runs it once more on a screen of twice the pixel density.
#include "ValueLabel.h"

#include "LabelProbe.h"
#include "Layout.h"
#include "QStringPrinting.h"
#include "TextFit.h"
#include "TwipsGeometry.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetricsF>

namespace {

// Bold sans serif at the given size, with the family list allowing a fallback face. It is the font
// the label starts with and the font each trial size is measured in.
QFont ResultFont(double points = 12)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

// Each test gets a fresh label with the result font at 12 points, placed in the result box
// converted from twips to pixels.
class ValueLabelTest : public testing::Test {
protected:
    ValueLabelTest()
    {
        label.setFont(ResultFont());
        label.setGeometry(ToPixelRect(Label6Rect));
    }

    // Measures on the label as paint device, so the widths use the label's screen density,
    // including the doubled one.
    double widthAt(double points, const QString& text) const
    {
        return QFontMetricsF(ResultFont(points), &label).horizontalAdvance(text);
    }

    ValueLabel label;
};

// Short, blank and empty values fit at 12 points, so the label must leave both font and text
// unchanged.
TEST_F(ValueLabelTest, ValuesThatFitAreDrawnAsAPlainLabelDrawsThem)
{
    for (const char* value : {"6.09", "0.00", "-17", "123.45", " ", ""}) {
        SCOPED_TRACE(value);
        label.setValue(QLatin1String(value));
        EXPECT_EQ(label.shownFont(), label.font());
        EXPECT_EQ(label.shownText(), QLatin1String(value));
        EXPECT_TRUE(DrawsWhole(label, QLatin1String(value), label.font()));
    }
}

// Values a tester saw clipped, and the longest number a result box must hold whole.
TEST_F(ValueLabelTest, WiderValuesAreDrawnWholeInTheLargestSmallerSizeOfTheSameFace)
{
    // Each value is too wide at 12 points but not too wide at the legible minimum.
    for (const char* value : {"2296.85", "60485.23", "9514.19", "24732685.48", "-24732685", "999999999.99"}) {
        SCOPED_TRACE(value);
        const QString text = QLatin1String(value);
        label.setValue(text);
        const QFont shown = label.shownFont();

        EXPECT_EQ(label.shownText(), text);
        // Compares the resolved family from QFontInfo, because the requested family list may map
        // to a fallback face.
        EXPECT_EQ(QFontInfo(shown).family(), QFontInfo(label.font()).family());
        EXPECT_TRUE(shown.bold());
        EXPECT_LT(shown.pointSizeF(), 12);
        // Shrinking stops at the legible minimum, whatever the value's length.
        EXPECT_GE(shown.pointSizeF(), ValueLabel::LegiblePoints);
        // Just small enough: one step larger would not fit.
        EXPECT_GT(widthAt(shown.pointSizeF() + TextFitStepPoints, text), label.contentsRect().width());
        EXPECT_TRUE(DrawsWhole(label, text, shown));
    }
}

// A value too long even at the legible minimum keeps that size and is cut instead.
TEST_F(ValueLabelTest, TextTooWideAtTheSmallestLegibleSizeIsCutWithAnEllipsis)
{
    const QString value = QStringLiteral("12345678901234567890.00");
    label.setValue(value);
    const QString shown = label.shownText();

    EXPECT_EQ(label.shownFont().pointSizeF(), ValueLabel::LegiblePoints);
    // Asserting the U+2026 ellipsis first guarantees that chopping one character below removes
    // exactly it.
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // What precedes the ellipsis must be a leading part of the value, not some other cut.
    EXPECT_TRUE(value.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_TRUE(DrawsWhole(label, shown, label.shownFont()));
    // Cutting changes only what is drawn; text() still returns the full value.
    EXPECT_EQ(label.text(), value);
}

TEST_F(ValueLabelTest, TheWholeValueIsTheTooltipAndTheTextAScreenReaderReads)
{
    label.setAccessibleName(QStringLiteral("ax max [m/s^2]"));
    const QString value = QStringLiteral("12345678901234567890.00");
    label.setValue(value);

    EXPECT_EQ(label.toolTip(), value);
    // The label must expose itself to assistive tools as read-only static text named by its
    // accessible name.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), "ax max [m/s^2]");
    EXPECT_TRUE(accessible->state().readOnly);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    // A screen reader reads the whole value, not the cut text with its ellipsis.
    EXPECT_EQ(text->text(0, text->characterCount()), value);

    // A blank value has no tip to show.
    label.setValue(QStringLiteral(" "));
    // A blank value clears the tooltip but still reaches the accessible text unchanged.
    EXPECT_EQ(label.toolTip(), "");
    EXPECT_EQ(text->text(0, text->characterCount()), " ");
}

}  // namespace
