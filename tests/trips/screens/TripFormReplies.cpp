#include "TripFormReplies.h"

#include "BaseTableViewCell.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace tvx::test {

QJsonObject tripFormField(const char *column, const QString &name, const char *kind)
{
    return QJsonObject{{QStringLiteral("dbColumn"), QLatin1String(column)},
                       {QStringLiteral("fieldName"), name},
                       {QStringLiteral("showType"), QLatin1String(kind)},
                       {QStringLiteral("isShow"), QStringLiteral("000")},
                       {QStringLiteral("isEdit"), QStringLiteral("000")}};
}

void scriptEditableTripForm(DemoBackend &backend, const QJsonArray &moreFields)
{
    QJsonArray fields{tripFormField("detail_dimAccount", QStringLiteral("预算部门"), "selected"),
                      tripFormField("detail_project", QStringLiteral("项目"), "selected"),
                      tripFormField("detail_remark", QStringLiteral("行程说明"), "text")};
    for (const QJsonValue &more : moreFields)
        fields.append(more);
    backend.scriptReply(QStringLiteral("queryTravelPlanDetailFiledsApp"), DemoEnvelope::success(QJsonObject{{QStringLiteral("columnInfo"), fields}}));
}

void scriptNoActingForPersons(DemoBackend &backend)
{
    backend.scriptReply(QStringLiteral("queryDelegatePersonApp"),
                        DemoEnvelope::success(QJsonObject{{QStringLiteral("total"), 0}, {QStringLiteral("data"), QJsonArray()}}));
}

bool tapListRow(BaseTableViewCell *row)
{
    if (!row)
        return false;
    for (QWidget *up = row->parentWidget(); up; up = up->parentWidget()) {
        if (auto *table = qobject_cast<RQTableView *>(up)) {
            table->scrollRectToVisible(table->rectForRowAtIndexPath(table->indexPathForCell(row)));
            QCoreApplication::processEvents();
            break;
        }
    }
    return tapOnWindow(row);
}

} // namespace tvx::test
