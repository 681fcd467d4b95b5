// The pendulum view's context menu in the real window on the offscreen platform: how it opens, what each item
// draws at once and announces, what the settings keep for the next window, and when the path starts afresh.
#include "ActiveWindow.h"
#include "Colours.h"
#include "ContextMenuOpenings.h"
#include "ControlLookup.h"
#include "DrawingSurface.h"
#include "Form1.h"
#include "ImageProbe.h"
#include "QStringPrinting.h"
#include "ShownNews.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

namespace {

class PendulumMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The settings go to a folder of the test's own, never to the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        form.emplace(Pacing::AsFastAsPossible);
    }

    template <typename Widget>
    Widget* control(const char* name)
    {
        return FindControl<Widget>(*form, name);
    }

    DrawingSurface& pendulum() { return *control<DrawingSurface>("Picture1"); }
    QMenu& menu() { return *control<QMenu>("PendulumContextMenu"); }
    QAction& item(const char* name) { return *control<QAction>(name); }

    // Opens the menu with a right click in the middle of the view and chooses the item. The offscreen
    // platform leaves no window active once a popup has closed, where a desktop gives the activation back.
    void pick(const char* name)
    {
        const QPoint middle = pendulum().rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, middle, pendulum().mapToGlobal(middle));
        QApplication::sendEvent(&pendulum(), &click);
        ASSERT_TRUE(menu().isVisible());
        menu().hide();
        ASSERT_TRUE(Activate(*form));
        item(name).trigger();
    }

    // A run stopped from inside its event pump once it has made the steps.
    void runFor(long long steps)
    {
        auto* timer = new QTimer(&*form);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, steps] {
            if (form->lastRunState().steps >= steps) {
                timer->deleteLater();
                control<QPushButton>("Command3")->click();
            }
        });
        timer->start();
        control<QPushButton>("Command1")->click();
    }

    testing::AssertionResult announces(const QString& news)
    {
        return ShowsNews(
            *form, [&](const QString& told) { return (u' ' + told + u' ').contains(u' ' + news + u' '); });
    }

    QString description()
    {
        return QAccessible::queryAccessibleInterface(&pendulum())->text(QAccessible::Description);
    }

    // The rope and the bob alone, on the view's background.
    bool showsTheFrameAlone() { return HasOnlyColours(pendulum().image(), {PendulumYellow, Black, BobCyan}); }

    QTemporaryDir settingsFolder;
    std::optional<Form1> form;
};

// As the graph's menu opens; all three items start unchosen.
TEST_F(PendulumMenuTest, OpensByMouseMenuKeyAndShiftF10WithItsItemsOff)
{
    for (const Opening& opening : ContextMenuOpenings()) {
        SCOPED_TRACE(opening.name);
        menu().hide();
        ASSERT_TRUE(Activate(*form));
        pendulum().setFocus();
        opening.open(pendulum());
        ASSERT_TRUE(WaitUntil([&] { return menu().isVisible(); }));
        EXPECT_EQ(menu().activeAction(), opening.byKeyboard ? &item("EnergyBars") : nullptr);
    }
    QStringList texts;
    for (const QAction* action : menu().actions()) {
        texts << action->text();
        // The help, after a separator, ends the menu.
        EXPECT_EQ(action->isCheckable(), !action->isSeparator() && action->objectName() != "Help");
        EXPECT_FALSE(action->isChecked());
    }
    EXPECT_EQ(texts, QStringList({"&Energy bars", "&Velocity and acceleration arrows", "&Path of the bob", "",
                                  "&Help…"}));
}

struct Overlay {
    const char* item;
    const char* news;
    // Whether the picture shows it.
    std::function<bool(const QImage&)> shown;
};

// After a run, each item draws the last frame again at once, with or without what it adds, and says so.
TEST_F(PendulumMenuTest, EachItemRedrawsTheLastFrameAtOnceAndIsAnnounced)
{
    const Overlay overlays[] = {
        {"EnergyBars", "Energy bars",
         [](const QImage& image) {
             return CountPixels(image, KineticGreen) > 0 && CountPixels(image, GravityBlue) > 0;
         }},
        {"MotionArrows", "Velocity and acceleration arrows",
         [](const QImage& image) { return CountPixels(image, Red) > 0 && CountPixels(image, Blue) > 0; }},
        {"BobPath", "Path of the bob",
         [](const QImage& image) {
             return !HasOnlyColours(image, {PendulumYellow, Black, BobCyan});
         }},
    };
    ASSERT_TRUE(Activate(*form));
    runFor(1500);
    const QImage frame = pendulum().image().copy();
    ASSERT_TRUE(showsTheFrameAlone());
    for (const Overlay& overlay : overlays) {
        SCOPED_TRACE(overlay.item);
        pick(overlay.item);
        EXPECT_TRUE(overlay.shown(pendulum().image()));
        EXPECT_TRUE(announces(QStringLiteral("%1 shown.").arg(overlay.news)));
        pick(overlay.item);
        EXPECT_EQ(pendulum().image(), frame);
        EXPECT_TRUE(announces(QStringLiteral("%1 hidden.").arg(overlay.news)));
    }
}

TEST_F(PendulumMenuTest, ChoicesAreRememberedForTheNextWindow)
{
    ASSERT_TRUE(Activate(*form));
    pick("MotionArrows");
    pick("BobPath");
    form.reset();
    form.emplace(Pacing::AsFastAsPossible);
    EXPECT_FALSE(item("EnergyBars").isChecked());
    EXPECT_TRUE(item("MotionArrows").isChecked());
    EXPECT_TRUE(item("BobPath").isChecked());
    runFor(1500);
    EXPECT_GT(CountPixels(pendulum().image(), Red), 0);
}

// The path of one run never shows in the next; after RESET the view stays blank whatever is chosen.
TEST_F(PendulumMenuTest, ARunStartsThePathAfreshAndResetLeavesTheViewBlank)
{
    ASSERT_TRUE(Activate(*form));
    pick("BobPath");
    runFor(3000);
    EXPECT_FALSE(showsTheFrameAlone());
    // One refresh, at the tenth step: one position, no step of a path yet.
    runFor(15);
    EXPECT_TRUE(showsTheFrameAlone());

    runFor(3000);
    control<QPushButton>("Command4")->click();
    pick("EnergyBars");
    EXPECT_TRUE(HasOnlyColours(pendulum().image(), {PendulumYellow}));
}

TEST_F(PendulumMenuTest, TheDescriptionSaysWhatTheBarsAndArrowsShow)
{
    ASSERT_TRUE(Activate(*form));
    runFor(1500);
    EXPECT_FALSE(description().contains("Energy in joules"));
    EXPECT_FALSE(description().contains("Arrows:"));
    pick("EnergyBars");
    pick("MotionArrows");
    EXPECT_TRUE(description().contains("Energy in joules: kinetic ")) << description().toStdString();
    EXPECT_TRUE(description().contains("Arrows: moving ")) << description().toStdString();
}

}  // namespace
