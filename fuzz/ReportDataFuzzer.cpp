// Report replies (an rspData JSON object) as the report screens read them: the approval times
// with their averages, the year analysis behind the execution charts, and the loan figures.
#include "Approvals.h"
#include "CompanyLoanEntity.h"
#include "ExecutionChartModel.h"
#include "ExecutiveInformation.h"
#include "LoanShowData.h"
#include "PersonalLoanEntity.h"
#include "RQEntityMapper.h"
#include "ReportUnit.h"
#include "ResponseData.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    QStandardPaths::setTestModeEnabled(true);
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!document.isObject() && !document.isArray())
        return 0;
    ResponseData reply;
    reply.rspData = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    const Approvals approvals = Approvals::fromResponse(reply);
    (void)approvals.personnalData.personShowTime();
    (void)approvals.companyAvgAgeing.companyShowTime();
    for (const ApprovalTimeEntity &row : approvals.rankList)
        (void)row.personShowTime();

    const QJsonObject object = document.object();
    const ExecutiveInformation info = ExecutiveInformation::fromJson(object);
    for (qint64 mode = 0; mode < 3; ++mode) {
        for (qint64 years = 1; years <= 3; ++years) {
            (void)ExecutionChartModel::barModel(info, mode, years, mode == 1);
            (void)ExecutionChartModel::lineModel(info, mode, years);
        }
    }
    PersonalLoanEntity personal;
    RQEntityMapper::fromJson(&PersonalLoanEntity::staticMetaObject, &personal, object);
    (void)LoanShowData::loanShowDatasFromPersonal(personal);
    CompanyLoanEntity company;
    RQEntityMapper::fromJson(&CompanyLoanEntity::staticMetaObject, &company, object);
    (void)LoanShowData::loanShowDatasFromCompany(company);
    for (const QJsonValue &value : object) {
        if (value.isDouble()) {
            (void)ReportUnit::forValue(value.toDouble());
            (void)ReportUnit::listAmountText(value.toDouble());
        }
    }
    return 0;
}
