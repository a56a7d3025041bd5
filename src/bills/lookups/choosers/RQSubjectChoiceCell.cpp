/*
 * Draws one choice row: a title, an optional smaller detail line, a tick image and a disclosure
 * mark. The setters change state and visibility, while layoutSubviews places the parts according
 * to whether the detail has text. The static checkRow takes a row from the table's reuse pool, or
 * makes one, and fills it for a plain choice list.
 */
#include "RQSubjectChoiceCell.h"

#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQTableView.h"

#include <QLabel>

RQSubjectChoiceCell::RQSubjectChoiceCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_headLabel = new QLabel(this);
    m_headLabel->setFont(RQFont::systemFontOfSize(15));
    m_detailLabel = new QLabel(this);
    m_detailLabel->setFont(RQFont::systemFontOfSize(12));
    m_detailLabel->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::leftGrayTextColor().name()));
    m_disclosure = new QLabel(QStringLiteral("›"), this);
    m_disclosure->setStyleSheet(QStringLiteral("color: %1; font-size: 20px;").arg(RQColor::leftGrayTextColor().name()));
    m_tailImageView = new BaseImageView(this);
    // The children let mouse events through, so a click on the text or the tick reaches the row
    // itself.
    for (QWidget *each : {static_cast<QWidget *>(m_headLabel), static_cast<QWidget *>(m_detailLabel),
                          static_cast<QWidget *>(m_disclosure), static_cast<QWidget *>(m_tailImageView)})
        each->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_disclosure->hide();
    m_tailImageView->hide();
}

// Changes the image only; the tick stays hidden until setShowsCheck(true).
void RQSubjectChoiceCell::setIsSelect(bool selected)
{
    m_isSelect = selected;
    m_tailImageView->setImageName(selected ? QStringLiteral("selectYES") : QStringLiteral("contact_def"));
}

void RQSubjectChoiceCell::setShowsCheck(bool shows)
{
    m_tailImageView->setVisible(shows);
}

void RQSubjectChoiceCell::setHasChildren(bool hasChildren)
{
    m_hasChildren = hasChildren;
    m_disclosure->setVisible(hasChildren);
}

void RQSubjectChoiceCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width();
    // Without detail text the title takes the full height; with it, the title moves up to 3–25 and
    // the detail sits at 24–41. In a row 320 wide the text runs from 15 to 275 and the tick from
    // 285 to 305.
    const bool detail = !m_detailLabel->text().isEmpty();
    m_headLabel->setGeometry(15, detail ? 3 : 0, w - 60, detail ? 22 : height());
    m_detailLabel->setGeometry(15, 24, w - 60, 17);
    m_detailLabel->setVisible(detail);
    m_disclosure->setGeometry(w - 25, 0, 15, height());
    m_tailImageView->setGeometry(w - 35, (height() - 20) / 2, 20, 20);
}

RQSubjectChoiceCell *RQSubjectChoiceCell::checkRow(RQTableView *table, const QString &name, bool chosen)
{
    // The cast relies on the identifier belonging to this class, so cells of another type must not
    // be registered under it.
    auto *cell = static_cast<RQSubjectChoiceCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQSubjectChoiceCell>()));
    if (!cell)
        cell = new RQSubjectChoiceCell();
    cell->headLabel()->setText(name);
    // A reused row may still carry another row's detail, which would keep the title in its short
    // upper place.
    cell->detailLabel()->setText(QString());
    cell->setShowsCheck(true);
    cell->setIsSelect(chosen);
    return cell;
}

#include "moc_RQSubjectChoiceCell.cpp"
