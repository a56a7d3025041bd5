#pragma once

#include "RQBaseButton.h"

// A button whose title is attributed text over the whole title: underlined, or in the
// navigation-bar blue (bill and train or flight numbers that open a detail).
class RQAttributedButton : public RQBaseButton
{
    Q_OBJECT
public:
    explicit RQAttributedButton(QWidget *parent = nullptr);

    // A null text shows an empty title.
    void setUnderlineText(const QString &text);
    void setBlueText(const QString &text);

private:
    void setWholeTitle(const QString &text, const QTextCharFormat &format);
};
