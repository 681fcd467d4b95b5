// What the window's own accessible widgets tell a screen reader, read on the offscreen platform from their
// accessible interfaces and from the moments Qt would report to it: the announcer's notifications, the input
// box's text, the scroll bar's name and words. Each fault these tests look for once reached a user of Orca.
#include "ActiveWindow.h"
#include "Announcer.h"
#include "InputBox.h"
#include "QStringPrinting.h"
#include "ScrollBar.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

// A notification appearing or going, with its name at that moment.
struct Shown {
    bool appeared;
    const QWidget* notification;
    QString name;
};

// Keeps, in order, each time one of window's notifications appears or goes: the moments Qt reports to
// assistive technology, where one listens (none does on this platform).
class NotificationRecorder : public QObject {
public:
    explicit NotificationRecorder(const QWidget& window)
    {
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (QAccessible::queryAccessibleInterface(widget)->role() == QAccessible::Notification) {
                widget->installEventFilter(this);
            }
        }
    }

    const std::vector<Shown>& changes() const { return changes_; }

    // What a screen reader speaks: the name of each notification as it appeared, in order.
    QStringList spoken() const
    {
        QStringList names;
        for (const Shown& change : changes_) {
            if (change.appeared) {
                names.append(change.name);
            }
        }
        return names;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            const auto* notification = static_cast<QWidget*>(watched);
            changes_.push_back({event->type() == QEvent::Show, notification,
                                QAccessible::queryAccessibleInterface(watched)->text(QAccessible::Name)});
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<Shown> changes_;
};

// Sends a key press and release, typing text, to the widget with the focus, as the keyboard does.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
}

// The names of the notifications among window's children that are showing now.
QStringList NotificationsShowing(const QWidget& window)
{
    QStringList names;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (widget->isVisible() && accessible->role() == QAccessible::Notification) {
            names.append(accessible->text(QAccessible::Name));
        }
    }
    return names;
}

class AnnouncerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Activate(window)); }

    QWidget window;
    Announcer announcer{&window};
    NotificationRecorder recorder{window};
};

// Orca speaks a notification only as it appears, and reads its name then.
TEST_F(AnnouncerTest, EachMessageAppearsUnderItsOwnName)
{
    const QStringList news = {"Run started.", "Run stopped.", "Graph saved.", "Graph copied.",
                              "Run started."};
    for (const QString& message : news) {
        announcer.announce(message);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(recorder.spoken(), news);

    // A notification appears again only after it went.
    std::map<const QWidget*, bool> showing;
    for (const Shown& change : recorder.changes()) {
        EXPECT_NE(showing[change.notification], change.appeared) << change.name.toStdString();
        showing[change.notification] = change.appeared;
    }
}

TEST_F(AnnouncerTest, MessagesToldBackToBackAreAllSpokenInOrder)
{
    announcer.announce("Run stopped. Period 6.09 seconds.");
    announcer.announce("Run started.");
    QCoreApplication::processEvents();

    EXPECT_EQ(recorder.spoken().join(u' '), "Run stopped. Period 6.09 seconds. Run started.");
}

// Orca comes to a notification's event a while after it appeared: renamed at once for the next news, it would
// speak that one twice and lose its own.
TEST_F(AnnouncerTest, NewsJustShownKeepsItsNameWhileTheNextIsShown)
{
    announcer.announce("Run stopped.");
    QCoreApplication::processEvents();
    announcer.announce("Run started.");
    QCoreApplication::processEvents();

    EXPECT_EQ(recorder.spoken(), QStringList({"Run stopped.", "Run started."}));
    QStringList showing = NotificationsShowing(window);
    showing.sort();
    EXPECT_EQ(showing, QStringList({"Run started.", "Run stopped."}));
}

// While a warning box is up; Orca cuts speech off when a window closes.
TEST_F(AnnouncerTest, NewsWaitsUntilTheWindowIsActiveAgain)
{
    QWidget warning;
    ASSERT_TRUE(Activate(warning));
    ASSERT_FALSE(window.isActiveWindow());

    announcer.announce("Run ended: the pendulum got out of control.");
    announcer.announce("Run stopped.");
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.spoken().isEmpty());

    warning.hide();
    ASSERT_TRUE(Activate(window));
    EXPECT_TRUE(WaitUntil([&] { return !recorder.spoken().isEmpty(); }));
    EXPECT_EQ(recorder.spoken().join(u' '), "Run ended: the pendulum got out of control. Run stopped.");
}

QAccessibleTextInterface* TextOf(InputBox& box)
{
    return QAccessible::queryAccessibleInterface(&box)->textInterface();
}

// Orca speaks a line run by run of its formatting: a run reported empty made it drop the last character.
TEST(InputBoxTest, OneFormatRunCoversTheWholeValue)
{
    InputBox box;
    QAccessibleTextInterface* text = TextOf(box);
    ASSERT_NE(text, nullptr);
    for (const char* value : {"8", "60", "1000000", "0.5", "-1e3"}) {
        box.setText(QString::fromLatin1(value));
        const int length = static_cast<int>(box.text().size());
        for (int offset = 0; offset < length; ++offset) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << value << " at " << offset;
            EXPECT_EQ(end, length) << value << " at " << offset;
        }
    }
}

struct Edit {
    const char* name;
    std::function<void(InputBox&, QAccessibleEditableTextInterface&)> apply;
};

TEST(InputBoxTest, TextReadToItsEndIsTheWholeValueAfterEachEdit)
{
    QWidget window;
    auto* box = new InputBox(&window);
    ASSERT_TRUE(Activate(window));
    box->setFocus();
    box->setText(QStringLiteral("60"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface* text = accessible->textInterface();
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(editable, nullptr);

    const Edit edits[] = {
        {"typed at the end", [](InputBox&, auto&) { PressKey(Qt::Key_5, Qt::NoModifier, "5"); }},
        {"erased with Backspace", [](InputBox&, auto&) { PressKey(Qt::Key_Backspace); }},
        {"typed over a selection",
         [](InputBox&, auto&) {
             PressKey(Qt::Key_A, Qt::ControlModifier);
             PressKey(Qt::Key_1, Qt::NoModifier, "1");
         }},
        {"set by the program", [](InputBox& edited, auto&) { edited.setText(QStringLiteral("1000000")); }},
        {"inserted by assistive technology", [](InputBox&, auto& edit) { edit.insertText(0, "-"); }},
        {"deleted by assistive technology", [](InputBox&, auto& edit) { edit.deleteText(0, 1); }},
        {"replaced by assistive technology", [](InputBox&, auto& edit) { edit.replaceText(1, 7, "e3"); }},
    };
    for (const Edit& edit : edits) {
        edit.apply(*box, *editable);
        EXPECT_EQ(text->characterCount(), box->text().size()) << edit.name;
        EXPECT_EQ(text->text(0, text->characterCount()), box->text()) << edit.name;
    }
    EXPECT_EQ(box->text(), "1e3");
}

// Qt reports a selection made as the focus arrives before it reports the focus, and the end of a selection as
// the focus leaves: Orca then spoke the value before the box's name, and "Text unselected".
TEST(InputBoxTest, TabMovesTheFocusBetweenBoxesWithoutSelecting)
{
    QWidget window;
    auto* first = new InputBox(&window);
    auto* second = new InputBox(&window);
    first->setText(QStringLiteral("8"));
    second->setText(QStringLiteral("60"));
    ASSERT_TRUE(Activate(window));
    first->setFocus();
    int selectionChanges = 0;
    for (InputBox* box : {first, second}) {
        QObject::connect(box, &QLineEdit::selectionChanged, [&] { ++selectionChanges; });
    }

    PressKey(Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_FALSE(second->hasSelectedText());
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_FALSE(first->hasSelectedText());
    EXPECT_EQ(selectionChanges, 0);
}

QString SpeedInWords(int value)
{
    return QStringLiteral("speed %1 of 20").arg(value);
}

class ScrollBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        bar->setRange(2, 20);
        bar->setValue(10);
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setAccessibleName(QStringLiteral("speed, slower to faster"));
        bar->setSpokenValue(SpeedInWords, announcer);
        ASSERT_TRUE(Activate(window));
        accessible = QAccessible::queryAccessibleInterface(bar);
    }

    QWidget window;
    ScrollBar* bar = new ScrollBar(&window);
    Announcer announcer{&window};
    QAccessibleInterface* accessible = nullptr;
};

// Qt reports a renaming, of the name or the description, in a form that Orca fails on.
TEST_F(ScrollBarTest, KeepsItsNameAndSaysItsValueInWords)
{
    EXPECT_EQ(accessible->text(QAccessible::Name), "speed, slower to faster");
    EXPECT_EQ(accessible->text(QAccessible::Description), "speed 10 of 20");

    // The window gave the bar the focus as it became active.
    bar->clearFocus();
    NotificationRecorder recorder(window);
    bar->setValue(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(accessible->text(QAccessible::Description), "speed 3 of 20");
    // Qt reports a renaming when these change.
    EXPECT_EQ(bar->accessibleName(), "speed, slower to faster");
    EXPECT_TRUE(bar->accessibleDescription().isEmpty());
    // Changed from elsewhere, as RESET does: nothing to announce.
    EXPECT_TRUE(recorder.spoken().isEmpty());
}

TEST_F(ScrollBarTest, EachArrowKeyIsAnnouncedOnceInWords)
{
    bar->setFocus();
    NotificationRecorder recorder(window);

    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}) {
        PressKey(key);
        QCoreApplication::processEvents();
    }

    EXPECT_EQ(recorder.spoken(), QStringList({"speed 11 of 20", "speed 10 of 20", "speed 9 of 20"}));
    EXPECT_EQ(bar->accessibleName(), "speed, slower to faster");
    EXPECT_TRUE(bar->accessibleDescription().isEmpty());
}

// Assistive technology reads the value, its range and its step as numbers, and can set the value.
TEST_F(ScrollBarTest, OffersItsValueAndRange)
{
    QAccessibleValueInterface* value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue(), 10);
    EXPECT_EQ(value->minimumValue(), 2);
    EXPECT_EQ(value->maximumValue(), 20);
    EXPECT_EQ(value->minimumStepSize(), 1);
    value->setCurrentValue(15);
    EXPECT_EQ(bar->value(), 15);
    EXPECT_EQ(value->currentValue(), 15);
}

// Qt's bridge has Orca speak the bare number of a change it reports on an object with a value interface, as
// it reports it: a change the user makes, announced in words, must find none then, or Orca speaks it twice.
// A change made from elsewhere, which Orca leaves unspoken unless the bar has the focus, is reported as it
// is. Qt reports a change within setValue, right before valueChanged; offscreen there is no bridge to hear
// it, so the interface is looked at as valueChanged is emitted.
TEST_F(ScrollBarTest, AChangeTheUserMakesReachesTheBridgeWithoutItsNumber)
{
    std::vector<std::pair<int, bool>> reported;  // each value, with a value interface or not
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [&](int value) {
        reported.emplace_back(value, accessible->valueInterface() != nullptr);
    });
    bar->setFocus();
    PressKey(Qt::Key_Right);
    bar->setValue(3);

    EXPECT_EQ(reported, (std::vector<std::pair<int, bool>>{{11, false}, {3, true}}));
    EXPECT_NE(accessible->valueInterface(), nullptr);
}

// Assistive technology that works the bar without keys moves it a step, as the arrow keys do.
TEST_F(ScrollBarTest, ActionsStepTheValue)
{
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(bar->value(), 11);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(bar->value(), 9);
}

}  // namespace
