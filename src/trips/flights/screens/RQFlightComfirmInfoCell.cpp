#include "RQFlightComfirmInfoCell.h"

RQFlightComfirmInfoCell::RQFlightComfirmInfoCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    m_rightTextField = new QLineEdit(this);
    m_rightTextField->setObjectName(QStringLiteral("rightTextField"));
    m_rightTextField->setFrame(false);
    // The field only displays.
    m_rightTextField->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rightTextField->setFocusPolicy(Qt::NoFocus);
    m_rightTextField->setReadOnly(true);
    m_rightLabel = new QLabel(this);
    m_rightLabel->setObjectName(QStringLiteral("rightLabel"));
    m_rightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void RQFlightComfirmInfoCell::layoutSubviews()
{
    const int w = width();
    const int h = height();
    m_leftLabel->setGeometry(15, 0, 100, h);
    m_rightTextField->setGeometry(115, 0, w - 130, h);
    m_rightLabel->setGeometry(115, 0, w - 130, h);
}

#include "moc_RQFlightComfirmInfoCell.cpp"
