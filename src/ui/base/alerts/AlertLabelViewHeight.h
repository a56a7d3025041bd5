#pragma once

class QTextEdit;

// The height a text view's text needs in the text view's font.
class AlertLabelViewHeight
{
public:
    static double textHeightForWidth(const QTextEdit *textView, double width);
    // At the text view's own width.
    static double textHeight(const QTextEdit *textView);
};
