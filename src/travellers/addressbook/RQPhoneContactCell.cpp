#include "RQPhoneContactCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQRowLabel.h"

#include <QLabel>
#include <QPushButton>

RQPhoneContactCell::RQPhoneContactCell(QWidget *parent) : BaseTableViewCell(identifier<RQPhoneContactCell>(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_captionLabel = RQRowLabel::make(this, QStringLiteral("phoneContactCaption"), RQFont::systemFontOfSize(15), RQColor::grayTextColor());
    m_captionLabel->setText(QStringLiteral("联系人"));
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("phoneContactName"));
    m_nameLabel->setFont(RQFont::systemFontOfSize(15));
    QPalette name = m_nameLabel->palette();
    name.setColor(QPalette::WindowText, RQColor::importantBlackColor());
    m_nameLabel->setPalette(name);
    m_contactBtn = new QPushButton(QStringLiteral("通讯录"), this);
    m_contactBtn->setObjectName(QStringLiteral("phoneContactBook"));
    m_contactBtn->setFont(RQFont::systemFontOfSize(14));
    // A button that took the focus would lose it to the form's tap-to-close and never click.
    m_contactBtn->setFocusPolicy(Qt::NoFocus);
    m_contactBtn->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 4px; background: white; }")
                                    .arg(RQColor::importantBlueColor().name()));
}

void RQPhoneContactCell::layoutSubviews()
{
    m_captionLabel->setGeometry(15, 0, 70, height());
    m_nameLabel->setGeometry(85, 0, width() - 180, height());
    m_contactBtn->setGeometry(width() - 85, (height() - 30) / 2, 70, 30);
}

#include "moc_RQPhoneContactCell.cpp"
