#include "RQWarningView.h"

#include "BaseImageView.h"
#include "IndicatorView.h"
#include "RQButton.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

RQWarningView::RQWarningView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RQWarningView"));
    setGeometry(frame);
    const int W = frame.width();
    const int H = frame.height();

    m_errorView = new QWidget(this);
    m_errorView->setObjectName(QStringLiteral("errorView"));
    m_errorView->setGeometry(0, 0, W, H);

    m_errorImageView = new BaseImageView(m_errorView);
    m_errorImageView->setObjectName(QStringLiteral("errorImageView"));
    m_errorImageView->setGeometry((W - 120) / 2, (H - 120) / 2 - 50, 120, 120);
    m_errorImageView->setContentMode(BaseImageView::AspectFit);

    m_errorLabel = new QLabel(m_errorView);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setGeometry(0, m_errorImageView->geometry().bottom() + 1 + 15, W, 20);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setFont(RQFont::systemFontOfSize(13));
    QPalette palette = m_errorLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::grayTextColor());
    m_errorLabel->setPalette(palette);

    m_button = RQButton::buttonWithStyle(2, m_errorView);
    m_button->setObjectName(QStringLiteral("reloadButton"));
    m_button->setGeometry(m_errorImageView->x() + 9, m_errorImageView->geometry().bottom() + 1 + 50, 102, 30);
    m_button->setTitleFont(RQFont::systemFontOfSize(12));
    m_button->setTitle(QStringLiteral("再刷新试试"));
    m_button->addTarget(this, [this] { reload(m_button); });
    m_button->hide();

    m_activityIndicatorView = IndicatorView::defaultIndicatorView(this);
    m_activityIndicatorView->setObjectName(QStringLiteral("activityIndicatorView"));
    m_activityIndicatorView->setHidesWhenStop(true);
    m_activityIndicatorView->hide();
    layoutSubviews();
}

RQWarningView::~RQWarningView()
{
    m_delegate = nullptr;
}

void RQWarningView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void RQWarningView::layoutSubviews()
{
    const double W = width();
    const double H = height();
    m_errorView->setGeometry(rect());
    const bool buttonShown = !m_button->isHidden();
    const double S = buttonShown ? W - 130 : W - 100;
    const double pictureY = (H - W) / 2 - 20;
    m_errorImageView->setGeometry(QRectF((W - S) / 2, pictureY, S, S).toRect());
    const double textY = pictureY + S + 40;
    m_errorLabel->setGeometry(QRectF(0, textY, W, 20).toRect());
    m_button->setGeometry(QRectF((W - 102) / 2, textY + 20 + 40, 102, 30).toRect());
    const QSize spinner = m_activityIndicatorView->size();
    m_activityIndicatorView->move(static_cast<int>(W / 2 - spinner.width() / 2.0), static_cast<int>(H / 2 - spinner.height() / 2.0));
}

void RQWarningView::updateErrorViewWithImageName(const QString &name)
{
    m_errorImageView->setImageName(name);
}

void RQWarningView::setWarningViewWithLoadingState(qint64 state)
{
    raise();
    show();
    m_currentLoadingState = state;
    m_button->hide();
    if (state < Loading || state > Hidden) {
        layoutSubviews();
        return;
    }
    struct Look {
        const char *picture;
        const char *text; // null: the text of an earlier state stays
    };
    static const Look looks[] = {
        {nullptr, nullptr},
        {"NoData", "我们已经很努力了~~~但是网络穿越啦"},
        {"NoData", "我们已经很努力了~~~服务器穿越啦"},
        {"NoData", "我们已经很努力了~~~请求服务器失败"},
        {"NoData_shenpi", nullptr},
        {"NoData_role", nullptr},
        {"nodata_1", nullptr},
        {"NoData", "正在建设中~~~敬请期待~~~"},
        {"nodata_1", nullptr},
    };
    if (state == Loading) {
        m_errorView->hide();
        m_activityIndicatorView->startAnimating();
    } else if (state == Hidden) {
        m_errorLabel->clear();
        m_activityIndicatorView->stopAnimating();
        hide();
    } else {
        const Look &look = looks[state - 1];
        updateErrorViewWithImageName(QString::fromLatin1(look.picture));
        if (look.text)
            m_errorLabel->setText(QString::fromUtf8(look.text));
        m_errorView->show();
        m_activityIndicatorView->stopAnimating();
        // A failure can be tried again.
        if (state == NetworkFailure || state == ServerFailure || state == RequestFailure)
            m_button->show();
    }
    layoutSubviews();
}

void RQWarningView::reload(QObject *)
{
    if (m_delegate)
        m_delegate->reloadDataWithWaringView(this);
}

#include "moc_RQWarningView.cpp"
