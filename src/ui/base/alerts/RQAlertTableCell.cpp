#include "RQAlertTableCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>

namespace {
constexpr int kMargin = 15;
constexpr int kMarkSize = 20;
} // namespace

RQAlertTableCell::RQAlertTableCell(QWidget *parent)
    : BaseTableViewCell(BaseTableViewCell::identifier<RQAlertTableCell>(), parent)
{
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontSizeOften1());
    QPalette palette = m_headLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::importantBlackColor());
    m_headLabel->setPalette(palette);
    m_markImageView = new QLabel(this);
    m_markImageView->setObjectName(QStringLiteral("markImageView"));
    m_markImageView->setScaledContents(true);
    m_markImageView->setPixmap(RQImage::pixmapNamed(QStringLiteral("selected")));
    layoutSubviews();
}

void RQAlertTableCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_headLabel)
        return;
    const int w = width();
    const int h = height();
    m_markImageView->setGeometry(w - kMargin - kMarkSize, (h - kMarkSize) / 2, kMarkSize, kMarkSize);
    m_headLabel->setGeometry(kMargin, 0, std::max(0, w - 3 * kMargin - kMarkSize), h);
}
