#pragma once

#include "BaseViewController.h"

#include <QUrl>
#include <optional>

class RQWebView;

// The ticket rules page of a train ("取票、退改签说明"): the train's rules link in the one web view.
class RQTrainTipsViewController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("取票、退改签说明");
    static inline const QString ScreenName = QStringLiteral("RQTrainTipsViewController");

    explicit RQTrainTipsViewController(QWidget *parent = nullptr);

    QString urlString() const { return m_urlString; }
    void setUrlString(const QString &urlString);
    RQWebView *webView() const { return m_webView; }

    // The address a rules link is loaded from: the link's own scheme decides; without one
    // "http://" goes in front, http and https load as they are, anything else is refused.
    static std::optional<QUrl> ruleUrlWithString(const QString &urlString);

protected:
    void viewDidLoad() override;
    void updateSubviews() override;

private:
    void loadRules();

    QString m_urlString;
    RQWebView *m_webView = nullptr;
};
