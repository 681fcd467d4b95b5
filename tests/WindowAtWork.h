// The real window on the offscreen platform, with settings of the test's own, as the tests of what its keys,
// its help and its commentary do see it: its controls by name, runs as fast as possible stopped at a known
// step, actions done inside a run's event pumps, keys pressed, and every piece of news told, in order.
#pragma once

#include "ActiveWindow.h"
#include "AtPump.h"
#include "ControlLookup.h"
#include "Form1.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

// Keeps, in order, the name of each of the window's notifications as it appears: each piece of news as a
// screen reader is told it.
class NewsRecorder : public QObject {
public:
    explicit NewsRecorder(const QWidget& window)
    {
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (QAccessible::queryAccessibleInterface(widget)->role() == QAccessible::Notification) {
                widget->installEventFilter(this);
            }
        }
    }

    const QStringList& told() const { return told_; }
    void forget() { told_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            told_.append(QAccessible::queryAccessibleInterface(watched)->text(QAccessible::Name));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QStringList told_;
};

class WindowAtWork : public testing::Test {
protected:
    void SetUp() override
    {
        // The settings go to a folder of the test's own, never to the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        makeWindow();
    }

    void TearDown() override
    {
        news.reset();
        form.reset();
    }

    // A new window, as at the program's next start, made active.
    void makeWindow()
    {
        news.reset();
        form.reset();
        form.emplace(Pacing::AsFastAsPossible);
        news.emplace(*form);
        ASSERT_TRUE(Activate(*form));
    }

    template <typename Widget>
    Widget* control(const char* name)
    {
        return FindControl<Widget>(*form, name);
    }

    void click(const char* button) { control<QPushButton>(button)->click(); }

    void atPump(std::function<bool(const RunState&)> condition, std::function<void()> action)
    {
        AtPump(*form, std::move(condition), std::move(action));
    }

    static std::function<bool(const RunState&)> atStep(long long steps)
    {
        return [steps](const RunState& run) { return run.steps >= steps; };
    }

    // A run of the inputs as they stand, stopped with STOP after the given number of steps.
    void runFor(long long steps)
    {
        atPump(atStep(steps), [this] { click("Command3"); });
        click("Command1");
    }

    // A key pressed and released on the widget with the focus, as the keyboard sends it; what the key opens
    // (a modal box) has closed once this returns.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointer<QWidget> target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(target, &down);
        if (target != nullptr) {
            QApplication::sendEvent(target, &up);
        }
    }

    // The news told since the last call, once the announcer has told what waits.
    QStringList newsSince()
    {
        QCoreApplication::processEvents();
        QStringList told = news->told();
        news->forget();
        return told;
    }

    // Reads the text of the next message box that opens, with its informative text in a paragraph after it,
    // and closes it with Escape, as a user would.
    void readNextMessage(QString& text)
    {
        auto* timer = new QTimer(&*form);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, &text] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            timer->stop();
            timer->deleteLater();
            text = box->informativeText().isEmpty() ? box->text()
                                                    : box->text() + "\n\n" + box->informativeText();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
            if (box->isVisible()) {
                ADD_FAILURE() << "Escape left the message box open";
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer->start();
    }

    QTemporaryDir settingsFolder;
    std::optional<Form1> form;
    std::optional<NewsRecorder> news;
};
