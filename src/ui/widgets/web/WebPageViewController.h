#pragma once

#include "BaseViewController.h"

#include <QPointer>
#include <QVariantMap>

class QLabel;
class RQWebProgressView;
class RQWebView;

// The page of an advertisement or notice: its load progress along the bottom of the navigation
// bar, the page's title as the screen's, swipes for back and forward, and a dark backdrop
// naming the page's provider where the page is pulled away from its top.
class WebPageViewController : public BaseViewController
{
    Q_OBJECT
public:
    // "title": the title until the page gives its own; "adurl": the page's address.
    explicit WebPageViewController(const QVariantMap &urlDic, QWidget *parent = nullptr);
    ~WebPageViewController() override;

    QVariantMap dataDic() const { return m_dataDic; }
    RQWebView *webView() const { return m_webView; }
    RQWebProgressView *progressView() const;
    QLabel *footerLabel() const { return m_footerLabel; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    void viewDidLoad() override;
    void updateSubviews() override;

private:
    void initControl();
    void progressChanged(double progress);
    void swiped(bool right);

    QVariantMap m_dataDic;
    QWidget *m_backdrop = nullptr;
    QLabel *m_footerLabel = nullptr;
    RQWebView *m_webView = nullptr;
    QPointer<RQWebProgressView> m_progressView;
    QPointF m_pressPosition;
};
