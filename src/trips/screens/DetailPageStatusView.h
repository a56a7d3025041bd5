#pragma once

#include "BaseView.h"

#include <QImage>

class QLabel;

// The status stamp over a node detail page: the node's status in a stamp, greyed for a node in
// a cancel status. The grey stamp is worked out once and kept.
class DetailPageStatusView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kHeight = 36;
    // How far the status text keeps from the stamp's edges.
    static constexpr int kTextInset = 6;

    explicit DetailPageStatusView(QWidget *parent = nullptr);

    QLabel *statusLabel() const { return m_statusLabel; }
    bool isGray() const { return m_gray; }
    // YES greys the stamp and the label; NO changes nothing.
    void setGray(bool gray);
    QImage stampImage() const { return m_image; }

    // The stamp picture, coloured or grey (flat grey: every coloured pixel 167).
    static QImage stamp(bool gray);
    // How often the grey stamp was worked out (once per process).
    static int grayStampComputations();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_statusLabel = nullptr;
    QImage m_image;
    bool m_gray = false;
};
