// A second process for the storage tests: it signs a user in, or reports who is signed in,
// over the same profile as the test that starts it (the profile comes from the environment).
#include "UserInfo.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Torvex"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexTest"));
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args.at(1) == QLatin1String("write")) {
        UserInfo user;
        user.employeeId = args.at(2);
        user.accesstoken = args.at(3);
        user.depatementId = QStringLiteral("D-probe");
        LoginVIPInf credentials;
        credentials.username = args.at(4);
        credentials.setPassword(QStringLiteral("probe-password"));
        return user.saveUserInfoAndLoginVIPInf(credentials) ? 0 : 1;
    }
    if (args.size() >= 2 && args.at(1) == QLatin1String("read")) {
        const std::optional<UserInfo> user = UserInfo::userInfo();
        QJsonObject report{{"isLogin", UserInfo::isLogin()}};
        if (user) {
            report.insert("employeeId", user->employeeId);
            report.insert("accesstoken", user->accesstoken);
            report.insert("loginname", user->loginnameValue());
            report.insert("depatementId", user->depatementId);
        }
        QTextStream(stdout) << QJsonDocument(report).toJson(QJsonDocument::Compact);
        return 0;
    }
    return 2;
}
