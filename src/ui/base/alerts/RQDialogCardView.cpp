#include "RQDialogCardView.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

RQDialogCardView::RQDialogCardView(const QString &title, int cornerRadius, QWidget *parent)
    : BaseView(parent), m_cornerRadius(cornerRadius)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_titleLabel = new QLabel(title, this);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(RQFont::UIBoldFontOfSize(16));
}

RQBaseButton *RQDialogCardView::makeChoiceButton(const QString &name, const QString &title)
{
    auto *button = new RQBaseButton(this);
    button->setObjectName(name);
    button->setTitle(QStringLiteral("○ ") + title);
    button->setTitle(QStringLiteral("● ") + title, RQBaseButton::Selected);
    button->setTitleColor(RQColor::ordinaryDeepColor());
    button->setTitleColor(RQColor::blueFillColor(), RQBaseButton::Selected);
    button->setTitleFont(RQFont::UIFontOfSize(14));
    return button;
}

void RQDialogCardView::addActionButtons(const QString &cancelName, const QString &okName)
{
    auto actionButton = [this](const QString &name, const QString &title, const QColor &color) {
        auto *button = new RQBaseButton(this);
        button->setObjectName(name);
        button->setTitle(title);
        button->setTitleColor(color);
        button->setTitleFont(RQFont::UIFontOfSize(16));
        return button;
    };
    m_cancelButton = actionButton(cancelName, QStringLiteral("取消"), RQColor::ordinaryDeepColor());
    m_okButton = actionButton(okName, QStringLiteral("确定"), RQColor::blueFillColor());
    connect(m_cancelButton, &QAbstractButton::clicked, this, [this] { pressCancelButton(); });
    connect(m_okButton, &QAbstractButton::clicked, this, [this] { pressOKButton(); });
}

void RQDialogCardView::showInAlertView()
{
    auto *container = new RQAlertView();
    container->setContainerView(this);
    m_alertView = container;
    container->showInView(nullptr);
}

void RQDialogCardView::closeAlertView()
{
    if (m_alertView)
        m_alertView->close();
}

void RQDialogCardView::pressCancelButton()
{
    closeAlertView();
}

void RQDialogCardView::layoutTitleAndActions()
{
    const int w = width();
    m_titleLabel->setGeometry(0, 12, w, 24);
    if (!m_okButton)
        return;
    m_cancelButton->setGeometry(0, height() - kActionBarHeight, w / 2, kActionBarHeight);
    m_okButton->setGeometry(w / 2, height() - kActionBarHeight, w - w / 2, kActionBarHeight);
}

void RQDialogCardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.fillPath(path, Qt::white);
    // One-pixel lines above and between the two buttons.
    painter.fillRect(0, height() - kActionBarHeight - 1, width(), 1, RQColor::separatorColor());
    painter.fillRect(width() / 2, height() - kActionBarHeight, 1, kActionBarHeight, RQColor::separatorColor());
}

#include "moc_RQDialogCardView.cpp"
