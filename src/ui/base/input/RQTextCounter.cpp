/*
 * Writes a text's length against its limit and colours the label to match.
 */
#include "RQTextCounter.h"

#include "RQColor.h"
#include "RQTextView.h"

#include <QLabel>

void RQTextCounter::refresh(QLabel *label, const RQTextView *textView, quint64 maxCount)
{
    if (!label || !textView)
        return;
    const qsizetype length = textView->toPlainText().size();
    if (!textView->hasMarkedText())
        label->setText(QStringLiteral("%1/%2").arg(length).arg(maxCount));
    QPalette palette = label->palette();
    // Reaching the limit is still allowed: with a limit of 200, 200 stays grey and 201 turns red.
    palette.setColor(QPalette::WindowText, quint64(length) > maxCount ? QColor(Qt::red) : RQColor::darkGrayColor());
    label->setPalette(palette);
}
