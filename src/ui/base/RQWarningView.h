#pragma once

#include "RQWarningViewDelegate.h"

#include <QPointer>
#include <QWidget>

#include "BaseImageView.h"
#include "IndicatorView.h"
#include <QLabel>
#include "RQButton.h"

// Covers an empty list with what the list is doing: a spinner while it loads, or a picture with
// a one-line text when the network or the server failed, when the list is empty, or when the
// feature is not ready. Failures offer a retry. The view is transparent.
class RQWarningView : public QWidget
{
    Q_OBJECT
public:
    enum LoadingState {
        Loading = 1,
        NetworkFailure = 2,
        ServerFailure = 3,
        RequestFailure = 4,
        NoApproval = 5,
        NoRole = 6,
        NoDataPicture = 7,
        UnderConstruction = 8,
        NoData = 9,
        Hidden = 10,
    };

    explicit RQWarningView(const QRect &frame, QWidget *parent = nullptr);
    ~RQWarningView() override;

    void setWarningViewWithLoadingState(qint64 state);
    void updateErrorViewWithImageName(const QString &name);

    QWidget *errorView() const { return m_errorView; }
    IndicatorView *activityIndicatorView() const { return m_activityIndicatorView; }
    BaseImageView *errorImageView() const { return m_errorImageView; }
    QLabel *errorLabel() const { return m_errorLabel; }
    RQButton *button() const { return m_button; }
    qint64 currentLoadingState() const { return m_currentLoadingState; }
    RQWarningViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(RQWarningViewDelegate *delegate) { m_delegate = delegate; }
    bool superViewIsTableViewCanScrolled() const { return m_superViewIsTableViewCanScrolled; }
    void setSuperViewIsTableViewCanScrolled(bool can) { m_superViewIsTableViewCanScrolled = can; }

public slots:
    // The retry button's action.
    void reload(QObject *sender = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();

    QPointer<QWidget> m_errorView;
    QPointer<IndicatorView> m_activityIndicatorView;
    QPointer<BaseImageView> m_errorImageView;
    QPointer<QLabel> m_errorLabel;
    QPointer<RQButton> m_button;
    qint64 m_currentLoadingState = 0;
    RQWarningViewDelegate *m_delegate = nullptr;
    bool m_superViewIsTableViewCanScrolled = false;
};
