#pragma once

#include "RQReceiptEntity.h"

#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

// The demo back end's bill templates and what the progress HUD was asked to show.
class BillTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "travel-reimbursement", "loan" or "application" as the template reply's rspData.
    static QJsonObject billTemplateReply(const QString &name);
    static RQReceiptEntity billReceipt(const QString &name, const QJsonObject &data = QJsonObject());

    QStringList m_hudTexts;
};
