#include "RQRelationCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

RQRelationCell::RQRelationCell(QWidget *parent) : BaseTableViewCell(BaseTableViewCell::identifier<RQRelationCell>(), parent)
{
    m_leftLabel = new QLabel(this);
    m_rightLabel = new QLabel(this);
    for (QLabel *label : {m_leftLabel, m_rightLabel}) {
        label->setFont(RQFont::systemFontOfSize(15));
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::ordinaryDeepColor().name()));
    }
    m_leftLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_rightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void RQRelationCell::setInvoiceEntity(const InvoiceInfoPageApp &entity)
{
    m_invoiceEntity = entity;
    m_leftLabel->setText(entity.detail_name);
    m_rightLabel->setText(entity.tax_rate_value);
}

void RQRelationCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width();
    const int h = height();
    m_leftLabel->setGeometry(15, 0, qMax(0, w - 135), h);
    m_rightLabel->setGeometry(qMax(0, w - 115), 0, 100, h);
}

#include "moc_RQRelationCell.cpp"
