#pragma once

#include "RQRefreshBackFooter.h"

#include <QPointer>

#include "IndicatorView.h"
#include <QLabel>

// The application's look of the list's load-more footer: the turning circle alone beside
// a bold state text.
class HxLogoCircleFooterView : public RQRefreshBackFooter
{
    Q_OBJECT
public:
    explicit HxLogoCircleFooterView(std::function<void()> refreshingBlock, QWidget *parent = nullptr);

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
