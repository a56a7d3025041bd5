#include "RQTrainCityHistoryBottomView.h"

#include "RQTrainSearchModel.h"


RQTrainCityHistoryBottomView::RQTrainCityHistoryBottomView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("trainCityHistoryBottomView"));
    const QStringList names{QStringLiteral("firstTripBtn"), QStringLiteral("secondTripBtn"), QStringLiteral("thirdTripBtn")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The chips are clear with a small grey title, the search button orange.
        RQButton *chip = RQButton::buttonWithStyle(5, this);
        chip->setObjectName(names.at(i));
        // Chips stay out of sight until the history has arrived.
        chip->hide();
        connect(chip, &QAbstractButton::clicked, this, [this, i] {
            if (m_obtain && i < m_dataSource.size())
                m_obtain(m_dataSource.at(i));
        });
        m_chips.append(chip);
    }
    m_searchBtn = RQButton::buttonWithStyle(2, this);
    m_searchBtn->setObjectName(QStringLiteral("searchBtn"));
    m_searchBtn->setTitle(QStringLiteral("查  询"));
    connect(m_searchBtn, &QAbstractButton::clicked, this, [this] {
        if (m_search)
            m_search();
    });
    setFixedHeight(140);
}

QList<RQButton *> RQTrainCityHistoryBottomView::chips() const
{
    QList<RQButton *> list;
    for (const auto &chip : m_chips)
        list.append(chip);
    return list;
}

void RQTrainCityHistoryBottomView::requestHistory()
{
    QPointer<RQTrainCityHistoryBottomView> self(this);
    RQTrainHistoryCityEntityList::queryTravelHisCityResponseBlock(
        this, [self](bool success, const std::optional<RQTrainHistoryCityEntityList> &list, const RQError &) {
            // A failed request leaves the chips as they are.
            if (self && success && list)
                self->setDataSource(list->dataList);
        });
}

void RQTrainCityHistoryBottomView::setDataSource(const QList<RQTrainHistoryCityEntity> &entries)
{
    m_dataSource = entries;
    const bool narrow = width() > 0 && width() < 375;
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        RQButton *chip = m_chips.at(i);
        if (i < entries.size()) {
            chip->setTitle(RQTrainSearchModel::chipText(entries.at(i), narrow));
            chip->setEnabled(true);
            chip->setVisible(!m_historyCityHidden);
        } else {
            chip->hide();
        }
    }
    resizeEvent(nullptr);
}

void RQTrainCityHistoryBottomView::setHistoryCityHidden(bool hidden)
{
    m_historyCityHidden = hidden;
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setVisible(!hidden && i < m_dataSource.size());
}

void RQTrainCityHistoryBottomView::resizeEvent(QResizeEvent *)
{
    const int margin = width() < 375 ? 0 : 15;
    const int gap = 8;
    const int chipWidth = (width() - 2 * margin - 2 * gap) / 3;
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setGeometry(margin + int(i) * (chipWidth + gap), 12, chipWidth, 28);
    m_searchBtn->setGeometry(15, 60, width() - 30, 44);
}

#include "moc_RQTrainCityHistoryBottomView.cpp"
