#include "RQBillLabelImageViewCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QEvent>
#include <QLabel>

RQBillLabelImageViewCell::RQBillLabelImageViewCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("RQBillLabelImageViewCell"), parent)
{
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_headLabel->setWordWrap(true);
    m_headLabel->installEventFilter(this);
    m_tailLabel = new QLabel(this);
    m_tailLabel->setObjectName(QStringLiteral("tailLabel"));
    m_tailLabel->setFont(RQFont::UIFontOfSize(15));
    m_tailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tailLabel->setWordWrap(true);
    m_arrow = new QLabel(QStringLiteral("›"), this);
    m_arrow->setObjectName(QStringLiteral("arrowLabel"));
    m_arrow->setAlignment(Qt::AlignCenter);
    m_arrow->setFont(RQFont::UIFontOfSize(18));
}

void RQBillLabelImageViewCell::setLeftContent(const QString &name)
{
    m_headLabel->setText(name);
}

void RQBillLabelImageViewCell::setTailContent(const QString &value)
{
    m_tailLabel->show();
    if (value.isEmpty() && m_headLabel->text().isEmpty())
        return;
    setRightContent(value, QStringLiteral("请选择") + m_headLabel->text());
}

void RQBillLabelImageViewCell::setRightContent(const QString &value, const QString &placeholder)
{
    m_showsPrompt = value.isEmpty();
    paintValue();
    m_tailLabel->setText(value.isEmpty() ? placeholder : value);
}

void RQBillLabelImageViewCell::paintValue()
{
    QPalette p = m_tailLabel->palette();
    p.setColor(QPalette::WindowText,
               m_showsPrompt ? m_headLabel->palette().color(QPalette::WindowText) : RQColor::importantBlackColor());
    m_tailLabel->setPalette(p);
}

bool RQBillLabelImageViewCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_headLabel && event->type() == QEvent::PaletteChange)
        paintValue();
    return BaseTableViewCell::eventFilter(watched, event);
}

void RQBillLabelImageViewCell::setShowArrow(bool show)
{
    m_arrow->setVisible(show);
}

void RQBillLabelImageViewCell::resizeEvent(QResizeEvent *event)
{
    BaseTableViewCell::resizeEvent(event);
    m_headLabel->setGeometry(15, 0, 90, height());
    m_tailLabel->setGeometry(115, 0, qMax(0, width() - 145), height());
    m_arrow->setGeometry(width() - 28, 0, 16, height());
}

#include "moc_RQBillLabelImageViewCell.cpp"
