#include "RQCertificationCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

RQCertificationCell::RQCertificationCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("RQCertificationCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("cardStatusLabel"));
    m_statusLabel->setFont(RQFont::UIFontOfSize(15));
    m_standardLabel = new QLabel(QStringLiteral("超标"), this);
    m_standardLabel->setObjectName(QStringLiteral("standardLabel"));
    m_standardLabel->setFont(RQFont::UIFontOfSize(12));
    m_standardLabel->hide();
}

void RQCertificationCell::setCardStatus(const QString &status)
{
    QPalette palette = m_statusLabel->palette();
    if (status == QLatin1String("1")) {
        m_statusLabel->setText(QStringLiteral("认证通过"));
        palette.setColor(QPalette::WindowText, QColor(111, 179, 108));
    } else if (status == QLatin1String("0")) {
        m_statusLabel->setText(QStringLiteral("认证不通过"));
        palette.setColor(QPalette::WindowText, QColor(245, 0, 0));
    } else {
        m_statusLabel->clear();
    }
    m_statusLabel->setPalette(palette);
    m_statusLabel->setVisible(!m_statusLabel->text().isEmpty());
}

void RQCertificationCell::setStandard_alertFlag(const QString &flag)
{
    m_standardLabel->setVisible(flag == QLatin1String("001"));
}

void RQCertificationCell::layoutSubviews()
{
    m_statusLabel->setGeometry(15, 0, width() / 2, height());
    m_standardLabel->setGeometry(width() - 75, 0, 60, height());
}

#include "moc_RQCertificationCell.cpp"
