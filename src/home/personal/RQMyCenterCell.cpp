/*
 * Shows a row's title on the left and, against a common right edge, either a picture mark or a
 * count badge. titledCell hands out a row with both cleared, and the caller then turns on what it
 * needs. The badge's width is chosen along with its text in reloadMsgNumLabelValue and kept in a
 * member, because layoutSubviews needs it again at each layout.
 */
#include "RQMyCenterCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "RQTableView.h"

#include <QIcon>
#include <QLabel>

RQMyCenterCell::RQMyCenterCell(QWidget *parent) : RQTitleArrowCell(identifier<RQMyCenterCell>(), parent)
{
    RQLabelExtension::setTextColor(headLabel(), RQColor::ordinaryMiddlingColor());
    m_myNewImageView = new QLabel(this);
    m_myNewImageView->setObjectName(QStringLiteral("myNewImageView"));
    m_myNewImageView->setPixmap(QIcon(QStringLiteral(":/icons/home_new.svg")).pixmap(24, 12));
    m_myNewImageView->hide();

    m_numLabel = new QLabel(this);
    m_numLabel->setObjectName(QStringLiteral("numLabel"));
    m_numLabel->setAlignment(Qt::AlignCenter);
    m_numLabel->setFont(RQFont::UIFontSizeSmall2());
    m_numLabel->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 7px; }")
                                  .arg(RQColor::auxiliaryRedColor().name()));
    m_numLabel->hide();
}

RQMyCenterCell *RQMyCenterCell::titledCell(RQTableView *table, const QString &title)
{
    auto *cell = qobject_cast<RQMyCenterCell *>(table->dequeueReusableCellWithIdentifier(identifier<RQMyCenterCell>()));
    if (!cell)
        cell = xibView<RQMyCenterCell>();
    // A reused row may still carry the mark or count of the row it served before.
    cell->setNewImageHidden(true);
    cell->reloadMsgNumLabelValue(0);
    cell->headLabel()->setText(title);
    return cell;
}

void RQMyCenterCell::setNewImageHidden(bool hidden)
{
    m_myNewImageView->setVisible(!hidden);
}

void RQMyCenterCell::reloadMsgNumLabelValue(qint64 count)
{
    // Zero and negative counts only hide the badge; its old text and width stay until the next
    // positive count.
    if (count < 1) {
        m_numLabel->hide();
        return;
    }
    if (count <= 9)
        m_numLabelWidth = 15;
    else if (count <= 99)
        m_numLabelWidth = 17;
    else
        m_numLabelWidth = 24;
    m_numLabel->setText(count > 99 ? QStringLiteral("99+") : QString::number(count));
    m_numLabel->show();
    // The new width takes effect only through the geometry set there, so the layout runs at once.
    layoutSubviews();
}

void RQMyCenterCell::layoutSubviews()
{
    headLabel()->setGeometry(15, 0, qMax(0, width() - 110), height());
    // In a row 375 wide this is 340: a two-digit badge starts at 323 and the mark at 316, so the
    // two share the same space.
    const int right = width() - 35;
    m_numLabel->setGeometry(right - m_numLabelWidth, (height() - 15) / 2, m_numLabelWidth, 15);
    m_myNewImageView->setGeometry(right - 24, (height() - 12) / 2, 24, 12);
}

#include "moc_RQMyCenterCell.cpp"
