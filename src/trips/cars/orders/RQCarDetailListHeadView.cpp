/*
 * Shows a settlement as a map area, a summary, a centred total and up to nine fee lines, all
 * positioned by hand. The constructor creates every widget once; setEntity only changes texts and
 * visibility, then calls layoutLines. That method stacks the visible parts from top to bottom and
 * sets the view's own height from the result, so a change of width or of content goes through the
 * same path.
 */
#include "RQCarDetailListHeadView.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQRowLabel.h"

#include <QLabel>

RQCarDetailListHeadView::RQCarDetailListHeadView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("carDetailListHeadView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    m_mapBgView = new QWidget(this);
    m_mapBgView->setObjectName(QStringLiteral("mapBgView"));
    m_headLabel = RQRowLabel::make(this, QStringLiteral("headLabel"), RQFont::UIFontOfSize(14), RQColor::ordinaryDeepColor(), Qt::AlignCenter);
    m_centerPriceLabel = RQRowLabel::make(this, QStringLiteral("centerPriceLabel"), RQFont::UIBoldFontOfSize(30), RQColor::importantBlackColor(),
                                          Qt::AlignCenter);
    m_centerUnitLabel = RQRowLabel::make(this, QStringLiteral("centerUnitLabel"), RQFont::UIFontOfSize(15), RQColor::importantBlackColor(),
                                         Qt::AlignLeft | Qt::AlignBottom);
    m_centerUnitLabel->setText(QStringLiteral("元"));
    m_centerUnitLabel->hide();
    m_divLine = new QWidget(this);
    m_divLine->setAutoFillBackground(true);
    QPalette line = m_divLine->palette();
    line.setColor(QPalette::Window, RQColor::separatorColor());
    m_divLine->setPalette(line);
    for (int n = 1; n <= kLineCount; ++n) {
        LineViews views;
        views.view = new QWidget(this);
        views.view->setObjectName(QStringLiteral("view%1").arg(n));
        views.left = RQRowLabel::make(views.view, QStringLiteral("priceLabel%1").arg(n) + QLatin1Char('0'), RQFont::UIFontOfSize(14), RQColor::ordinaryDeepColor(),
                                      Qt::AlignLeft | Qt::AlignVCenter);
        views.right = RQRowLabel::make(views.view, QStringLiteral("priceLabel%1").arg(n) + QLatin1Char('1'), RQFont::UIFontOfSize(14),
                                       RQColor::importantBlackColor(), Qt::AlignRight | Qt::AlignVCenter);
        m_lines.append(views);
    }
    resize(375, kMapHeight + 120);
}

void RQCarDetailListHeadView::setEntity(const CarSettlementEntity &settlement)
{
    m_entity = settlement;
    m_headLabel->setText(settlement.headText());
    m_centerPriceLabel->setText(settlement.totalText());
    // Without a total the unit is hidden, so it never stands alone.
    m_centerUnitLabel->setVisible(!m_centerPriceLabel->text().isEmpty());
    const QList<CarSettlementEntity::Line> lines = settlement.lines();
    // Both bounds are needed: the views are fixed at kLineCount, while the settlement decides how
    // many lines it returns. A view with no matching line keeps its earlier text and visibility.
    for (int i = 0; i < kLineCount && i < lines.size(); ++i) {
        m_lines[i].left->setText(lines.at(i).caption);
        m_lines[i].right->setText(lines.at(i).value);
        m_lines[i].view->setVisible(lines.at(i).shown);
    }
    layoutLines();
}

void RQCarDetailListHeadView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    layoutLines();
}

// Places everything with a running y and finishes by fitting the height. It depends on the texts
// and visibility already being set, because it measures the total and skips folded lines.
void RQCarDetailListHeadView::layoutLines()
{
    const int w = width();
    m_mapBgView->setGeometry(30, 10, w - 60, kMapHeight);
    // The borrowed map is a direct child of this area and has no layout to size it, so it is
    // stretched here whenever the width changes.
    for (QWidget *child : m_mapBgView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setGeometry(m_mapBgView->rect());
    int y = kMapHeight + 20;
    m_headLabel->setGeometry(15, y, w - 30, 22);
    y += 26;
    m_centerPriceLabel->setGeometry(15, y, w - 30, 44);
    // The unit sits after the centred total, on its baseline.
    const int totalWidth = m_centerPriceLabel->fontMetrics().horizontalAdvance(m_centerPriceLabel->text());
    // With a width of 375 and a total 80 wide, the unit starts at 187 + 40 + 3 = 230. With a font
    // height of 36 its box is 44 - 4 - 3 = 37 high, and bottom alignment puts the text at that
    // edge.
    m_centerUnitLabel->setGeometry(w / 2 + totalWidth / 2 + 3, y, 24, 44 - (44 - m_centerPriceLabel->fontMetrics().height()) / 2 - 3);
    y += 52;
    m_divLine->setGeometry(30, y, w - 60, 1);
    y += 8;
    // Visibility is asked relative to this view because the head is still hidden when its first
    // settlement arrives; a plain isVisible would be false for each line then and fold them all
    // away.
    for (const LineViews &line : std::as_const(m_lines)) {
        // A hidden line takes no room.
        if (!line.view->isVisibleTo(this))
            continue;
        line.view->setGeometry(30, y, w - 60, kLineHeight);
        // Each text gets two thirds of the line, so the boxes share the middle third: at a width
        // of 375 the left one covers 0 to 210 and the right one 105 to 315. Opposite alignments
        // keep short texts apart.
        line.left->setGeometry(0, 0, (w - 60) * 2 / 3, kLineHeight);
        line.right->setGeometry((w - 60) / 3, 0, (w - 60) * 2 / 3, kLineHeight);
        y += kLineHeight;
    }
    // The lines start at y = 266, so three visible lines give 266 + 90 + 15 = 371. Resizing can
    // bring control back here through resizeEvent, but the second pass computes the same height
    // and stops at the check.
    const int height = y + 15;
    if (this->height() != height)
        resize(w, height);
}

#include "RQRowLabel.h"
#include "moc_RQCarDetailListHeadView.cpp"
