#pragma once

#include "RQRefreshHeader.h"

#include <QPointer>

#include "IndicatorView.h"
#include <QLabel>

// The application's look of the list's pull-to-refresh header: the logo in its turning circle beside
// a bold state text.
class HxLogoCircleHeaderView : public RQRefreshHeader
{
    Q_OBJECT
public:
    explicit HxLogoCircleHeaderView(std::function<void()> refreshingBlock, QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    void setLabel(QLabel *label) { m_label = label; }
    IndicatorView *logoImageView() const { return m_logoImageView; }
    void setLogoImageView(IndicatorView *view) { m_logoImageView = view; }

    void setState(int state) override;
    void setPullingPercent(double percent) override;

protected:
    void prepare() override;
    void placeSubviews() override;

private:
    QPointer<QLabel> m_label;
    QPointer<IndicatorView> m_logoImageView;
};
