#include "MyInvoiceVerifiyViewController.h"

#include "RQWebView.h"

#include <QUrl>

MyInvoiceVerifiyViewController::MyInvoiceVerifiyViewController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("MyInvoiceVerifiyViewController"));
}

void MyInvoiceVerifiyViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("发票验真"));
    m_webview = new RQWebView(this);
    m_webview->setGeometry(rect());
    m_webview->show();
    m_webview->load(QUrl(kPageAddress));
}

void MyInvoiceVerifiyViewController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    if (m_webview)
        m_webview->setGeometry(rect());
}

#include "moc_MyInvoiceVerifiyViewController.cpp"
