/*
 * Draws one row of a choice list: a title on the left, a tick on the right when chosen, and a
 * separator below. The constructor makes both labels once; setTitle then sets text and tick
 * together, so a reused row keeps no old mark.
 */
#include "RQApprovalChoiceCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>
#include <QPainter>

RQApprovalChoiceCell::RQApprovalChoiceCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("choiceTitleLabel"));
    m_titleLabel->setFont(RQFont::UIFontOfSize(15));
    // Mouse events pass through the label to the cell beneath, so a click on the text counts as a
    // click on the row.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_markLabel = new QLabel(QStringLiteral("✓"), this);
    m_markLabel->setObjectName(QStringLiteral("choiceMarkLabel"));
    m_markLabel->setFont(RQFont::UIBoldFontOfSize(16));
    QPalette p = m_markLabel->palette();
    p.setColor(QPalette::WindowText, RQColor::blueFillColor());
    m_markLabel->setPalette(p);
    m_markLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_markLabel->hide();
}

void RQApprovalChoiceCell::setTitle(const QString &title, bool checked)
{
    m_titleLabel->setText(title);
    m_checked = checked;
    m_markLabel->setVisible(checked);
}

void RQApprovalChoiceCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    // There is nothing to place until the constructor has made the labels.
    if (!m_titleLabel)
        return;
    // In a cell 320 wide the title spans 15 to 275 and the tick 285 to 305, so a long title cannot
    // run under the tick.
    m_titleLabel->setGeometry(15, 0, width() - 60, height());
    m_markLabel->setGeometry(width() - 35, 0, 20, height());
}

void RQApprovalChoiceCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The separator starts at the title's left edge and runs to the cell's right edge.
    painter.fillRect(15, height() - 1, width() - 15, 1, RQColor::separatorColor());
}

#include "moc_RQApprovalChoiceCell.cpp"
