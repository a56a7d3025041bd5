#pragma once

#include "RQNoteViewDelegate.h"
#include "YbCycleScrollDelegate.h"

#include <QPointer>
#include <QWidget>

class QLabel;
#include "RQNoteView.h"
class YbCycleScroll;

// The top block of the home grid: the self-running carousel of the four banners filling it, a
// title-bar shade across its top and, along its bottom edge, the notice panel with the first two
// notices of the home data, which the user folds and unfolds. It reads the notices again each
// time the home page has refreshed its data. What stands below its bottom edge is not drawn.
class HomePageHeaderView : public QWidget, public YbCycleScrollDelegate, public RQNoteViewDelegate
{
    Q_OBJECT
public:
    explicit HomePageHeaderView(const QRect &frame, QWidget *parent = nullptr);

    // The notice panel; made when first asked for or when there are notices to show, so a
    // launch without notices does not lay out its texts before the first frame.
    RQNoteView *noteView();
    YbCycleScroll *cycleScroll() const { return m_cycleScroll; }
    QLabel *titleBarImageView() const { return m_titleBar; }
    // Where the home page shows the trip reminders, in the header's coordinates.
    QRect remindFrame() const;

    // The banner pictures for a screen class (class 5 has its own).
    static QStringList bannerNamesForDeviceType(qint64 deviceType);

    void homeViewReloadNote();
    void noteViewTopClick() override;
    // A tap on a banner does nothing.
    void didScrollSelect(qint64 position) override {}

    // Places the panel at the resting place of its state, animated (0.2 s).
    void loadNoteView();

private:
    void addCommonView();

    QPointer<RQNoteView> m_noteView;
    YbCycleScroll *m_cycleScroll = nullptr;
    QLabel *m_titleBar = nullptr;
};
