#include "MyInvoiceVerifiyViewController.h"

#include "RQWebView.h"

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
    // A page of our own: no site outside the application is opened from here.
    m_webview->setHtml(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body></body></html>"));
}

void MyInvoiceVerifiyViewController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    if (m_webview)
        m_webview->setGeometry(rect());
}

#include "moc_MyInvoiceVerifiyViewController.cpp"
