#include "RQCustomAlertView.h"

#include <QPointer>

#include "BaseViewController.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQCustomAlertViewDelegate.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"

#include <QLabel>
#include <QPushButton>

RQCustomAlertView::RQCustomAlertView(QWidget *parent) : RQAlertView(parent)
{
    setObjectName(QStringLiteral("reasonAlert"));
}

QString RQCustomAlertView::titleWithType(qint64 type)
{
    switch (type) {
    case 0:
        return QStringLiteral("延期事由");
    case 1:
        return QStringLiteral("超标事由");
    case 2:
        return QStringLiteral("退票事由");
    default:
        return QString();
    }
}

QString RQCustomAlertView::placeholderWithType(qint64 type, quint64 maxTextCount)
{
    switch (type) {
    case 0:
        return QStringLiteral("您的订单已延期，请填写延期事由，%1字以内").arg(maxTextCount);
    case 1:
        return QStringLiteral("您的订单已超标，请填写超标事由，%1字以内").arg(maxTextCount);
    case 2:
        return QStringLiteral("请填写退票事由，%1字以内").arg(maxTextCount);
    default:
        return QString();
    }
}

QString RQCustomAlertView::emptyMessageWithType(qint64 type)
{
    switch (type) {
    case 0:
        return QStringLiteral("请填写延期事由");
    case 1:
        return QStringLiteral("请填写超标事由");
    case 2:
        return QStringLiteral("请填写退票事由");
    default:
        return QString();
    }
}

void RQCustomAlertView::showWithType(qint64 type)
{
    RQProgressHUB::dismiss();
    m_type = type;
    customSetUpWithType(type);
    showInView(nullptr);
}

void RQCustomAlertView::customSetUpWithType(qint64 type)
{
    if (type < 0 || type > 2)
        return;
    auto *content = new RQAlertTextView();
    content->setObjectName(QStringLiteral("reasonAlertContent"));
    content->textView()->setPlaceholder(placeholderWithType(type, m_maxTextCount));
    content->titleLabel()->setText(titleWithType(type));
    connect(content->okButton(), &QPushButton::clicked, this, [this] { pressOKButton(); });
    connect(content->cancelButton(), &QPushButton::clicked, this, [this] { pressCancelButton(); });
    content->setText(QString(), m_maxTextCount);
    content->resize(int(RQScreen::mainScreenBounds().width() * 0.9), content->height());
    m_content = content;
    m_textView = content->textView();
    setContainerView(content);
}

bool RQCustomAlertView::couldCommit() const
{
    const QString text = m_textView ? m_textView->toPlainText() : QString();
    if (!text.isEmpty()) {
        if (m_maxTextCount == 0 || quint64(text.size()) <= m_maxTextCount)
            return true;
        RQProgressHUB::showWithText(QStringLiteral("事由不能超过%1字").arg(m_maxTextCount));
        return false;
    }
    const QString message = emptyMessageWithType(m_type);
    if (!message.isEmpty())
        RQProgressHUB::showWithText(message);
    return false;
}

void RQCustomAlertView::pressOKButton()
{
    if (!couldCommit())
        return;
    BaseViewController::resignViewFirstResponder();
    const QString text = m_textView->toPlainText();
    const qint64 type = m_type;
    RQCustomAlertViewDelegate *delegate = m_delegate;
    const Block block = m_block;
    // The caller hears first (delegate, then block); the alert closes after.
    QPointer<RQCustomAlertView> self(this);
    if (delegate)
        delegate->customAlertViewDidFillInText(text, 0, type);
    if (block)
        block(type, 0, text);
    if (self)
        close();
}

void RQCustomAlertView::pressCancelButton()
{
    RQCustomAlertViewDelegate *delegate = m_delegate;
    const qint64 type = m_type;
    QPointer<RQCustomAlertView> self(this);
    if (delegate)
        delegate->customAlertViewDidSelectCancelButtonWithType(type);
    if (self)
        close();
}

#include "moc_RQCustomAlertView.cpp"
