#include "RQAccountInfoCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQRowLabel.h"

#include <QLabel>

RQAccountInfoCell::RQAccountInfoCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_nameLabel = RQRowLabel::make(this, QStringLiteral("nameLabel"), RQFont::UIFontOfSize(15),
                                   RQColor::importantBlackColor());
    m_cityLabel = RQRowLabel::make(this, QStringLiteral("cityLabel"), RQFont::UIFontOfSize(15),
                                   RQColor::ordinaryMiddlingColor());
    m_cityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_accountLabel = RQRowLabel::make(this, QStringLiteral("accountLabel"), RQFont::UIFontOfSize(15),
                                      RQColor::importantBlackColor());
    m_bankBranchLabel = RQRowLabel::make(this, QStringLiteral("bankBranchLabel"), RQFont::UIFontOfSize(14),
                                         RQColor::ordinaryMiddlingColor());
    m_accountNameLabel = RQRowLabel::make(this, QStringLiteral("accountNameLabel"), RQFont::UIFontOfSize(15),
                                          RQColor::ordinaryDeepColor());
    resize(width(), int(kRowHeight));
}

void RQAccountInfoCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_nameLabel)
        return;
    const int w = width();
    m_nameLabel->setGeometry(15, 10, w / 2 - 15, 20);
    m_cityLabel->setGeometry(w / 2, 10, w / 2 - 15, 20);
    m_accountLabel->setGeometry(15, 34, w - 30, 20);
    m_bankBranchLabel->setGeometry(15, 56, w - 30, 18);
    m_accountNameLabel->setGeometry(15, 76, w - 30, 20);
}

#include "moc_RQAccountInfoCell.cpp"
