/*
 * Builds the commentary's sentences in their own translation context: a turning point comes before
 * a period, and any part not given is left out.
 */
#include "SpokenCommentary.h"

#include "SpokenDecimals.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The context the sentences are translated in.
struct SpokenCommentary {
    Q_DECLARE_TR_FUNCTIONS(SpokenCommentary)
};

}  // namespace

QString CommentaryNews(std::optional<SwingSide> turningPoint, std::optional<double> period,
                       const QString& decimalPoint)
{
    QStringList sentences;
    if (turningPoint) {
        sentences << (*turningPoint == SwingSide::Left ? SpokenCommentary::tr("Turning point, left.")
                                                       : SpokenCommentary::tr("Turning point, right."));
    }
    if (period) {
        sentences << SpokenCommentary::tr("Period %1 seconds.").arg(SpokenDecimals(*period, 2, decimalPoint));
    }
    // With neither a turning point nor a period, the news is an empty string.
    return sentences.join(QLatin1Char(' '));
}

QString CommentarySwitched(bool on)
{
    return on ? SpokenCommentary::tr("Commentary on.") : SpokenCommentary::tr("Commentary off.");
}
