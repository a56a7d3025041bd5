#include "RQAccountInfoCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

namespace {
QLabel *accountRowLabel(QWidget *parent, const QString &name, double size, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(RQFont::UIFontOfSize(size));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

RQAccountInfoCell::RQAccountInfoCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_nameLabel = accountRowLabel(this, QStringLiteral("nameLabel"), 15, RQColor::importantBlackColor());
    m_cityLabel = accountRowLabel(this, QStringLiteral("cityLabel"), 15, RQColor::ordinaryMiddlingColor());
    m_cityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_accountLabel = accountRowLabel(this, QStringLiteral("accountLabel"), 15, RQColor::importantBlackColor());
    m_bankBranchLabel = accountRowLabel(this, QStringLiteral("bankBranchLabel"), 14, RQColor::ordinaryMiddlingColor());
    m_accountNameLabel = accountRowLabel(this, QStringLiteral("accountNameLabel"), 15, RQColor::ordinaryDeepColor());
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
