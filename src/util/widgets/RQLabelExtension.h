#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

// What hand-made layouts ask of a label: the size of its text, a trailing-line-end-free text, a
// coloured range, and a block run when the label is touched.
class RQLabelExtension
{
public:
    // The label's plain text (also when it shows a coloured range as rich text).
    static QString plainText(const QLabel *label);
    // Height of the text in the label's font wrapped at the width.
    static double textHeightForWidth(const QLabel *label, double width);
    // At the label's current width.
    static double textHeight(const QLabel *label);
    // Width of the text on one line in the label's font.
    static double textWidth(const QLabel *label);
    // The text without its trailing carriage returns and line feeds.
    static void setRemoveEndNewLineCharText(QLabel *label, const QString &text);
    // Colours (and sets the font of) a range of the label's text; an empty text stays as it is.
    static void attributedTextAtRange(QLabel *label, qsizetype start, qsizetype length, const QColor &color);
    static void attributedTextAtRange(QLabel *label, qsizetype start, qsizetype length, const QColor &color, const QFont &font);
    // Runs the block on every press on the label, and keeps the press from going further.
    // A null block keeps the earlier one.
    static void setLabelDidClickBlock(QLabel *label, std::function<void()> block);
    // The colour of a label's (or any widget's) text.
    static void setTextColor(QWidget *widget, const QColor &color);
};
