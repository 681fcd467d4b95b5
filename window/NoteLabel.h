// A note in a box of fixed size, shown only while it has something to say: how a run read its inputs, why it
// ended early.
#pragma once

#include <QLabel>
#include <QStringList>

// The notes wrap inside the box, one paragraph each, and are drawn smaller until all of them fit; hidden when
// there are none. A screen reader reads the box as the text it shows.
class NoteLabel : public QLabel {
    Q_OBJECT

public:
    // Notes are never drawn smaller than this; a note of a few hundred characters still fits the box whole.
    static constexpr double LegiblePoints = 6;

    // The label's font, given in points, is the size notes are drawn at when they fit.
    explicit NoteLabel(QWidget* parent = nullptr);

    void setNotes(const QStringList& notes);
    void addNote(const QString& note);
    // Adds the note unless it is shown already.
    void showNote(const QString& note);
    void withdrawNotes(const QStringList& notes);
    const QStringList& notes() const { return notes_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitNotes();

    QStringList notes_;
    double designPoints_ = 0;
};
