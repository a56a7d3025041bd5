#pragma once

#include <QWidget>

class QColor;
class QLabel;
class QPushButton;

// The head of one special invoice in its list: the invoice's name and the arrow that opens or
// closes its lines. As a plain section title (setLeftLabelText) it shows only the text.
class RQRelationInvoiceHeaderView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSectionTagBase = 33311;

    explicit RQRelationInvoiceHeaderView(QWidget *parent = nullptr);

    QLabel *leftLabel() const { return m_leftLabel; }
    QPushButton *rightButton() const { return m_rightButton; }
    QPushButton *allClickButton() const { return m_allClickButton; }
    void setExpanded(bool expanded);
    // A plain title: 16 points, dark grey, 10 points in, nothing to tap.
    void setLeftLabelText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setLabelColor(const QColor &color);

    QLabel *m_leftLabel = nullptr;
    QPushButton *m_rightButton = nullptr;
    QPushButton *m_allClickButton = nullptr;
    int m_inset = 15;
};
