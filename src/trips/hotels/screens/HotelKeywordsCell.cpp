#include "HotelKeywordsCell.h"

#include "HotelFormRowMetrics.h"
#include "RQImage.h"

#include <QPushButton>

HotelKeywordsCell::HotelKeywordsCell(QWidget *parent)
    : CommonTableViewCell(QStringLiteral("HotelKeywordsCell"), parent)
{
    setObjectName(QStringLiteral("hotelKeywordCell"));
    HotelFormRowMetrics::prepareRow(this, QStringLiteral("关键字"));
    m_deleteButton = new QPushButton(this);
    m_deleteButton->setObjectName(QStringLiteral("hotelKeywordDeleteButton"));
    m_deleteButton->setFlat(true);
    m_deleteButton->setFocusPolicy(Qt::NoFocus);
    m_deleteButton->setIcon(QIcon(RQImage::pixmapNamed(QStringLiteral("RQReasonClear"))));
    m_deleteButton->setIconSize(QSize(16, 16));
    m_deleteButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    connect(m_deleteButton, &QPushButton::clicked, this, &HotelKeywordsCell::didPressDeleteButton);
    setContent(QString());
}

double HotelKeywordsCell::heightForRowWithContent(const QString &content, double screenWidth)
{
    return HotelFormRowMetrics::heightForContent(content, screenWidth, contentWidth(screenWidth));
}

void HotelKeywordsCell::setContent(const QString &content)
{
    const bool empty = content.isEmpty();
    contentLabel()->setText(empty ? kPlaceholder : content);
    contentLabel()->setStyleSheet(empty ? QStringLiteral("color: #999999;") : QStringLiteral("color: black;"));
    m_deleteButton->setVisible(!empty);
}

void HotelKeywordsCell::layoutSubviews()
{
    CommonTableViewCell::layoutSubviews();
    HotelFormRowMetrics::placeLabels(this, contentWidth(width()));
    if (!m_deleteButton)
        return;
    // The clear button sits right of the text, clear of the row's edge.
    const QRect content = contentLabel()->geometry();
    m_deleteButton->setGeometry(content.right() + 8, (height() - 36) / 2, 36, 36);
}

#include "moc_HotelKeywordsCell.cpp"
