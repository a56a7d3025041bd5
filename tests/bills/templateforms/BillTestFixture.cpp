#include "BillTestFixture.h"

#include "BaseSectionModel.h"
#include "RQHUDPrompt.h"
#include "TVXSingleEntity.h"
#include "TestReset.h"

#include <QFile>
#include <QJsonDocument>

namespace {

const tvx::test::ResetHookRegistration billTestReset([] {
    RQHUDPrompt::install({});
    BaseSectionModel::installConfirmer({});
    TVXSingleEntity::share().setStorageUrlString(QString());
    TVXSingleEntity::share().setStartNodeAddition(QString());
});

} // namespace

void BillTest::SetUp()
{
    RQHUDPrompt::Handlers handlers;
    handlers.showText = [this](const QString &text) { m_hudTexts.append(text); };
    handlers.showLoading = [](const QString &) {};
    handlers.dismiss = [] {};
    RQHUDPrompt::install(handlers);
}

void BillTest::TearDown()
{
    RQHUDPrompt::install({});
}

QJsonObject BillTest::billTemplateReply(const QString &name)
{
    QFile file(QStringLiteral(TVX_BILL_FIXTURES_DIR "/") + name + QStringLiteral(".json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

RQReceiptEntity BillTest::billReceipt(const QString &name, const QJsonObject &data)
{
    QJsonObject reply = billTemplateReply(name);
    if (!data.isEmpty())
        reply.insert(QStringLiteral("DATA"), data);
    return RQReceiptEntity::fromReplyData(reply);
}
