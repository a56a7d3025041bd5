/*
 * Builds a white, unselectable row filled by one multi-line editor, and keeps the editor fitted to
 * the row on each layout. The row stores no text of its own: the screen fills the editor and
 * listens to its changes.
 */
#include "RQRQApprovalRetreaCell.h"

#include "PlaceholderTextView.h"
#include "RQFont.h"

RQRQApprovalRetreaCell::RQRQApprovalRetreaCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_retreaTextView = new PlaceholderTextView(this);
    m_retreaTextView->setObjectName(QStringLiteral("retreaTextView"));
    m_retreaTextView->setFont(RQFont::UIFontOfSize(14));
    m_retreaTextView->setPlaceholder(QStringLiteral("请输入审批意见"));
    m_retreaTextView->setFrameShape(QFrame::NoFrame);
}

void RQRQApprovalRetreaCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    // Leaves 10 at each side and 4 above and below: a row of 375 by 70 gives an editor of 355 by
    // 62.
    if (m_retreaTextView)
        m_retreaTextView->setGeometry(10, 4, width() - 20, height() - 8);
}

#include "moc_RQRQApprovalRetreaCell.cpp"
