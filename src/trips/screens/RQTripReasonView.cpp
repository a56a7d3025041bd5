#include "RQTripReasonView.h"

#include "BaseTripEntity.h"
#include "FlightsEntity.h"
#include "RQTripReasonLabelView.h"

#include <QLabel>

RQTripReasonView::RQTripReasonView(QWidget *parent) : QWidget(parent)
{
    initializer();
}

void RQTripReasonView::initializer()
{
    setObjectName(QStringLiteral("tripReasonView"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    m_reasonViewGap = 5;
}

QList<RQTripReasonLabelView *> RQTripReasonView::rows() const
{
    return findChildren<RQTripReasonLabelView *>(Qt::FindDirectChildrenOnly);
}

void RQTripReasonView::setDataSource(const BaseTripEntity &node)
{
    for (RQTripReasonLabelView *row : rows())
        delete row;
    QList<std::pair<QString, QString>> reasons;
    if (const auto *flight = dynamic_cast<const FlightsEntity *>(&node)) {
        // Only a refund under way or done has a refund reason worth showing.
        if (!flight->explain.isEmpty() && (flight->status == 50201 || flight->status == 50202))
            reasons.append({QStringLiteral("退票事由"), flight->explain});
    }
    if (node.isBudanFlag())
        reasons.append({QStringLiteral("补单事由"), node.memo});
    if (node.isDelayFlag())
        reasons.append({QStringLiteral("延期事由"), node.delaymemo});
    if (node.isOverrankFlag())
        reasons.append({QStringLiteral("超标事由"), node.overmemo});

    double height = 0;
    for (const auto &[caption, text] : reasons) {
        auto *row = new RQTripReasonLabelView(this);
        row->leftLabel()->setText(caption);
        row->rightLabel()->setText(text);
        row->updateFrame(QRect(0, int(height), width(), row->height()));
        row->show();
        height += row->height() + m_reasonViewGap;
    }
    setGeometry(x(), y(), width(), int(height));
    if (reasons.isEmpty())
        hide();
    else if (parentWidget())
        show();
}

#include "moc_RQTripReasonView.cpp"
