#include "RQSubjectChoiceEntityList.h"

#include "RQHTTPManager.h"
#include "RQListReply.h"

TVX_REGISTER_RECORD(RQSubjectChoiceEntityList)

void RQSubjectChoiceEntityList::requestSubjectChoiceEntityListResponseBlock(const QObject *context, ListBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("getSubjectListApp"), {}, context,
                           RQListReply::to<RQSubjectChoiceEntityList>(std::move(block), [](RQSubjectChoiceEntityList &list) {
                               list.insertAllSubject();
                               return true;
                           }));
}

void RQSubjectChoiceEntityList::insertAllSubject()
{
    if (dataList.isEmpty())
        return;
    RQSubjectChoiceEntity all;
    all.name = QStringLiteral("全部科目");
    all.ID = QStringLiteral("0");
    all.isSelect = true;
    dataList.prepend(all);
}

void RQSubjectChoiceEntityList::updateSelectedAtIndexPath(qsizetype row)
{
    if (row < 0 || row >= dataList.size())
        return;
    dataList[row].isSelect = !dataList[row].isSelect;
    if (row != 0 && dataList[0].isSelect)
        dataList[0].isSelect = false;
    if (row == 0 && dataList[0].isSelect) {
        for (qsizetype i = 1; i < dataList.size(); ++i)
            dataList[i].isSelect = false;
    }
}

qsizetype RQSubjectChoiceEntityList::selectedCount() const
{
    if (!dataList.isEmpty() && dataList.first().isSelect)
        return 1;
    qsizetype count = 0;
    for (const RQSubjectChoiceEntity &subject : dataList)
        count += subject.isSelect ? 1 : 0;
    return count;
}

QString RQSubjectChoiceEntityList::subjectIds() const
{
    if (!dataList.isEmpty() && dataList.first().isSelect)
        return QStringLiteral("0");
    QStringList ids;
    for (const RQSubjectChoiceEntity &subject : dataList) {
        if (subject.isSelect)
            ids.append(subject.ID);
    }
    return ids.join(QLatin1Char(','));
}

QString RQSubjectChoiceEntityList::nameToShow() const
{
    const QString ids = subjectIds();
    if (ids == QLatin1String("0"))
        return QStringLiteral("全部科目");
    if (ids.contains(QLatin1Char(',')))
        return QStringLiteral("部分科目");
    for (const RQSubjectChoiceEntity &subject : dataList) {
        if (subject.isSelect)
            return subject.name;
    }
    return QString();
}

void RQSubjectChoiceEntityList::updateSelectedSubjectByOldData(const RQSubjectChoiceEntityList &older)
{
    for (const RQSubjectChoiceEntity &old : older.dataList) {
        for (RQSubjectChoiceEntity &subject : dataList) {
            if (subject.ID == old.ID && subject.name == old.name) {
                subject.isSelect = old.isSelect;
                break;
            }
        }
    }
}

void RQSubjectChoiceEntityList::clearSelection()
{
    for (RQSubjectChoiceEntity &subject : dataList)
        subject.isSelect = false;
}

#include "moc_RQSubjectChoiceEntityList.cpp"
