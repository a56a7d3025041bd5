#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class RQError;

class RQHUDView;
class QWidget;

// The one way the application shows progress, short notices, successes and server errors.
// Main thread only. The HUD lives in the application's active window (else the main window).
class RQProgressHUB : public QObject
{
    Q_OBJECT
public:
    // HUD mask types: 1 touches pass through, 2 touches are blocked.
    enum MaskType { MaskTypeNone = 1, MaskTypeClear = 2 };

    static RQProgressHUB *share();

    // Touch catcher of the loading mode that still lets the user go back: it covers everything
    // below the navigation bar. Its frame is fixed when it is made.
    QWidget *backgroundView();
    void setBackgroundView(QWidget *view);
    void initTorvexEffect();

    // The general notice for messages and server errors: a server exception text is never
    // shown; nothing (or an empty text, or no string) dismisses the HUD.
    static void showWithText(const QVariant &object);
    static void showInfoWithText(const QString &text, int maskType);
    static void showLoadingWithText(const QString &text);
    static void showNoInteractionsLoadingWithText(const QString &text);
    static void showLoadingWithText(const QString &text, int maskType);
    static void showLoadingCannotGoBackWithText(const QString &text);
    static void showLoadingCanGoBackWithText(const QString &text);
    static void showInfoWithText(const QString &text);
    static void showSuccessWithText(const QString &text);
    static void showErrorWithText(const QString &text);
    static void showSuccessWithText(const QString &text, int maskType);
    static void showErrorWithText(const QString &text, int maskType);
    // Success notice; 1.236 s later runs the block and closes that notice (a HUD shown in
    // between stays).
    static void showSuccessText(const QString &text, const std::function<void()> &block = {});
    static void dismiss();
    // The loading HUD at a request's end: closed after a success, else showing the error's
    // text. Answers whether the request succeeded.
    static bool endRequest(bool success, const RQError &error);
    static void removeBackgroundView();
    static bool isVisible();
    static void setGrayTextStyle();
    static void setLoadingStyle();

    // Replaces a text carrying a server-side exception with the message users see.
    static QString userText(const QString &text);

    // The window the HUD shows in when no window is active (the application's main window).
    static void setMainWindow(QWidget *window);
    static QWidget *mainWindow();
    // The window overlays go into: the active one, else the main window, else the first shown
    // application window (offscreen no window is ever activated).
    static QWidget *keyWindow();
    // The HUD as shown now (objectName "RQProgressHUB"); for tests and screenshots.
    static RQHUDView *hudView();
    static int defaultMaskType();
    // Scales the HUD's delays (1 = real time); tests shorten them.
    static void setDelayScale(double scale);
    static int successDismissDelayMs();

private:
    explicit RQProgressHUB(QObject *parent = nullptr);
    void show(int mode, const QString &text, int maskType);
    RQHUDView *ensureHud();
    void setColors(const QColor &background, const QColor &foreground);

    QPointer<QWidget> m_backgroundView;
    QPointer<QWidget> m_mainWindow;
    QPointer<RQHUDView> m_hud;
    int m_defaultMaskType = MaskTypeNone;
    QColor m_background;
    QColor m_foreground;
    quint64 m_generation = 0;
};
