#pragma once

#include "BaseView.h"

#include <QPointer>

class QLabel;

// The tips strip under the day bar of an international flight search.
class RQTopTipsView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kHeight = 30;

    explicit RQTopTipsView(const QString &text, QWidget *parent = nullptr);

    QLabel *tipsLabel() const { return m_tipsLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void awakeFromNib();

    QPointer<QLabel> m_tipsLabel;
};
