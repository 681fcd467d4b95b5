// The "Sound" choice in the real window on the offscreen platform, with settings of the test's own and a
// sound server that is not there: how it is switched, that it is remembered and announced, the note on the
// missing device, and P on the graph.
#include "ActiveWindow.h"
#include "ControlLookup.h"
#include "DrawingSurface.h"
#include "Form1.h"
#include "QStringPrinting.h"
#include "RunSound.h"
#include "ShownNews.h"
#include "UserSettings.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <ostream>

namespace {

class SoundSwitchTest : public testing::Test {
public:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        form.emplace(Pacing::AsFastAsPossible);
        ASSERT_TRUE(Activate(*form));
    }

    template <typename Object>
    Object& control(const char* name)
    {
        return RequireControl<Object>(*form, name);
    }

    QAction& soundItem() { return control<QAction>("Sound"); }
    QStringList notes() { return control<QLabel>("RunNote").text().split(QStringLiteral("\n")); }
    bool remembered() { return UserSettings().value("sound/on").toBool(); }

    // Presses key with modifiers on the widget with the focus, as the window system delivers it: a shortcut
    // takes it first.
    void press(QWidget& focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        focus.setFocus();
        ASSERT_TRUE(WaitUntil([&] { return focus.hasFocus(); }));
        QTest::keyClick(&focus, key, modifiers);
    }

    QTemporaryDir settingsFolder;
    std::optional<Form1> form;
};

struct Switching {
    const char* name;
    std::function<void(SoundSwitchTest&)> toggle;
};

void PrintTo(const Switching& s, std::ostream* os)
{
    *os << s.name;
}

class SoundSwitchWays : public SoundSwitchTest, public testing::WithParamInterface<Switching> {};

// Ctrl+M on the named widget.
Switching ControlMOn(const char* name)
{
    return {name, [name](SoundSwitchTest& test) {
                test.press(test.control<QWidget>(name), Qt::Key_M, Qt::ControlModifier);
            }};
}

TEST_P(SoundSwitchWays, SwitchesOnAndOffRemembersAndAnnounces)
{
    ASSERT_FALSE(soundItem().isChecked());
    GetParam().toggle(*this);
    EXPECT_TRUE(soundItem().isChecked());
    EXPECT_TRUE(remembered());
    EXPECT_TRUE(ShowsNews(*form, [](const QString& news) { return news.contains("Sound on."); }));
    // The window started next time starts with the sound on.
    form.reset();
    form.emplace(Pacing::AsFastAsPossible);
    ASSERT_TRUE(Activate(*form));
    EXPECT_TRUE(soundItem().isChecked());
    GetParam().toggle(*this);
    EXPECT_FALSE(soundItem().isChecked());
    EXPECT_FALSE(remembered());
    EXPECT_TRUE(ShowsNews(*form, [](const QString& news) { return news.contains("Sound off."); }));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SoundSwitchWays,
    // The key works wherever the focus is in the window: an input box, a button, the graph.
    testing::Values(Switching{"MenuItem", [](SoundSwitchTest& test) { test.soundItem().trigger(); }},
                    ControlMOn("Text1"), ControlMOn("Command1"), ControlMOn("Picture2")));

TEST_F(SoundSwitchTest, WithoutASoundDeviceSaysSoAndRunsSilent)
{
    soundItem().trigger();
    ASSERT_TRUE(soundItem().isChecked());
    const auto noDevice = [](const QString& text) { return text.contains("No sound device"); };
    EXPECT_TRUE(ShowsNews(*form, noDevice));
    EXPECT_EQ(notes().filter("No sound device").size(), 1);
    // Off and on again: told again, in the one note.
    soundItem().trigger();
    soundItem().trigger();
    EXPECT_EQ(notes().filter("No sound device").size(), 1);
    // A run goes on, silent, until STOP.
    QTimer::singleShot(0, &*form, [this] { control<QPushButton>("Command3").click(); });
    control<QPushButton>("Command1").click();
    EXPECT_GT(form->lastRunState().steps, 0);
}

TEST_F(SoundSwitchTest, PlayingTheGraphWithTheSoundOffSaysWhy)
{
    press(control<QWidget>("Picture2"), Qt::Key_P);
    EXPECT_TRUE(ShowsNews(*form, [](const QString& news) { return news.contains("Sound is off"); }));
    // P is the graph's key only: in an input box it is typed.
    auto& text1 = control<QLineEdit>("Text1");
    text1.clear();
    press(text1, Qt::Key_P);
    EXPECT_EQ(text1.text(), "p");
}

TEST_F(SoundSwitchTest, TheCommandLineSwitchesOnWithoutRemembering)
{
    QString why;
    EXPECT_TRUE(form->sound().switchOn(why));
    EXPECT_TRUE(soundItem().isChecked());
    EXPECT_FALSE(UserSettings().contains("sound/on"));
}

}  // namespace
