/*
 * Wraps a reason view so that it can stand as a table row. The cell makes the view once, sets its
 * type size and divider colour, and stretches it over its whole area. The other methods pass
 * straight through to the view, so the cell keeps no text, limit or delegate of its own that could
 * fall out of step with it.
 */
#include "RQReasonTextViewCell.h"

#include "RQColor.h"
#include "RQReasonTextView.h"

RQReasonTextViewCell::RQReasonTextViewCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_reason = new RQReasonTextView(this);
    m_reason->setObjectName(QStringLiteral("reasonView"));
    m_reason->applyTextSize(15);
    m_reason->setDivLineColor(RQColor::ordinaryWeakColor());
    setSelectionStyle(SelectionStyleNone);
    // Sizes the view at once, without waiting for the first layout pass.
    layoutSubviews();
}

PlaceholderTextView *RQReasonTextViewCell::textView() const { return m_reason->textView(); }
QLabel *RQReasonTextViewCell::leftLabel() const { return m_reason->leftLabel(); }
QLabel *RQReasonTextViewCell::textCountLabel() const { return m_reason->textCountLabel(); }
QWidget *RQReasonTextViewCell::bottomDivLine() const { return m_reason->bottomDivLine(); }
QPushButton *RQReasonTextViewCell::clearButton() const { return m_reason->clearButton(); }
RQTextViewDelegate *RQReasonTextViewCell::delegate() const { return m_reason->delegate(); }
// The delegate goes to the inner view, so it hears from that view and not from this cell.
void RQReasonTextViewCell::setDelegate(RQTextViewDelegate *delegate) { m_reason->setDelegate(delegate); }
quint64 RQReasonTextViewCell::clearButtonType() const { return m_reason->clearButtonType(); }
void RQReasonTextViewCell::setClearButtonType(quint64 type) { m_reason->setClearButtonType(type); }
quint64 RQReasonTextViewCell::maxTextCount() const { return m_reason->maxTextCount(); }
void RQReasonTextViewCell::setLeftTitleText(const QString &text) { m_reason->setLeftTitleText(text); }
void RQReasonTextViewCell::setTextCountLabelHidden(bool hidden) { m_reason->setTextCountLabelHidden(hidden); }
void RQReasonTextViewCell::setBottomDivLineHidden(bool hidden) { m_reason->setBottomDivLineHidden(hidden); }
void RQReasonTextViewCell::setText(const QString &text, quint64 maxTextCount) { m_reason->setText(text, maxTextCount); }
void RQReasonTextViewCell::clearButtonClick() { m_reason->clearButtonClick(); }

void RQReasonTextViewCell::layoutSubviews()
{
    // rect() starts at 0, 0 in the cell's own coordinates, so the view fills the cell wherever the
    // table puts it.
    if (m_reason)
        m_reason->setGeometry(rect());
}

#include "moc_RQReasonTextViewCell.cpp"
