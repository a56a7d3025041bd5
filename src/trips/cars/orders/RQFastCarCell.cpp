#include "RQFastCarCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>
#include <QLineEdit>

RQFastCarCell::RQFastCarCell(QWidget *parent) : BaseTableViewCell(identifier<RQFastCarCell>(), parent)
{
    m_headTitleLabel = new QLabel(this);
    m_headTitleLabel->setObjectName(QStringLiteral("fastCarRowTitle"));
    m_headTitleLabel->setFont(RQFont::systemFontOfSize(15));
    QPalette head = m_headTitleLabel->palette();
    head.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_headTitleLabel->setPalette(head);
    m_contentLabel = new QLineEdit(this);
    m_contentLabel->setObjectName(QStringLiteral("fastCarRowContent"));
    m_contentLabel->setFont(RQFont::systemFontOfSize(15));
    m_contentLabel->setFrame(false);
    m_contentLabel->setReadOnly(true);
    // The row takes the tap: the field only shows the value.
    m_contentLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentLabel->setFocusPolicy(Qt::NoFocus);
    m_rightImageView = new QLabel(this);
    m_rightImageView->setPixmap(RQImage::pixmapNamed(QStringLiteral("public_arrow_icon")));
    m_rightImageView->setAlignment(Qt::AlignCenter);
}

void RQFastCarCell::layoutSubviews()
{
    const int w = width();
    m_headTitleLabel->setGeometry(15, 0, 80, height());
    m_contentLabel->setGeometry(95, 8, w - 130, height() - 16);
    m_rightImageView->setGeometry(w - 30, 0, 15, height());
}

#include "moc_RQFastCarCell.cpp"
