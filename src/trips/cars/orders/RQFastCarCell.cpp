#include "RQFastCarCell.h"

#include "RQDDCarCell.h"
#include "RQFont.h"

#include <QLabel>
#include <QLineEdit>

RQFastCarCell::RQFastCarCell(QWidget *parent) : BaseTableViewCell(identifier<RQFastCarCell>(), parent)
{
    m_headTitleLabel = RQDDCarCell::makeHeadTitleLabel(this);
    m_contentLabel = new QLineEdit(this);
    m_contentLabel->setObjectName(QStringLiteral("fastCarRowContent"));
    m_contentLabel->setFont(RQFont::systemFontOfSize(15));
    m_contentLabel->setFrame(false);
    m_contentLabel->setReadOnly(true);
    // The row takes the tap: the field only shows the value.
    m_contentLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentLabel->setFocusPolicy(Qt::NoFocus);
    m_rightImageView = RQDDCarCell::makeArrowView(this);
}

void RQFastCarCell::layoutSubviews()
{
    RQDDCarCell::placeTitleAndArrow(this, m_headTitleLabel, m_rightImageView);
    m_contentLabel->setGeometry(95, 8, width() - 130, height() - 16);
}

#include "moc_RQFastCarCell.cpp"
