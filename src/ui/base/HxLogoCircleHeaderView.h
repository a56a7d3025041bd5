#pragma once

#include "HxLogoCircleParts.h"
#include "RQRefreshHeader.h"

#include <functional>

// The application's look of the list's pull-to-refresh header: the logo in its turning circle beside
// a bold state text.
class HxLogoCircleHeaderView : public RQRefreshHeader, public HxLogoCircleParts
{
    Q_OBJECT
public:
    explicit HxLogoCircleHeaderView(std::function<void()> refreshingBlock, QWidget *parent = nullptr);

    void setState(int state) override;
    void setPullingPercent(double percent) override;

protected:
    void prepare() override;
    void placeSubviews() override;
};
