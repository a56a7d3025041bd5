#pragma once

#include "BaseAlertView.h"

class QLabel;

// A notice card headed by a title and a line under it. A null title shows neither.
class BaseTitleAlertView : public BaseAlertView
{
    Q_OBJECT
public:
    explicit BaseTitleAlertView(QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    QWidget *topLineView() const { return m_topLineView; }

protected:
    void setTitle(const QString &title);
    // Hides the title and its line when the title given, or the label's text, is null.
    void hideTitleIfNull();
    // Sizes the title to its text and places the line; answers the height used so far.
    double layoutTitle();
    // Centres the card at the height its content reached.
    void layoutCard(double contentBottom);

private:
    QLabel *m_titleLabel = nullptr;
    QWidget *m_topLineView = nullptr;
    bool m_titleIsNull = false;
};
