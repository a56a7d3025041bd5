#pragma once

#include <QString>
#include <QUrl>

// What a page view of the web engine module (RQWebContent) tells its owner and asks it.
class RQWebContentClient
{
public:
    // How a main-frame load ended.
    enum class LoadEnd { Succeeded, Stopped, HttpStatusFailed, Failed };
    // What started a navigation.
    enum class Navigation { LinkClicked, Typed, FormSubmitted, BackForward, Reload, Redirect, Other };

    virtual ~RQWebContentClient() = default;

    virtual void pageLoadStarted() = 0;
    virtual void pageLoadProgress(int percent) = 0;
    virtual void pageLoadEnded(LoadEnd end) = 0;
    virtual void pageTitleChanged(const QString &title) = 0;
    virtual void pageUrlChanged(const QUrl &url) = 0;
    virtual void pageProcessGone() = 0;
    // false refuses the navigation. Addresses of schemes the engine does not know never reach
    // here: they are refused as well, never handed to the desktop.
    virtual bool acceptNavigation(const QUrl &url, Navigation navigation, bool mainFrame) = 0;

    // The page's dialogs; the page waits for the answer.
    virtual void pageAlert(const QString &message) = 0;
    virtual bool pageConfirm(const QString &message) = 0;
    virtual bool pagePrompt(const QString &message, const QString &defaultText, QString *result) = 0;
};
