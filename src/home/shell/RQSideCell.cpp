/*
 * Lays out a white title and a red badge whose size follows its text. setBadgeText puts the text
 * in the label, shows or hides it and runs layoutSubviews, which takes the new frame from the
 * static badgeGeometry. The badge's x is set in the constructor and then carried along through its
 * current geometry.
 */
#include "RQSideCell.h"

#include "RQFont.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QtMath>

namespace {
constexpr int kSideCellBadgeX = 130;
}

RQSideCell::RQSideCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("RQSideCell"), parent)
{
    setObjectName(QStringLiteral("RQSideCell"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSelectionStyle(SelectionStyleNone);
    setAutoFillBackground(false);
    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    m_leftLabel->setFont(RQFont::UIFontOfSize(15));
    m_leftLabel->setStyleSheet(QStringLiteral("color: #ffffff; background: transparent;"));
    m_middleLabel = new QLabel(this);
    m_middleLabel->setObjectName(QStringLiteral("middleLabel"));
    m_middleLabel->setFont(RQFont::UIFontOfSize(15));
    m_middleLabel->setAlignment(Qt::AlignCenter);
    m_middleLabel->setStyleSheet(QStringLiteral("color: #ffffff; background-color: #f2453d; border-radius: 10px;"));
    m_middleLabel->setGeometry(kSideCellBadgeX, 0, 20, 20);
    m_middleLabel->hide();
}

// The single space is tested first because it is also one character long. In a cell 44 high it
// gives a 10 x 10 dot at y 15, and any other single character a 20 x 20 circle at y 10. Two to six
// characters get the text's width plus 10, capped at 60. Empty or longer text keeps the current y
// and gets 20 x 20.
QRect RQSideCell::badgeGeometry(const QString &text, const QFont &font, int cellHeight, const QRect &current)
{
    const double middle = cellHeight * 0.5;
    if (text == QLatin1String(" "))
        return QRect(current.x(), qRound(middle - 5 - 2), 10, 10);
    if (text.size() == 1)
        return QRect(current.x(), qRound(middle - 10 - 2), 20, 20);
    if (text.size() >= 2 && text.size() <= 6) {
        const double width = qMin(QFontMetricsF(font).horizontalAdvance(text) + 10, 60.0);
        return QRect(current.x(), qRound(middle - 10 - 2), qCeil(width), 20);
    }
    return QRect(current.x(), current.y(), 20, 20);
}

void RQSideCell::setBadgeText(const QString &text)
{
    m_middleLabel->setText(text);
    m_middleLabel->setVisible(!text.isEmpty());
    layoutSubviews();
}

void RQSideCell::layoutSubviews()
{
    // The title is 66 wide and ends 4 short of the badge.
    m_leftLabel->setGeometry(60, 0, qMax(0, kSideCellBadgeX - 60 - 4), height());
    const QRect badge = badgeGeometry(m_middleLabel->text(), m_middleLabel->font(), height(), m_middleLabel->geometry());
    m_middleLabel->setGeometry(badge);
    // Half the height keeps the ends round: 5 for the dot, 10 for the other sizes.
    m_middleLabel->setStyleSheet(QStringLiteral("color: #ffffff; background-color: #f2453d; border-radius: %1px;")
                                     .arg(badge.height() / 2));
}

void RQSideCell::paintEvent(QPaintEvent *)
{
    // Clear: the menu's background shows through.
}

#include "moc_RQSideCell.cpp"
