// A one-line text box for a number, as a screen reader reads it.
#pragma once

#include <QLineEdit>

// Looks and types exactly as a QLineEdit. Assistive technology finds the same editable text, whose format
// runs cover the whole value: Qt's own line edit reports each run as empty, and Orca, which speaks a line run
// by run, then drops the value's last character.
class InputBox : public QLineEdit {
    Q_OBJECT

public:
    explicit InputBox(QWidget* parent = nullptr);

    // Where the character at offset is drawn, in widget coordinates.
    QRect characterRect(int offset) const;
};
