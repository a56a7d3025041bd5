#include "RQOtherAttachmentView.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQOtherAttachmentViewDelegate.h"

#include <QMouseEvent>

QPixmap RQOtherAttachmentView::kindIcon(const RQAttachment &file)
{
    const QPixmap icon = RQImage::pixmapNamed(file.imageNameAttachment());
    if (icon.isNull())
        return QPixmap();
    const qreal ratio = icon.devicePixelRatio();
    QPixmap scaled = icon.scaled(QSize(32, 32) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

RQOtherAttachmentView::RQOtherAttachmentView(QWidget *parent)
    : BaseView(parent)
{
    setObjectName(QStringLiteral("otherAttachmentView"));
    m_imagView = new QLabel(this);
    m_imagView->setObjectName(QStringLiteral("otherAttachmentIcon"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("otherAttachmentName"));
    m_label->setFont(RQFont::UIFontOfSize(15));
    m_lineImageView = new QWidget(this);
    m_lineImageView->setObjectName(QStringLiteral("otherAttachmentLine"));
    m_lineImageView->setAutoFillBackground(true);
    QPalette p = m_lineImageView->palette();
    p.setColor(QPalette::Window, RQColor::grayCellBgColor());
    m_lineImageView->setPalette(p);
}

void RQOtherAttachmentView::setAttachmentInfo(const RQAttachment &attachment)
{
    m_attachmentInfo = attachment;
    m_label->setText(attachment.name);
    const QPixmap icon = kindIcon(attachment);
    m_imagView->setPixmap(icon);
    m_imagViewWidth = icon.isNull() ? 0 : 32;
    layoutRow();
}

void RQOtherAttachmentView::updateLineImageViewWithIsShow(bool show)
{
    m_lineHeight = show ? 1 : 0;
    m_lineImageView->setHidden(!show);
    layoutRow();
}

void RQOtherAttachmentView::didClickAttachmentView()
{
    if (m_delegate)
        m_delegate->didClickOtherAttachmentView(this);
}

void RQOtherAttachmentView::mouseReleaseEvent(QMouseEvent *event)
{
    BaseView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        didClickAttachmentView();
}

void RQOtherAttachmentView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    layoutRow();
}

void RQOtherAttachmentView::layoutRow()
{
    const int h = height();
    m_imagView->setGeometry(15, (h - 32) / 2, m_imagViewWidth, 32);
    const int left = 15 + m_imagViewWidth + (m_imagViewWidth > 0 ? 10 : 0);
    m_label->setGeometry(left, 0, std::max(0, width() - left - 15), h);
    m_lineImageView->setGeometry(15, h - m_lineHeight, std::max(0, width() - 15), m_lineHeight);
}

#include "moc_RQOtherAttachmentView.cpp"
