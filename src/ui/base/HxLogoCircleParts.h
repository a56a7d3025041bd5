#pragma once

#include "IndicatorView.h"

#include <QLabel>
#include <QPointer>
#include <QString>

class QWidget;

// The turning logo and the state text that the pull-to-refresh header and the load-more footer
// both show; each keeps its own base class and texts, and holds its parts through this.
class HxLogoCircleParts
{
public:
    QLabel *label() const { return m_label; }
    void setLabel(QLabel *label) { m_label = label; }
    IndicatorView *logoImageView() const { return m_logoImageView; }
    void setLogoImageView(IndicatorView *view) { m_logoImageView = view; }

protected:
    HxLogoCircleParts(QString idleText, QString pullingText);
    ~HxLogoCircleParts() = default;

    // Makes the logo (sized to the control's height less 5) and the state label inside `host`.
    void makeParts(QWidget *host, int controlHeight);
    // The label fills the host; the logo sits left of the centre, two logo widths away.
    void placeParts(QWidget *host) const;
    // Shows the text of the new state and turns the logo while refreshing.
    void applyState(int state) const;
    void applyPullingPercent(double percent) const;

private:
    QString m_idleText;
    QString m_pullingText;
    QPointer<QLabel> m_label;
    QPointer<IndicatorView> m_logoImageView;
};
