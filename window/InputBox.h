// A one-line text box for a number, as a screen reader reads it.
#pragma once

#include <QLineEdit>

// Looks and types as a QLineEdit, but for the focus: Tab leaves the cursor where it was and selects nothing.
// Qt tells assistive technology of the selection a line edit makes as Tab arrives, and of its end as the
// focus leaves, before it tells of the focus itself: Orca then speaks the value before the box's name, and
// "Text unselected" on the way out.
// Assistive technology finds the same editable text, whose format runs cover the whole value: Qt's own line
// edit reports each run as empty, and Orca, which speaks a line run by run, then drops the value's last
// character.
class InputBox : public QLineEdit {
    Q_OBJECT

public:
    explicit InputBox(QWidget* parent = nullptr);

    // Where the character at offset is drawn, in widget coordinates.
    QRect characterRect(int offset) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
};
