#pragma once

#include "BaseView.h"

class QLineEdit;

// The search header above a chooser's list: one search field on a grey bar. The screen that
// shows it listens to the field (text changes, return) and may name its placeholder ("搜索"
// until it does).
class RQSearchHeadView : public BaseView
{
    Q_OBJECT
public:
    explicit RQSearchHeadView(QWidget *parent = nullptr);

    QLineEdit *searchBar() const { return m_searchBar; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineEdit *m_searchBar = nullptr;
};
