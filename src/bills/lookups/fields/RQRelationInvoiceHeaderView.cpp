#include "RQRelationInvoiceHeaderView.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

RQRelationInvoiceHeaderView::RQRelationInvoiceHeaderView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("relationInvoiceHeader"));
    setAutoFillBackground(true);
    m_allClickButton = new QPushButton(this);
    m_allClickButton->setObjectName(QStringLiteral("relationHeaderAll"));
    m_allClickButton->setFlat(true);
    m_allClickButton->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("relationHeaderTitle"));
    m_leftLabel->setFont(RQFont::UIFontOfSize(13));
    setLabelColor(RQColor::lightGrayColor());
    m_leftLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rightButton = new QPushButton(this);
    m_rightButton->setObjectName(QStringLiteral("relationHeaderArrow"));
    m_rightButton->setFlat(true);
    m_rightButton->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    m_rightButton->setIconSize(QSize(14, 14));
    setExpanded(false);
}

void RQRelationInvoiceHeaderView::setExpanded(bool expanded)
{
    const QString name = expanded ? QStringLiteral("arrow_down") : QStringLiteral("arrow_top");
    m_rightButton->setIcon(QIcon(RQImage::pixmapNamed(name)));
    m_rightButton->setProperty("imageName", name);
}

void RQRelationInvoiceHeaderView::setLeftLabelText(const QString &text)
{
    m_leftLabel->setText(text);
    m_leftLabel->setFont(RQFont::UIFontOfSize(16));
    setLabelColor(RQColor::darkGrayColor());
    m_inset = 10;
    m_rightButton->hide();
    m_allClickButton->hide();
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resizeEvent(nullptr);
}

void RQRelationInvoiceHeaderView::setLabelColor(const QColor &color)
{
    QPalette p = m_leftLabel->palette();
    p.setColor(QPalette::WindowText, color);
    m_leftLabel->setPalette(p);
}

void RQRelationInvoiceHeaderView::resizeEvent(QResizeEvent *)
{
    m_allClickButton->setGeometry(rect());
    m_leftLabel->setGeometry(m_inset, 0, width() - m_inset - 50, height());
    m_rightButton->setGeometry(width() - 45, 0, 40, height());
}

#include "moc_RQRelationInvoiceHeaderView.cpp"
