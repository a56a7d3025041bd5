#pragma once

#include <QJsonArray>
#include <QJsonObject>

class BaseTableViewCell;
class DemoBackend;

namespace tvx::test {

// One editable, shown field of a trip form reply, of the given "showType".
QJsonObject tripFormField(const char *column, const QString &name, const char *kind);
// The demo back end answers the trip form with fields a user fills in: the budget department
// and the project chosen from lookups, and a typed note ("detail_remark"); then `moreFields`.
void scriptEditableTripForm(DemoBackend &backend, const QJsonArray &moreFields = {});
// The demo back end answers that there is nobody the user may book for.
void scriptNoActingForPersons(DemoBackend &backend);
// Scrolls the list row into view and taps it, as a user does.
bool tapListRow(BaseTableViewCell *row);

} // namespace tvx::test
