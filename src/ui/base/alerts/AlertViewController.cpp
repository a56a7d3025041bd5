#include "AlertViewController.h"

#include "RQAlertView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "RQScreen.h"
#include "SeparatorLineView.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The labels' side margins inside the alert, and the alert's first height before its layout.
constexpr int kLabelMargin = 15;
constexpr int kInitialHeight = 150;

QLabel *makeLabel(QWidget *parent, const QString &name, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}
} // namespace

AlertViewController::AlertViewController(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("AlertViewController"));
    const int width = qRound(RQScreen::mainScreenBounds().width() * 0.7);
    resize(width, kInitialHeight);
    m_titleLabel = makeLabel(this, QStringLiteral("titleLabel"), RQFont::boldSystemFontOfSize(RQFont::kBig1),
                             RQColor::importantBlackColor());
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setGeometry(kLabelMargin, 5, width - 2 * kLabelMargin, 25);
    m_messageLabel = makeLabel(this, QStringLiteral("messageLabel"), RQFont::systemFontOfSize(RQFont::kOften2 + 1),
                               RQColor::grayTextColor());
    m_messageLabel->setGeometry(kLabelMargin, 33, width - 2 * kLabelMargin, 40);
    m_buttonBgView = new QWidget(this);
    m_buttonBgView->setObjectName(QStringLiteral("buttonBgView"));
    m_buttonBgView->setGeometry(0, kInitialHeight - kButtonRowHeight, width, kButtonRowHeight);
    awakeFromNib();
}

void AlertViewController::awakeFromNib()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(palette);
    m_alertActionList.clear();
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_buttonBgView->setAutoFillBackground(false);
}

AlertViewController *AlertViewController::alertWithTitle(const QString &title, const QString &message,
                                                         const QList<AlertAction *> &actionList)
{
    auto *alert = BaseView::xibView<AlertViewController>();
    for (AlertAction *action : actionList)
        alert->addAction(action);
    alert->messageLabel()->setText(message);
    alert->titleLabel()->setText(title);
    return alert;
}

AlertViewController *AlertViewController::alertWithTitle(const QString &title, const QString &message)
{
    return alertWithTitle(title, message, {AlertAction::actionWithTitle(QStringLiteral("确定"), 0, {})});
}

AlertViewController *AlertViewController::alertWithTitle(const QString &title, const QString &message,
                                                         const QString &buttonTitle, AlertAction::Handler block)
{
    return alertWithTitle(title, message, {AlertAction::actionWithTitle(buttonTitle, 0, std::move(block))});
}

AlertViewController *AlertViewController::alertWithTitle(const QString &title, const QString &message,
                                                         const QString &cancelButtonTitle,
                                                         AlertAction::Handler cancelButtonBlock,
                                                         const QString &okButtonTitle, AlertAction::Handler okButtonBlock)
{
    return alertWithTitle(title, message,
                          {AlertAction::actionWithTitle(cancelButtonTitle, 0, std::move(cancelButtonBlock)),
                           AlertAction::actionWithTitle(okButtonTitle, 0, std::move(okButtonBlock))});
}

AlertViewController *AlertViewController::alertWithTitle(const QString &title, const QString &message,
                                                         const QString &cancelButtonTitle, const QString &okButtonTitle,
                                                         AlertAction::Handler okButtonBlock)
{
    return alertWithTitle(title, message, cancelButtonTitle, {}, okButtonTitle, std::move(okButtonBlock));
}

void AlertViewController::addAction(AlertAction *action)
{
    if (!action)
        return;
    action->setParent(this);
    m_alertActionList.append(action);
}

void AlertViewController::show()
{
    showInView(nullptr);
}

void AlertViewController::showInView(QWidget *view)
{
    if (m_shown)
        return;
    m_shown = true;
    layoutAllSubViews();
    auto *container = new RQAlertView();
    container->setContainerView(this);
    m_alertView = container;
    container->showInView(view);
}

void AlertViewController::dismiss()
{
    pressCancelButton(nullptr);
}

void AlertViewController::pressCancelButton(QObject *)
{
    if (m_alertView)
        m_alertView->close();
}

void AlertViewController::pressButton(QAbstractButton *button)
{
    // A tap that arrives after the alert closed reports nothing.
    if (!button || (m_alertView && m_alertView->isClosed()))
        return;
    const qsizetype index = button->property("tag").toLongLong();
    if (index < 0 || index >= m_alertActionList.size())
        return;
    AlertAction *action = m_alertActionList.at(index);
    if (action->handler())
        action->handler()(action);
    if (action->dimiss())
        pressCancelButton(button);
}

void AlertViewController::layoutAllSubViews()
{
    updateFrameHeight();
    updateButtonBackgroundView();
}

void AlertViewController::updateFrameHeight()
{
    double y = 5;
    if (!m_titleLabel->text().isEmpty()) {
        const double h = RQLabelExtension::textHeight(m_titleLabel) + 15;
        m_titleLabel->setGeometry(m_titleLabel->x(), 5, m_titleLabel->width(), qRound(h));
        y = 5 + h;
    }
    if (!m_messageLabel->text().isEmpty()) {
        y += 3;
        double h = RQLabelExtension::textHeight(m_messageLabel) + 10;
        if (m_titleLabel->text().isEmpty())
            h += 10;
        m_messageLabel->setGeometry(m_messageLabel->x(), qRound(y), m_messageLabel->width(), qRound(h));
        y += h;
    }
    if (!m_alertActionList.isEmpty())
        y += m_buttonBgView->height();
    resize(width(), qRound(y + 10));
    placeButtonRow();
}

void AlertViewController::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    placeButtonRow();
}

void AlertViewController::placeButtonRow()
{
    // The row sits on the alert's bottom edge whatever its height.
    if (m_buttonBgView)
        m_buttonBgView->move(0, height() - m_buttonBgView->height());
}

void AlertViewController::updateButtonBackgroundView()
{
    const auto old = m_buttonBgView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : old) {
        child->hide();
        child->deleteLater();
        child->setParent(nullptr);
    }
    if (m_alertActionList.isEmpty()) {
        m_buttonBgView->hide();
        return;
    }
    m_buttonBgView->show();
    const double w = double(m_buttonBgView->width()) / m_alertActionList.size();
    const int rowHeight = m_buttonBgView->height();
    for (qsizetype i = 0; i < m_alertActionList.size(); ++i) {
        AlertAction *action = m_alertActionList.at(i);
        auto *button = new QPushButton(action->title(), m_buttonBgView);
        button->setObjectName(QStringLiteral("alertButton%1").arg(i));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        const int left = qRound(i * w);
        button->setGeometry(left, 0, qRound((i + 1) * w) - left, rowHeight);
        button->setFont(RQFont::systemFontOfSize(RQFont::kBig1));
        button->setEnabled(action->isEnabled());
        button->setProperty("tag", qint64(i));
        QPalette palette = button->palette();
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, RQColor::lightGrayColor());
        QColor normal = RQColor::navigationBarDarkColor(); // the button's tint
        if (action->style() == AlertAction::StyleGray)
            normal = RQColor::lightGrayColor();
        else if (action->style() == AlertAction::StyleRed)
            normal = RQColor::redTextColor();
        palette.setColor(QPalette::Active, QPalette::ButtonText, normal);
        palette.setColor(QPalette::Inactive, QPalette::ButtonText, normal);
        button->setPalette(palette);
        connect(button, &QPushButton::clicked, this, [this, button]() { pressButton(button); });
        button->show();
    }
    updatesSeparatorLine();
}

void AlertViewController::updatesSeparatorLine()
{
    const qsizetype count = m_alertActionList.size();
    if (count == 0)
        return;
    const double w = double(m_buttonBgView->width()) / count;
    for (qsizetype i = 0; i < count; ++i) {
        SeparatorLineView *line = nullptr;
        if (i == 0) {
            line = new SeparatorLineView(QRect(0, 1, m_buttonBgView->width(), 1), m_buttonBgView);
            line->setLineDirection(0);
        } else {
            line = new SeparatorLineView(QRect(qRound(i * w), 1, 1, m_buttonBgView->height()), m_buttonBgView);
            line->setLineDirection(1);
        }
        line->setObjectName(QStringLiteral("separatorLine%1").arg(i));
        if (m_separatorColor.isValid())
            line->setLineColor(m_separatorColor);
        line->show();
        line->raise();
    }
}

QList<QAbstractButton *> AlertViewController::buttons() const
{
    QList<QAbstractButton *> list;
    for (QAbstractButton *b : m_buttonBgView->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        list.append(b);
    return list;
}

RQAlertView *AlertViewController::alertView() const
{
    return m_alertView;
}

void AlertViewController::setAlertView(RQAlertView *view)
{
    m_alertView = view;
}

#include "moc_AlertViewController.cpp"
