#include "RQPersonImgCell.h"

#include "GroupImageView.h"
#include "RQColor.h"
#include "RQDisclosureArrow.h"
#include "RQFont.h"
#include "RQRowLabel.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace {

constexpr int kPersonPhotoSide = 70;

} // namespace

RQPersonImgCell::RQPersonImgCell(QWidget *parent) : BaseTableViewCell(identifier<RQPersonImgCell>(), parent)
{
    m_headLabel = RQRowLabel::make(this, QStringLiteral("headLabel"), RQFont::UIFontSizeOften1(),
                                   RQColor::ordinaryMiddlingColor());
    m_headLabel->setText(QStringLiteral("头像设置"));
    m_headImgView = new GroupImageView(this);
    m_headImgView->setObjectName(QStringLiteral("headImgView"));
    m_headImgView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RQPersonImgCell::setPickedImage(const QImage &image)
{
    m_pickedImage = image;
    m_headImgView->setVisible(image.isNull());
    update();
}

void RQPersonImgCell::layoutSubviews()
{
    m_headLabel->setGeometry(15, 0, 120, height());
    m_headImgView->setGeometry(width() - 35 - kPersonPhotoSide, (height() - kPersonPhotoSide) / 2, kPersonPhotoSide,
                               kPersonPhotoSide);
    m_headImgView->setMask(QRegion(0, 0, kPersonPhotoSide, kPersonPhotoSide, QRegion::Ellipse));
}

void RQPersonImgCell::paintEvent(QPaintEvent *event)
{
    BaseTableViewCell::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_pickedImage.isNull()) {
        const QRectF box(width() - 35 - kPersonPhotoSide, (height() - kPersonPhotoSide) / 2.0, kPersonPhotoSide,
                         kPersonPhotoSide);
        QPainterPath round;
        round.addEllipse(box);
        painter.save();
        painter.setClipPath(round);
        painter.drawImage(box, m_pickedImage);
        painter.restore();
    }
    RQDisclosureArrow::paint(painter, this);
}

#include "moc_RQPersonImgCell.cpp"
