#include "RQCarEditViewCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"

#include <QFrame>
#include <QLabel>

RQCarEditViewCell::RQCarEditViewCell(QWidget *parent)
    : BaseTableViewCell(identifier<RQCarEditViewCell>(), parent)
{
    m_headLabel = new QLabel(QStringLiteral("事由相关"), this);
    m_headLabel->setFont(RQFont::systemFontOfSize(14));
    RQLabelExtension::setTextColor(m_headLabel, RQColor::ordinaryMiddlingColor());
    m_descLabel = new QLabel(QStringLiteral("编辑出差事由及时间"), this);
    m_descLabel->setObjectName(QStringLiteral("carEditValue"));
    m_descLabel->setFont(RQFont::systemFontOfSize(14));
    RQLabelExtension::setTextColor(m_descLabel, RQColor::importantBlackColor());
    m_arrowLabel = new QLabel(QStringLiteral("›"), this);
    m_arrowLabel->setAlignment(Qt::AlignCenter);
    m_divLine = new QFrame(this);
    m_divLine->setAutoFillBackground(true);
    QPalette line = m_divLine->palette();
    line.setColor(QPalette::Window, RQColor::separatorColor());
    m_divLine->setPalette(line);
}

void RQCarEditViewCell::layoutSubviews()
{
    const int w = width();
    m_divLine->setGeometry(0, 0, w, 1);
    m_headLabel->setGeometry(15, 0, 80, height());
    m_descLabel->setGeometry(95, 0, w - 125, height());
    m_arrowLabel->setGeometry(w - 25, 0, 15, height());
}

#include "moc_RQCarEditViewCell.cpp"
