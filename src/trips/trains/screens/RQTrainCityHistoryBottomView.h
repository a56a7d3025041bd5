#pragma once

#include "BaseView.h"
#include "RQTrainHistoryCityEntityList.h"

#include <QList>
#include <QPointer>
#include <functional>

#include "RQButton.h"

// Under the train search form: up to three of the user's recent city pairs ("queryTravelHisCity")
// as chips, and the search button. A chip fills the form; it does not search.
class RQTrainCityHistoryBottomView : public BaseView
{
    Q_OBJECT
public:
    explicit RQTrainCityHistoryBottomView(QWidget *parent = nullptr);

    QList<RQButton *> chips() const;
    RQButton *searchBtn() const { return m_searchBtn; }
    const QList<RQTrainHistoryCityEntity> &dataSource() const { return m_dataSource; }
    void setHistoryCityHidden(bool hidden);
    bool historyCityHidden() const { return m_historyCityHidden; }

    void setObtainHistoryCityEnity(std::function<void(const RQTrainHistoryCityEntity &)> handler) { m_obtain = std::move(handler); }
    void setPressSearchButton(std::function<void()> handler) { m_search = std::move(handler); }
    void requestHistory();
    // Shows the entries of a reply: the first three become the chips.
    void setDataSource(const QList<RQTrainHistoryCityEntity> &entries);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QPointer<RQButton>> m_chips;
    QPointer<RQButton> m_searchBtn;
    QList<RQTrainHistoryCityEntity> m_dataSource;
    bool m_historyCityHidden = false;
    std::function<void(const RQTrainHistoryCityEntity &)> m_obtain;
    std::function<void()> m_search;
};
