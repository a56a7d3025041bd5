#pragma once

#include "BaseView.h"
#include "IndicatorView.h"

#include <QLabel>

#include <QPointer>

// A small loading panel: the turning indicator above a text.
class RQLoadView : public BaseView
{
    Q_OBJECT
public:
    explicit RQLoadView(QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    IndicatorView *activityView() const { return m_activityView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QLabel> m_label;
    QPointer<IndicatorView> m_activityView;
};
