#pragma once

#include "RQRefreshComponent.h"

#include <QPointer>

class GdEffectHeaderView;

// Takes the list's pull-to-refresh slot for a stretchy header: the list then lets its content
// be pulled down past the top (the content moves with the finger), and each step of the pull
// is handed to the header. It never holds the list down: the header runs its own refresh.
class GdEffectHeaderPullControl : public RQRefreshComponent
{
    Q_OBJECT
public:
    explicit GdEffectHeaderPullControl(GdEffectHeaderView *header);

    void setState(int state) override;
    void setPullingPercent(double percent) override;

private:
    QPointer<GdEffectHeaderView> m_header;
};
