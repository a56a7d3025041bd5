#include "RQCarRentCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>

RQCarRentCell::RQCarRentCell(QWidget *parent)
    : BaseTableViewCell(identifier<RQCarRentCell>(), parent)
{
    m_headImageView = new QLabel(this);
    m_headImageView->setObjectName(QStringLiteral("carRentHeadImage"));
    m_headImageView->setAlignment(Qt::AlignCenter);
    m_headLabel = new QLabel(this);
    m_headLabel->setFont(RQFont::systemFontOfSize(14));
    QPalette head = m_headLabel->palette();
    head.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_headLabel->setPalette(head);
    m_descLabel = new QLabel(this);
    m_descLabel->setObjectName(QStringLiteral("carRentValue"));
    m_descLabel->setFont(RQFont::systemFontOfSize(14));
    m_arrowImageView = new QLabel(QStringLiteral("›"), this);
    m_arrowImageView->setAlignment(Qt::AlignCenter);
}

void RQCarRentCell::setHead(const QString &head, const QString &imageName)
{
    m_headLabel->setText(head);
    m_headImageView->setPixmap(RQImage::pixmapNamed(imageName));
    m_headImageView->setProperty("imageName", imageName);
}

void RQCarRentCell::setValue(const QString &value, const QString &placeholder)
{
    m_descLabel->setText(value.isEmpty() ? placeholder : value);
    QPalette palette = m_descLabel->palette();
    palette.setColor(QPalette::WindowText, value.isEmpty() ? RQColor::ordinaryWeakColor() : RQColor::importantBlackColor());
    m_descLabel->setPalette(palette);
}

void RQCarRentCell::layoutSubviews()
{
    const int w = width();
    m_headImageView->setGeometry(15, (height() - 20) / 2, 20, 20);
    m_headLabel->setGeometry(42, 0, 70, height());
    m_descLabel->setGeometry(112, 0, w - 142, height());
    m_arrowImageView->setGeometry(w - 25, 0, 15, height());
}

#include "moc_RQCarRentCell.cpp"
