#include "NoteLabel.h"

#include "TextFit.h"

#include <QFontMetricsF>
#include <QResizeEvent>

namespace {

// Taller than any note can wrap to, so that the measured height is the text's own.
constexpr double TallEnough = 100'000;

}  // namespace

NoteLabel::NoteLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameShape(QFrame::Box);
    setMargin(2);
    hide();
}

void NoteLabel::setNotes(const QStringList& notes)
{
    notes_ = notes;
    fitNotes();
}

void NoteLabel::addNote(const QString& note)
{
    notes_ << note;
    fitNotes();
}

void NoteLabel::showNote(const QString& note)
{
    if (!notes_.contains(note)) {
        addNote(note);
    }
}

void NoteLabel::withdrawNotes(const QStringList& notes)
{
    qsizetype withdrawn = 0;
    for (const QString& note : notes) {
        withdrawn += notes_.removeAll(note);
    }
    if (withdrawn > 0) {
        fitNotes();
    }
}

void NoteLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fitNotes();
}

// Measured in the box where a label with a frame and a margin lays out its wrapped text.
void NoteLabel::fitNotes()
{
    if (designPoints_ == 0) {
        designPoints_ = font().pointSizeF();
    }
    const QString text = notes_.join(QLatin1Char('\n'));
    const QRectF box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const TextFit fit = FitPointSize(
        [&](double points) {
            QFont font = this->font();
            font.setPointSizeF(points);
            const QRectF unbounded(0, 0, box.width(), TallEnough);
            return QFontMetricsF(font, this).boundingRect(unbounded, Qt::TextWordWrap, text).height();
        },
        box.height(), designPoints_, LegiblePoints);
    QFont shown = font();
    shown.setPointSizeF(fit.points);
    setFont(shown);
    setText(text);
    setVisible(!notes_.isEmpty());
}
