/*
 * Makes a QLineEdit whose focus-in from Tab, Backtab or a shortcut selects nothing, and whose
 * accessible interface, set up in the constructor through UseAccessibleInterface, is
 * AccessibleInputBox. That interface answers a screen reader's text, cursor, selection and edit
 * requests straight from the box. Character positions come from InputBox::characterRect, which is
 * measured from the box's cursor.
 */
#include "InputBox.h"

#include "AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetrics>

namespace {

// Offsets are QString positions in the box's text; each request reads or changes the line edit
// directly, so nothing is cached between calls.
class AccessibleInputBox : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleInputBox(InputBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // Text and editable-text requests are answered by this object itself; any other kind falls
    // back to the widget's default.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Both flags come from the one read-only setting, so they never disagree.
        state.editable = !box()->isReadOnly();
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value) {
            return box()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    // The text interface.
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: 2 and 5 give the three characters at 2, 3 and 4.
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    // A line edit has at most one selection, so the count is 0 or 1 and only index 0 is ever read.
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Any other index, or no selection, reports the empty range 0 to 0.
        if (selectionIndex == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    // Adding a selection replaces the only one there can be.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) {
            box()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0) {
            // QLineEdit::setSelection takes a start and a length, so the end offset becomes a
            // length: 2 to 5 selects 3 characters.
            box()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    QRect characterRect(int offset) const override
    {
        const QRect inWidget = box()->characterRect(offset);
        // Only the corner is mapped to the screen; the size is the same in both coordinate
        // systems.
        return QRect(box()->mapToGlobal(inWidget.topLeft()), inWidget.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The reverse of characterRect: the screen point is first brought back into the box's
        // coordinates.
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    // Moving the cursor to the substring's end lets the line edit scroll it into view.
    void scrollToSubstring(int, int endIndex) override { box()->setCursorPosition(endIndex); }
    // One run of default formatting from the start of the text to its end.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // Every edit, insert or delete goes through setText with the whole new string.
        box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // widget() is the InputBox given to the constructor, so the cast holds.
    InputBox* box() const { return static_cast<InputBox*>(widget()); }
};

}  // namespace

InputBox::InputBox(QWidget* parent) : QLineEdit(parent)
{
    UseAccessibleInterface<InputBox, AccessibleInputBox>();
}

// QLineEdit selects its whole text when the focus comes by Tab, Backtab or a shortcut; any other reason
// leaves the selection as it is.
void InputBox::focusInEvent(QFocusEvent* event)
{
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason: {
            // A copy of the event with OtherFocusReason stops QLineEdit from selecting all, while
            // the rest of its focus handling still runs.
            QFocusEvent withoutSelecting(event->type(), Qt::OtherFocusReason);
            QLineEdit::focusInEvent(&withoutSelecting);
            break;
        }
        default:
            QLineEdit::focusInEvent(event);
    }
}

// Measured from the cursor, which QLineEdit places with its margins and its horizontal scrolling.
QRect InputBox::characterRect(int offset) const
{
    const QFontMetrics metrics(font());
    const QString shown = displayText();
    const QRect cursor = cursorRect();
    const int cursorX = cursor.center().x();
    // Widths are measured from the cursor, not the box's edge: with the cursor at 3 and offset 1,
    // left lies the width of characters 1 and 2 before the cursor.
    const int left = cursorX + metrics.horizontalAdvance(shown.left(offset)) -
                     metrics.horizontalAdvance(shown.left(cursorPosition()));
    // The width is that of the one character at offset; past the end mid gives an empty string, so
    // the width is 0.
    return QRect(left, cursor.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), cursor.height());
}
