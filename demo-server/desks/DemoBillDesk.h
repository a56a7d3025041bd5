#pragma once

#include "DemoBillLedger.h"
#include "DemoDesk.h"

#include <QJsonArray>
#include <QList>

// The demo back end's bill templates, drafts, submission and attachments. Saved and submitted
// bills go into the shared ledger, so the workflow desk sees them.
class DemoBillDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override;

    // The template fixture of a bill type ("BX001", "JK001", "SQ001"); empty for others.
    static QString templateFixture(const QString &billInfoId);
    // Above this amount a submit asks to pass its warning first.
    static constexpr qint64 kWarningCents = 500000;

private:
    QJsonObject billTemplate(const DemoDeskCall &call);
    QJsonObject saveOrSubmit(const DemoDeskCall &call, bool submit);
    // The approver the bill waits for agrees to it: it leaves approval.
    QJsonObject agree(const DemoDeskCall &call, DemoBillLedger::Bill &bill);
    QJsonObject saveAttachmentInfo(const DemoDeskCall &call);
    QJsonObject deleteAttachmentInfo(const DemoDeskCall &call);
    // Deleting a draft, ending a workflow, the copy and one-key expense.
    QJsonObject billAction(const DemoDeskCall &call);
    QJsonObject taxOut(const DemoDeskCall &call);
    static QString fixtureOf(const DemoBillLedger::Bill &bill);
    static bool isSeeded(const DemoBillLedger::Bill &bill);

    QJsonArray m_attachments;
    int m_attachmentCounter = 0;
};
