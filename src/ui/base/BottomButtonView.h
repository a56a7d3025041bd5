#pragma once

#include "BaseView.h"

#include <QPointer>

#include <QLabel>
#include "RQButton.h"
#include "SeparatorLineView.h"

// A bar with one wide button, an optional explanatory text under it and a line at the top: the
// end of a list or the bar under it.
class BottomButtonView : public BaseView
{
    Q_OBJECT
public:
    explicit BottomButtonView(QWidget *parent = nullptr);

    QLabel *detailLabel() const { return m_detailLabel; }
    RQButton *button() const { return m_button; }
    SeparatorLineView *lineView() const { return m_lineView; }

    void setDetailLabelText(const QString &text);
    double deltaYPos() const { return m_deltaYPos; }
    void setDeltaYPos(double delta);
    // Background: 2 light grey, 3 clear, 4 the theme blue, anything else white.
    qint64 style() const { return m_style; }
    void setStyle(qint64 style);
    void updateFrame();

protected:
    void initilizer();
    // Laid into a narrower place (a side menu's pane) the button keeps its margins there.
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QLabel> m_detailLabel;
    QPointer<RQButton> m_button;
    QPointer<SeparatorLineView> m_lineView;
    double m_deltaYPos = 10;
    qint64 m_style = 0;
};
