#include "RQCertificateUpdater.h"

#include "RQCertificateEntityListRequest.h"
#include "RQNotificationCenter.h"
#include "TravellerDelay.h"
#include "UserInfo.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QObject *certificateObserver()
{
    static QPointer<QObject> observer;
    if (!observer)
        observer = new QObject(QCoreApplication::instance());
    return observer;
}

} // namespace

void RQCertificateUpdater::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QObject *observer = certificateObserver();
    for (const char *name : {kNotificationKeyLoginSuccess, kNotificationKeyAutoLoginSuccess})
        RQNotificationCenter::addObserver(observer, QString::fromLatin1(name),
                                          [](const RQNotification &) { updateUserInfofCertificateEntity(); });
    TravellerDelay::singleShot(observer, kStartDelayMs, [] { updateUserInfofCertificateEntityIfNeeded({}); });
}

void RQCertificateUpdater::updateUserInfofCertificateEntityIfNeeded(DoneBlock block)
{
    const std::optional<UserInfo> user = UserInfo::userInfo();
    if (!UserInfo::isLogin() || !user || !user->certificates.isEmpty()) {
        if (block)
            block(true, QString());
        return;
    }
    RQCertificateEntityListRequest::queryEmpOtherCert(certificateObserver(),
                                                      [block](bool success, const RQCertificateEntityList &, const RQError &error) {
                                                          if (block)
                                                              block(success, error.domain());
                                                      });
}

void RQCertificateUpdater::updateUserInfofCertificateEntity()
{
    RQCertificateEntityListRequest::queryEmpOtherCert(certificateObserver(), {});
}
