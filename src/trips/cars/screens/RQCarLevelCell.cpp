#include "RQCarLevelCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQImageLoader.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel *label(QWidget *parent, const QColor &colour, double size)
{
    auto *view = new QLabel(parent);
    view->setFont(RQFont::systemFontOfSize(size));
    QPalette palette = view->palette();
    palette.setColor(QPalette::WindowText, colour);
    view->setPalette(palette);
    return view;
}

} // namespace

RQCarLevelCell::RQCarLevelCell(QWidget *parent)
    : BaseTableViewCell(identifier<RQCarLevelCell>(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_carImageView = new QLabel(this);
    m_carImageView->setObjectName(QStringLiteral("carImageView"));
    m_carImageView->setAlignment(Qt::AlignCenter);
    // The class pictures come at twice the size the row shows.
    m_carImageView->setScaledContents(true);
    m_carTypeLabel = label(this, RQColor::importantBlackColor(), 15);
    m_carTypeLabel->setObjectName(QStringLiteral("carTypeLabel"));
    m_carTypeSubLabel = label(this, RQColor::ordinaryMiddlingColor(), 12);
    m_startPriceLabel = label(this, RQColor::importantOrangeColor(), 12);
    m_startPriceLabel->setText(QStringLiteral("起步价 ¥"));
    m_startPriceNumLabel = label(this, RQColor::importantBlackColor(), 15);
    m_arrowImageView = new QLabel(this);
    m_arrowImageView->setObjectName(QStringLiteral("arrowImageView"));
    m_arrowImageView->setAlignment(Qt::AlignCenter);
    m_divLine = new QWidget(this);
    m_divLine->setStyleSheet(QStringLiteral("background: #e5e5e5;"));
    m_cellFootView = new QWidget(this);
    m_cellFootView->setObjectName(QStringLiteral("cellFootView"));
    const QStringList captions{QStringLiteral("¥"), QStringLiteral("起步价"), QStringLiteral("时长费"),
                               QStringLiteral("元/分钟"), QStringLiteral("里程费"), QStringLiteral("元/公里")};
    for (qsizetype i = 0; i < captions.size(); ++i) {
        QLabel *caption = label(m_cellFootView, i == 0 ? RQColor::importantOrangeColor() : RQColor::ordinaryMiddlingColor(), 13);
        caption->setText(captions.at(i));
        m_wordLabels.append(caption);
    }
    m_priceMinLabel = label(m_cellFootView, RQColor::importantBlackColor(), 15);
    m_priceMinLabel->setObjectName(QStringLiteral("priceMinLabel"));
    m_footStartLabel = label(m_cellFootView, RQColor::importantBlackColor(), 15);
    m_priceKmLabel = label(m_cellFootView, RQColor::importantBlackColor(), 15);
    m_priceKmLabel->setObjectName(QStringLiteral("priceKmLabel"));
    // The head takes the tap that opens and closes the row.
    m_headBtn = new QPushButton(this);
    m_headBtn->setObjectName(QStringLiteral("carLevelHead"));
    m_headBtn->setFlat(true);
    m_headBtn->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    // Until a class fills it: the foot hidden, the arrow pointing up.
    m_cellFootView->hide();
    setArrowImage(QStringLiteral("arrow_top"));
}

void RQCarLevelCell::setArrowImage(const QString &name)
{
    m_arrowImageName = name;
    m_arrowImageView->setPixmap(RQImage::pixmapNamed(name));
}

void RQCarLevelCell::setEntity(const RQCarSelectEntity &entity)
{
    m_entity = entity;
    m_carTypeLabel->setText(entity.type);
    m_carTypeSubLabel->setText(entity.brand);
    m_startPriceNumLabel->setText(entity.startFeeText());
    m_footStartLabel->setText(entity.startFeeText());
    m_priceMinLabel->setText(entity.feePerMinuteText());
    m_priceKmLabel->setText(entity.feePerKmText());
    RQImageLoader::setImageURL(m_carImageView, QUrl(entity.carTypeURL()), RQImage::pixmapNamed(QStringLiteral("placeholder_Big")),
                               RQImageLoader::RetryFailed | RQImageLoader::LowPriority);
    showOpen(entity.isOpen);
    layoutSubviews();
}

void RQCarLevelCell::showOpen(bool open)
{
    setArrowImage(open ? QStringLiteral("car_arrow_down") : QStringLiteral("public_arrow_icon"));
    m_cellFootView->setVisible(open);
}

void RQCarLevelCell::layoutSubviews()
{
    const int w = width();
    m_carImageView->setGeometry(12, 12, 60, 40);
    m_carTypeLabel->setGeometry(84, 12, w / 2 - 84, 22);
    m_carTypeSubLabel->setGeometry(84, 36, w / 2 - 60, 18);
    m_startPriceLabel->setGeometry(w - 150, 22, 60, 22);
    m_startPriceNumLabel->setGeometry(w - 90, 22, 50, 22);
    m_arrowImageView->setGeometry(w - 32, 22, 20, 22);
    m_headBtn->setGeometry(0, 0, w, int(kClosedHeight));
    m_divLine->setGeometry(12, int(kClosedHeight) - 1, w - 24, 1);
    m_cellFootView->setGeometry(0, int(kClosedHeight), w, int(kOpenHeight - kClosedHeight));
    const int lineHeight = 36;
    m_wordLabels[1]->setGeometry(24, 10, 80, lineHeight);
    m_wordLabels[0]->setGeometry(96, 10, 14, lineHeight);
    m_footStartLabel->setGeometry(110, 10, 60, lineHeight);
    m_wordLabels[2]->setGeometry(24, 10 + lineHeight, 80, lineHeight);
    m_priceMinLabel->setGeometry(110, 10 + lineHeight, 60, lineHeight);
    m_wordLabels[3]->setGeometry(170, 10 + lineHeight, 80, lineHeight);
    m_wordLabels[4]->setGeometry(24, 10 + 2 * lineHeight, 80, lineHeight);
    m_priceKmLabel->setGeometry(110, 10 + 2 * lineHeight, 60, lineHeight);
    m_wordLabels[5]->setGeometry(170, 10 + 2 * lineHeight, 80, lineHeight);
}

#include "moc_RQCarLevelCell.cpp"
