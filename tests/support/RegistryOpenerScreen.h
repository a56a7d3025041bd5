#pragma once

#include "BaseViewController.h"

#include <QPushButton>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// A feature's screen as the choosers' openers are built: a button that opens a screen by its
// registry name with a result handler, and the results that came back, in order. Test programs
// that link the screens add this file to their sources.
class RegistryOpenerScreen : public BaseViewController
{
public:
    RegistryOpenerScreen(const QString &screenName, const QVariantMap &arguments = {});

    QPushButton *openButton() const { return m_open; }
    const QVariantList &results() const { return m_results; }
    void setArguments(const QVariantMap &arguments) { m_arguments = arguments; }

private:
    QString m_screenName;
    QVariantMap m_arguments;
    QVariantList m_results;
    QPushButton *m_open = nullptr;
};
