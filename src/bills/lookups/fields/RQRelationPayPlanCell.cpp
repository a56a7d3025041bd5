#include "RQRelationPayPlanCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQLookupText.h"

#include "RQStringSize.h"

#include <QLabel>
#include <cmath>

namespace {
constexpr double kPayPlanRemarkTop = 62;
constexpr double kPayPlanLine = 20;

double payPlanRemarkHeight(const QString &remark, double width)
{
    return qMax(kPayPlanLine, std::ceil(RQStringSize::heightWithFont(remark, RQFont::systemFontOfSize(14), width - 30)));
}
} // namespace

RQRelationPayPlanCell::RQRelationPayPlanCell(QWidget *parent) : BaseTableViewCell(parent)
{
    for (QLabel *&label : m_labels) {
        label = new QLabel(this);
        label->setFont(RQFont::systemFontOfSize(14));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlackColor().name()));
    }
    m_labels[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labels[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labels[3]->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantOrangeColor().name()));
    m_labels[4]->setWordWrap(true);
    m_labels[4]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int i : {4, 5})
        m_labels[i]->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::ordinaryMiddlingColor().name()));
}

void RQRelationPayPlanCell::setDataSource(const RQRelationPayPlanEntity &plan)
{
    m_labels[0]->setText(plan.code);
    m_labels[1]->setText(plan.payWayName);
    m_labels[2]->setText(plan.targetName);
    m_labels[3]->setText(RQLookupText::amountOrZeroText(plan.remainAmount));
    m_labels[4]->setText(plan.remark);
    m_labels[5]->setText(plan.detailInfo.value(QLatin1String("payment_payDate")).toString());
}

void RQRelationPayPlanCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width();
    m_labels[0]->setGeometry(15, 10, w - 150, 22);
    m_labels[1]->setGeometry(w - 135, 10, 120, 22);
    m_labels[2]->setGeometry(15, 36, w - 180, 22);
    m_labels[3]->setGeometry(w - 165, 36, 150, 22);
    const double remark = payPlanRemarkHeight(m_labels[4]->text(), w);
    m_labels[4]->setGeometry(15, int(kPayPlanRemarkTop), w - 30, int(remark));
    m_labels[5]->setGeometry(15, int(kPayPlanRemarkTop + remark + 2), w - 30, int(kPayPlanLine));
}

double RQRelationPayPlanCell::height(const RQRelationPayPlanEntity &plan, double width)
{
    return kPayPlanRemarkTop + payPlanRemarkHeight(plan.remark, width) + 2 + kPayPlanLine + 7;
}

#include "moc_RQRelationPayPlanCell.cpp"
