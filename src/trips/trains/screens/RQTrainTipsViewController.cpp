/*
 * Shows the ticket rules in a web view and decides which addresses may be loaded there. The link
 * can be set before or after the view is loaded: setUrlString stores it and loads at once if the
 * web view exists, otherwise viewDidLoad does so later. Both ways go through loadRules.
 */
#include "RQTrainTipsViewController.h"

#include "RQScreen.h"
#include "RQWebView.h"

#include <QRegularExpression>

RQTrainTipsViewController::RQTrainTipsViewController(QWidget *parent)
    : BaseViewController(parent)
{
    setObjectName(ScreenName);
    setTitle(Title);
}

void RQTrainTipsViewController::setUrlString(const QString &urlString)
{
    m_urlString = urlString;
    if (m_webView)
        loadRules();
}

std::optional<QUrl> RQTrainTipsViewController::ruleUrlWithString(const QString &urlString)
{
    const QString text = urlString.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A scheme is letters, digits, "+", "-" and "." before the first ":" and ahead of any "/", "?" or "#".
    static const QRegularExpression schemePattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch scheme = schemePattern.match(text);
    QString address = text;
    if (scheme.hasMatch()) {
        const QString name = scheme.captured(1).toLower();
        // "a.b:8080/c" is a host and a port, not a scheme.
        const QString rest = text.mid(scheme.capturedLength());
        const bool hostAndPort = !name.contains(QLatin1Char('+')) && !rest.startsWith(QLatin1Char('/'))
                                 && QRegularExpression(QStringLiteral("^[0-9]+(/|$)")).match(rest).hasMatch();
        if (!hostAndPort) {
            if (name != QLatin1String("http") && name != QLatin1String("https"))
                return std::nullopt;
        } else {
            address = QStringLiteral("http://%1").arg(text);
        }
    } else {
        address = QStringLiteral("http://%1").arg(text);
    }
    // Strict mode makes a malformed address invalid instead of correcting it. The host is checked
    // as well, since "http:abc" parses but has none.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString finalScheme = url.scheme().toLower();
    if (finalScheme != QLatin1String("http") && finalScheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

void RQTrainTipsViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_webView = new RQWebView(this);
    m_webView->setObjectName(QStringLiteral("TrainTipsWebView"));
    loadRules();
}

void RQTrainTipsViewController::loadRules()
{
    // A refused address leaves the page blank rather than handing it to the engine.
    if (const auto url = ruleUrlWithString(m_urlString))
        m_webView->load(*url);
}

void RQTrainTipsViewController::updateSubviews()
{
    BaseViewController::updateSubviews();
    // A layout can come before viewDidLoad has made the web view.
    if (!m_webView)
        return;
    const QSizeF screen = RQScreen::mainScreenBounds().size();
    // The size follows the main screen, not this view: a screen 667 high gives a page of 603.
    m_webView->setGeometry(0, 0, int(screen.width()), int(screen.height()) - 64);
}

#include "moc_RQTrainTipsViewController.cpp"
