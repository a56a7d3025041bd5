#include "RQLoginAlertView.h"

#include <QPointer>

#include "RQAlertAnimation.h"
#include "RQAlertTableView.h"
#include "RQKeyWindow.h"

#include "RQTableView.h"
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int kRowHeight = 40;
constexpr int kFixedHeight = 160;
constexpr double kFadeSeconds = 0.25;
constexpr double kDimAlpha = 0.35;
} // namespace

RQLoginAlertView::RQLoginAlertView(const QStringList &itemTitles, QWidget *parent)
    : QWidget(parent ? parent : RQKeyWindow::keyWindow()), m_itemTitles(itemTitles)
{
    setObjectName(QStringLiteral("corporationChooser"));
    setProperty("tag", kTag);
    if (parentWidget())
        setGeometry(parentWidget()->rect());

    m_bgButton = new QPushButton(this);
    m_bgButton->setObjectName(QStringLiteral("bgButton"));
    m_bgButton->setFlat(true);
    m_bgButton->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_bgButton->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));

    m_alertTableView = new RQAlertTableView(this);
    m_alertTableView->setTitle(QStringLiteral("请选择登录企业"));
    m_alertTableView->setDataSource(m_itemTitles);
    connect(m_alertTableView->cancleBtn(), &QPushButton::clicked, this, &RQLoginAlertView::dismiss);
    connect(m_alertTableView->confirmBtn(), &QPushButton::clicked, this, &RQLoginAlertView::confirmBtnClick);
    RQAlertAnimation::fade(this, 0, 0, 0);
    QWidget::show();
    raise();
}

int RQLoginAlertView::maximumVisibleRowsForScreenHeight(int screenHeight)
{
    switch (screenHeight) {
    case 568:
        return 8;
    case 667:
        return 10;
    case 736:
        return 12;
    default:
        return 6;
    }
}

void RQLoginAlertView::setupFrame()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    m_bgButton->setGeometry(rect());
    const int limit = maximumVisibleRowsForScreenHeight(height());
    const bool scrolls = m_itemTitles.size() > limit;
    const int rows = scrolls ? limit : int(m_itemTitles.size());
    const int listHeight = rows * kRowHeight + kFixedHeight;
    m_alertTableView->tableView()->setScrollEnabled(scrolls);
    const int w = qMax(0, width() - 40);
    m_alertTableView->setGeometry((width() - w) / 2, (height() - listHeight) / 2, w, listHeight);
}

void RQLoginAlertView::show()
{
    setupFrame();
    raise();
    // The backdrop and the list fade in together.
    RQAlertAnimation::fade(this, 0, 1, kFadeSeconds);
}

void RQLoginAlertView::dismiss()
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    QPointer<RQLoginAlertView> guard(this);
    RQAlertAnimation::fade(this, 1, 0, kFadeSeconds, [guard] {
        if (!guard)
            return;
        guard->hide();
        guard->deleteLater();
    });
}

void RQLoginAlertView::confirmBtnClick()
{
    const int index = int(m_alertTableView->selectIndex());
    // The choice first (it starts the new request), then the chooser goes.
    QPointer<RQLoginAlertView> self(this);
    const std::function<void(int)> block = m_selectBlock;
    if (block && index >= 0)
        block(index);
    if (self)
        dismiss();
}

void RQLoginAlertView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(kDimAlpha);
    painter.fillRect(rect(), Qt::black);
}

#include "moc_RQLoginAlertView.cpp"
