#pragma once

#include "ItineraryEntity.h"
#include "SWTableViewCell.h"

#include <memory>

class BaseImageView;
class QLabel;
class RQImagesLayoutView;
class RQLabelLayoutView;
class SeparatorLineView;

// One trip node of a trip plan as a swipe row: the kind's logo, its marks ("超", "延", "补"),
// its tag pictures and status, and the swipe buttons the screen allows for it (tags: 4 move,
// 1 edit, 2 delete or cancel, 8 withdraw a pending rebook). One subclass per node kind fills
// the kind's own fields.
class TripPlanBaseCell : public SWTableViewCell
{
    Q_OBJECT
public:
    enum ButtonTag : qint64 { TagEdit = 1, TagDelete = 2, TagMove = 4, TagCancelGaiqian = 8 };

    // The row of the node's kind with the asked buttons; null for a kind outside 1, 2, 4, 8, 16.
    static TripPlanBaseCell *xibViewWithDataSource(const BaseTripEntity &node, const ItineraryEntity &plan,
                                                   RQTableView *tableView, bool needDeleteButton, bool needEditButton,
                                                   bool needMergeButton, bool needCancelGaiqian);
    static QString cellIdentifyWithTripType(quint32 type);
    // 80 with a mark, else 70; a flight or train row with a mark grows when its lines and the
    // mark's tags do not fit in 80 with the fonts at hand.
    static double cellHeightWithDataSource(const BaseTripEntity &node);
    // The mark strip: as high as its tags, never lower than 20; its bottom is the row's.
    static int markStripHeight();
    // The top of the mark tags in a row of that height.
    static int markTagTop(int rowHeight);
    static QStringList displayOverTextWithDataSource(const BaseTripEntity &node);
    static QList<RQBaseButton *> rightButtons(const BaseTripEntity &node, bool needDeleteButton, bool needEditButton,
                                              bool needMergeButton, bool needCancelGaiqian);

    const BaseTripEntity *dataSource() const { return m_dataSource.get(); }
    const ItineraryEntity &itineraryEntity() const { return m_itineraryEntity; }
    void setItineraryEntity(const ItineraryEntity &plan) { m_itineraryEntity = plan; }
    virtual void setDataSource(const BaseTripEntity &node);
    QStringList displayOverText() const;

    BaseImageView *logoImageView() const { return m_logoImageView; }
    RQLabelLayoutView *overLabel() const { return m_overLabel; }
    SeparatorLineView *separatorLineView() const { return m_separatorLineView; }
    QLabel *statusLabel() const { return m_statusLabel; }
    QStringList tagImageNames() const { return m_tagImageNames; }
    RQImagesLayoutView *leftTopImageView() const { return m_tagStrip; }
    QLabel *warnImageView() const { return m_warnImageView; }

protected:
    TripPlanBaseCell(const QString &reuseIdentifier, RQTableView *tableView, const QList<RQBaseButton *> &buttons);
    void initViews();
    void layoutSubviews() override;
    // The kind's logo name; the grey one for a node whose use is cancelled.
    void setLogo(const QString &name);
    void setStatusText(const QString &text, bool cancelled);
    QLabel *makeLabel(const QString &name, int pointSize, const QColor &color);
    virtual void layoutNodeViews(int width, int height) { Q_UNUSED(width); Q_UNUSED(height); }

    QLabel *m_statusLabel = nullptr;

private:
    std::unique_ptr<BaseTripEntity> m_dataSource;
    ItineraryEntity m_itineraryEntity;
    BaseImageView *m_logoImageView = nullptr;
    RQImagesLayoutView *m_tagStrip = nullptr;
    QLabel *m_warnImageView = nullptr;
    QStringList m_tagImageNames;
    RQLabelLayoutView *m_overLabel = nullptr;
    SeparatorLineView *m_separatorLineView = nullptr;
};
