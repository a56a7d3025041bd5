#pragma once

#include "RQEdgeInsets.h"

#include <QRectF>
#include <QWidget>

class RQDateWheel;
class QLabel;
class QPushButton;

// The sheet of the bottom date picker: cancel and confirm buttons with an optional centre title
// above a hairline, and the date wheel below.
class QrnSelectPickerView : public QWidget
{
    Q_OBJECT
public:
    // Height of the button row above the wheel.
    static constexpr int kBarHeight = 44;

    explicit QrnSelectPickerView(QWidget *parent = nullptr);

    QPushButton *cancleBtn() const { return m_cancleBtn; }
    QPushButton *confirmBtn() const { return m_confirmBtn; }
    RQDateWheel *datePicker() const { return m_datePicker; }
    QLabel *centerLabel() const { return m_centerLabel; }
    double lineWidth() const { return m_lineWidth; }
    double lineHeight() const { return m_lineHeight; }
    // The hairline under the buttons (lineHeight high), and the vertical separator (lineWidth
    // wide) between the buttons, empty while the centre title stands there.
    QRectF horizontalLineRect() const;
    QRectF verticalLineRect() const;
    static constexpr int kVerticalLineMargin = 12;

    // 1 shows the centre title and moves the two button titles further apart; any other value
    // keeps the title hidden.
    qint64 type() const { return m_type; }
    void setType(qint64 type);
    RQEdgeInsets cancleTitleInsets() const { return m_cancleInsets; }
    RQEdgeInsets confirmTitleInsets() const { return m_confirmInsets; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setTitleInsets(double cancleLeft, double confirmLeft);
    void applyButtonStyle();

    QPushButton *m_cancleBtn;
    QPushButton *m_confirmBtn;
    RQDateWheel *m_datePicker;
    QLabel *m_centerLabel;
    double m_lineWidth = 1;
    double m_lineHeight = 0.5;
    qint64 m_type = 0;
    RQEdgeInsets m_cancleInsets;
    RQEdgeInsets m_confirmInsets;
};
