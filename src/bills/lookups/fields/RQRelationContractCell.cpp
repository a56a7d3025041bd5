#include "RQRelationContractCell.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQLookupText.h"

#include <QLabel>

RQRelationContractCell::RQRelationContractCell(QWidget *parent) : BaseTableViewCell(parent)
{
    for (QLabel *&label : m_labels) {
        label = new QLabel(this);
        label->setFont(RQFont::systemFontOfSize(14));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlackColor().name()));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_labels[1]->setFont(RQFont::boldSystemFontOfSize(15));
    m_labels[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_markBtn = new RQBaseButton(this);
    m_markBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_selectBtn = new RQBaseButton(this);
    m_selectBtn->setObjectName(QStringLiteral("contractSelectButton"));
    setMarked(false);
}

void RQRelationContractCell::setEntity(const RQContractEntity &entity)
{
    m_entity = entity;
    m_labels[0]->setText(entity.code);
    m_labels[1]->setText(entity.name);
    m_labels[2]->setText(entity.typeName);
    m_labels[3]->setText(RQLookupText::amountOrZeroText(entity.amount));
}

void RQRelationContractCell::setMarked(bool marked)
{
    m_marked = marked;
    m_markBtn->setImage(RQImage::pixmapNamed(marked ? QStringLiteral("selectYES") : QStringLiteral("contact_def")));
}

void RQRelationContractCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width();
    m_selectBtn->setGeometry(0, 0, 50, height());
    m_markBtn->setGeometry(15, (height() - 20) / 2, 20, 20);
    m_labels[0]->setGeometry(50, 8, w - 180, 22);
    m_labels[1]->setGeometry(50, 34, w - 180, 22);
    m_labels[2]->setGeometry(w - 125, 8, 110, 22);
    m_labels[3]->setGeometry(w - 165, 34, 150, 22);
    m_labels[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

#include "moc_RQRelationContractCell.cpp"
