#pragma once

#include "BaseView.h"
#include "InvoiceDetailEntity.h"

#include <QList>

class QLabel;

// One line of a row's amount area: the subject on the left, the amount with "元" on the right.
class RQInvoiceVettingView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kLineHeight = 24;

    explicit RQInvoiceVettingView(QWidget *parent = nullptr);

    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }

    // The amount area of the lines (none for no lines): with two or more a "多项合计" line of
    // their sum comes first; without show-all only the first line is shown.
    static QWidget *viewWithInvoiceDetailEntityList(const QList<InvoiceDetailEntity> &lines, int width, bool isShowAll,
                                                    const QColor &amountColor);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_leftLabel = nullptr;
    QLabel *m_rightLabel = nullptr;
};
