#include "RQBudgetChildCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

RQBudgetChildCell::RQBudgetChildCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    m_titleLabel = new QLabel(this);
    m_numberLabel = new QLabel(this);
    m_numberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *label : {m_titleLabel, m_numberLabel}) {
        label->setFont(RQFont::systemFontOfSize(15));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlackColor().name()));
    }
}

void RQBudgetChildCell::setEntity(const RQBudgetChildEntity &entity)
{
    m_entity = entity;
    m_titleLabel->setText(entity.title);
    m_numberLabel->setText(entity.number);
}

void RQBudgetChildCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width();
    m_titleLabel->setGeometry(15, 0, w / 2 - 15, height());
    m_numberLabel->setGeometry(w / 2, 0, w - w / 2 - 15, height());
}

#include "moc_RQBudgetChildCell.cpp"
