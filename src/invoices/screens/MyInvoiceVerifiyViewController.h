#pragma once

#include "BaseViewController.h"

class RQWebView;

// "发票验真" as a page of its own, a placeholder for the tax authority's check: its web view
// loads a general public site.
class MyInvoiceVerifiyViewController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString kPageAddress = QStringLiteral("https://www.baidu.com/");

    explicit MyInvoiceVerifiyViewController(QWidget *parent = nullptr);

    RQWebView *webview() const { return m_webview; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    RQWebView *m_webview = nullptr;
};
