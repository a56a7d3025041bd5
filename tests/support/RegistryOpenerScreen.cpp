#include "RegistryOpenerScreen.h"

#include "RQScreenRegistry.h"

#include <QPointer>
#include <QPushButton>

RegistryOpenerScreen::RegistryOpenerScreen(const QString &screenName, const QVariantMap &arguments)
    : m_screenName(screenName), m_arguments(arguments)
{
    setObjectName(QStringLiteral("registryOpener"));
    m_open = new QPushButton(QStringLiteral("选择"), this);
    m_open->setObjectName(QStringLiteral("registryOpenerButton"));
    m_open->setGeometry(20, 120, 200, 44);
    connect(m_open, &QPushButton::clicked, this, [this] {
        QPointer<RegistryOpenerScreen> self(this);
        RQScreenRegistry::pushScreen(navigationController(), m_screenName, m_arguments, [self](const QVariant &result) {
            if (self)
                self->m_results.append(result);
        });
    });
}
