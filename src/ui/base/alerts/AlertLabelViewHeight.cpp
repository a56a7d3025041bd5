#include "AlertLabelViewHeight.h"

#include "RQStringSize.h"

#include <QTextEdit>

double AlertLabelViewHeight::textHeightForWidth(const QTextEdit *textView, double width)
{
    return textView ? RQStringSize::heightWithFont(textView->toPlainText(), textView->font(), width) : 0;
}

double AlertLabelViewHeight::textHeight(const QTextEdit *textView)
{
    return textView ? textHeightForWidth(textView, textView->width()) : 0;
}
