#include "RQProgressHUB.h"

#include "RQHUDView.h"
#include "RQColor.h"
#include "RQError.h"
#include "RQScreen.h"
#include "RQStatusBar.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
double g_hudDelayScale = 1.0;
const char kServerExceptionMarker[] = "java.lang";
}

// Every HUD has the gray-text look from the start, also one shown before the launch sets it.
RQProgressHUB::RQProgressHUB(QObject *parent)
    : QObject(parent), m_background(RQHUDView::defaultBackgroundColor()), m_foreground(RQHUDView::defaultForegroundColor())
{
}

RQProgressHUB *RQProgressHUB::share()
{
    // Kept for the life of the process, like the HUD itself.
    static RQProgressHUB *instance = new RQProgressHUB(qApp);
    return instance;
}

QWidget *RQProgressHUB::backgroundView()
{
    if (!m_backgroundView) {
        auto *view = new QWidget;
        view->setObjectName(QStringLiteral("RQProgressHUBBackgroundView"));
        const int top = RQStatusBar::height() + RQStatusBar::kNavigationBarHeight;
        const QSize screen = RQScreen::mainScreenBounds().size().toSize();
        view->setGeometry(0, top, screen.width(), screen.height() - top);
        m_backgroundView = view;
    }
    return m_backgroundView;
}

void RQProgressHUB::setBackgroundView(QWidget *view)
{
    m_backgroundView = view;
}

void RQProgressHUB::initTorvexEffect()
{
    setGrayTextStyle();
}

QString RQProgressHUB::userText(const QString &text)
{
    if (text.contains(QLatin1String(kServerExceptionMarker)))
        return QStringLiteral("服务器异常, 请稍后重试");
    return text;
}

void RQProgressHUB::setMainWindow(QWidget *window)
{
    share()->m_mainWindow = window;
}

QWidget *RQProgressHUB::mainWindow()
{
    return share()->m_mainWindow;
}

QWidget *RQProgressHUB::keyWindow()
{
    // The HUD standing alone is a window too, and may be the active one: never its own host.
    if (QWidget *active = QApplication::activeWindow(); active && active != share()->m_hud)
        return active;
    if (QWidget *main = share()->m_mainWindow; main && main->isVisible())
        return main;
    // Offscreen no window is ever activated: take the first shown application window.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->isVisible() && w->isWindow() && w != share()->m_hud && w->windowType() != Qt::ToolTip
            && w->windowType() != Qt::Popup)
            return w;
    }
    return share()->m_mainWindow;
}

RQHUDView *RQProgressHUB::hudView()
{
    return share()->m_hud;
}

int RQProgressHUB::defaultMaskType()
{
    return share()->m_defaultMaskType;
}

void RQProgressHUB::setDelayScale(double scale)
{
    g_hudDelayScale = scale;
    RQHUDView::setDurationScale(scale);
}

int RQProgressHUB::successDismissDelayMs()
{
    return static_cast<int>(1236 * g_hudDelayScale);
}

void RQProgressHUB::show(int mode, const QString &text, int maskType)
{
    QWidget *window = keyWindow();
    // A HUD that stood alone as a window of its own cannot become a child of a window, nor the
    // other way round: moving a native window under another one sends Qt's window teardown
    // into an endless loop. Such a move makes a new HUD instead.
    if (m_hud && m_hud->parentWidget() != window && (m_hud->isWindow() || !window))
        delete m_hud.data();
    ensureHud();
    ++m_generation;
    m_defaultMaskType = maskType;
    m_hud->showInWindow(window, static_cast<RQHUDView::Mode>(mode), text, maskType);
}

void RQProgressHUB::showWithText(const QVariant &object)
{
    if (object.typeId() != QMetaType::QString || object.toString().isEmpty()) {
        dismiss();
        return;
    }
    const QString text = userText(object.toString());
    removeBackgroundView();
    showInfoWithText(text, MaskTypeNone);
}

void RQProgressHUB::showInfoWithText(const QString &text, int maskType)
{
    removeBackgroundView();
    share()->show(RQHUDView::Info, text, maskType);
}

void RQProgressHUB::showLoadingWithText(const QString &text)
{
    removeBackgroundView();
    showLoadingWithText(text.isEmpty() ? QString() : text, MaskTypeNone);
}

void RQProgressHUB::showNoInteractionsLoadingWithText(const QString &text)
{
    removeBackgroundView();
    showLoadingWithText(text.isEmpty() ? QString() : text, MaskTypeClear);
}

void RQProgressHUB::showLoadingWithText(const QString &text, int maskType)
{
    removeBackgroundView();
    share()->show(RQHUDView::Spinner, text, maskType);
}

void RQProgressHUB::showLoadingCannotGoBackWithText(const QString &text)
{
    showLoadingWithText(text, MaskTypeClear);
}

void RQProgressHUB::showLoadingCanGoBackWithText(const QString &text)
{
    RQProgressHUB *hub = share();
    hub->show(RQHUDView::Spinner, text, MaskTypeNone);
    QWidget *window = keyWindow();
    QWidget *catcher = hub->backgroundView();
    if (!window)
        return;
    if (catcher->parentWidget() != window)
        catcher->setParent(window);
    catcher->show();
    catcher->raise();
}

void RQProgressHUB::showInfoWithText(const QString &text)
{
    removeBackgroundView();
    share()->show(RQHUDView::Info, text, share()->m_defaultMaskType);
}

void RQProgressHUB::showSuccessWithText(const QString &text)
{
    removeBackgroundView();
    share()->show(RQHUDView::Success, text, share()->m_defaultMaskType);
}

void RQProgressHUB::showErrorWithText(const QString &text)
{
    removeBackgroundView();
    share()->show(RQHUDView::Error, text, share()->m_defaultMaskType);
}

void RQProgressHUB::showSuccessWithText(const QString &text, int maskType)
{
    removeBackgroundView();
    share()->show(RQHUDView::Success, text, maskType);
}

void RQProgressHUB::showErrorWithText(const QString &text, int maskType)
{
    removeBackgroundView();
    share()->show(RQHUDView::Error, text, maskType);
}

void RQProgressHUB::showSuccessText(const QString &text, const std::function<void()> &block)
{
    showSuccessWithText(text);
    RQProgressHUB *hub = share();
    const quint64 shown = hub->m_generation;
    QTimer::singleShot(successDismissDelayMs(), Qt::PreciseTimer, hub, [hub, shown, block] {
        if (block)
            block();
        // Only the notice this call showed is closed; a HUD shown since then stays.
        if (hub->m_generation == shown) {
            removeBackgroundView();
            if (hub->m_hud)
                hub->m_hud->dismiss();
        }
    });
}

bool RQProgressHUB::endRequest(bool success, const RQError &error)
{
    if (!success) {
        showWithText(error.domain());
        return false;
    }
    dismiss();
    return true;
}

void RQProgressHUB::dismiss()
{
    removeBackgroundView();
    RQProgressHUB *hub = share();
    ++hub->m_generation;
    if (hub->m_hud)
        hub->m_hud->dismiss();
}

void RQProgressHUB::removeBackgroundView()
{
    QWidget *view = share()->m_backgroundView;
    if (view && view->parentWidget()) {
        view->hide();
        view->setParent(nullptr);
    }
}

bool RQProgressHUB::isVisible()
{
    RQHUDView *hud = share()->m_hud;
    return hud && hud->isShowing();
}

RQHUDView *RQProgressHUB::ensureHud()
{
    // The HUD goes down with the window it was shown in; a new one keeps the style.
    if (!m_hud) {
        m_hud = new RQHUDView;
        m_hud->setBackgroundColor(m_background);
        m_hud->setForegroundColor(m_foreground);
    }
    return m_hud;
}

void RQProgressHUB::setColors(const QColor &background, const QColor &foreground)
{
    m_background = background;
    m_foreground = foreground;
    ensureHud()->setBackgroundColor(background);
    m_hud->setForegroundColor(foreground);
}

void RQProgressHUB::setGrayTextStyle()
{
    share()->setColors(RQHUDView::defaultBackgroundColor(), RQHUDView::defaultForegroundColor());
}

void RQProgressHUB::setLoadingStyle()
{
    share()->setColors(RQColor::clearColor(), RQColor::navigationBarColor());
}

#include "moc_RQProgressHUB.cpp"
