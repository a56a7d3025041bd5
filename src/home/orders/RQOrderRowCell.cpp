#include "RQOrderRowCell.h"

#include "RQColorLabel.h"
#include "RQFont.h"
#include "RQLabelLayoutView.h"

RQOrderRowCell::RQOrderRowCell(QWidget *parent, const QString &typeViewName, bool withStatus) : BaseTableViewCell(parent)
{
    m_typeView = new RQLabelLayoutView(this);
    m_typeView->setObjectName(typeViewName);
    m_typeView->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!withStatus)
        return;
    m_statusLabel = new RQColorLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setFont(RQFont::UIFontOfSize(12));
    m_statusLabel->setCornerRadius(2.5);
    m_statusLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString RQOrderRowCell::delegateTag(int delegateTaskType)
{
    switch (delegateTaskType) {
    case 1:
        return QStringLiteral("代办");
    case 2:
        return QStringLiteral("委托");
    default:
        return QString();
    }
}

bool RQOrderRowCell::setDelegateTaskType(int delegateTaskType)
{
    const QString tag = delegateTag(delegateTaskType);
    m_typeView->setTextArray(tag.isEmpty() ? QStringList() : QStringList{tag});
    m_typeView->setVisible(!tag.isEmpty());
    return !tag.isEmpty();
}

void RQOrderRowCell::setStatus(const QString &status, bool cancelled)
{
    if (!m_statusLabel)
        return;
    m_statusLabel->setStyle(cancelled ? 1 : 0);
    m_statusLabel->setText(status.isEmpty() ? QString() : QStringLiteral(" %1 ").arg(status));
    m_statusLabel->setVisible(!status.isEmpty());
}

#include "moc_RQOrderRowCell.cpp"
