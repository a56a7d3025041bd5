#pragma once

#include "HxLogoCircleParts.h"
#include "RQRefreshBackFooter.h"

#include <functional>

// The application's look of the list's load-more footer: the turning circle alone beside
// a bold state text.
class HxLogoCircleFooterView : public RQRefreshBackFooter, public HxLogoCircleParts
{
    Q_OBJECT
public:
    explicit HxLogoCircleFooterView(std::function<void()> refreshingBlock, QWidget *parent = nullptr);

    void setState(int state) override;
    void setPullingPercent(double percent) override;

protected:
    void prepare() override;
    void placeSubviews() override;
};
