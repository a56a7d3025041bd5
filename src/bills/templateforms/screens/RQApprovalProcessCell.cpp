#include "RQApprovalProcessCell.h"

#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQRowLabel.h"

#include <QLabel>

RQApprovalProcessCell::RQApprovalProcessCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_statusLabel = RQRowLabel::make(this, QStringLiteral("approvalProcessStatusLabel"), RQFont::systemFontOfSize(15),
                                     RQColor::blueFillColor());
    m_statusImageView = new BaseImageView(this);
    m_statusImageView->setObjectName(QStringLiteral("approvalProcessStatusIcon"));
    m_statusImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    setImageName({QStringLiteral("审批中"), QStringLiteral("invoice_pass_icon")});
}

void RQApprovalProcessCell::setImageName(const QStringList &imageName)
{
    m_statusLabel->setText(imageName.value(0));
    const QString icon = imageName.isEmpty() ? QString() : imageName.last();
    m_statusImageView->setImageName(icon);
    m_statusImageView->setVisible(!icon.isEmpty());
    layoutSubviews();
}

void RQApprovalProcessCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_statusLabel)
        return;
    // The icon takes its picture's size and stands 25 points from the right edge.
    const QImage icon = RQImage::imageNamed(m_statusImageView->imageName());
    const QSize iconSize = icon.isNull() ? QSize() : (QSizeF(icon.size()) / icon.devicePixelRatio()).toSize();
    const int right = width() - 25;
    m_statusImageView->setGeometry(right - iconSize.width(), (height() - iconSize.height()) / 2, iconSize.width(),
                                   iconSize.height());
    const int textRight = iconSize.isEmpty() ? right : right - iconSize.width() - 10;
    m_statusLabel->setGeometry(25, 0, std::max(0, textRight - 25), height());
}

#include "moc_RQApprovalProcessCell.cpp"
