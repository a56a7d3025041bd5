#include "DemoProfileDesk.h"

#include "DemoAccountBook.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QStringList kProfileActions = {
    QStringLiteral("updateUserInfoApp"), QStringLiteral("sendPhoneCodeApp"),    QStringLiteral("updateMobilePhoneApp"),
    QStringLiteral("updateEmailApp"),    QStringLiteral("updateIdCardApp"),     QStringLiteral("saveAttachmentInfoApp"),
    QStringLiteral("doFeedbackApp"),     QStringLiteral("corpInfoApp"),
};

bool isProfileMobileNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^1[3-9][0-9]{9}$"));
    return pattern.match(text).hasMatch();
}

bool isProfileEnglishName(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z ]{1,20}$"));
    return pattern.match(text).hasMatch();
}

} // namespace

bool DemoProfileDesk::takes(const QString &action, const DemoHttpRequest &request) const
{
    return action != QLatin1String("saveAttachmentInfoApp") || request.field(QStringLiteral("busType")) == QLatin1String("002");
}

bool DemoProfileDesk::handles(const QString &action) const
{
    return kProfileActions.contains(action);
}

void DemoProfileDesk::reset()
{
    if (m_book)
        m_book->revertUserEdits();
    m_book = nullptr;
    m_codeSentTo.clear();
    m_feedback.clear();
}

QJsonObject DemoProfileDesk::answer(const DemoDeskCall &call)
{
    if (call.loginName.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::SessionInvalid, QStringLiteral("登录已失效，请重新登录"));
    if (call.action == QLatin1String("updateUserInfoApp"))
        return updateUserInfo(call);
    if (call.action == QLatin1String("sendPhoneCodeApp"))
        return sendPhoneCode(call);
    if (call.action == QLatin1String("updateMobilePhoneApp"))
        return updateMobilePhone(call);
    if (call.action == QLatin1String("updateEmailApp"))
        return updateEmail(call);
    if (call.action == QLatin1String("updateIdCardApp"))
        return updateIdCard(call);
    if (call.action == QLatin1String("saveAttachmentInfoApp"))
        return saveAttachmentInfo(call);
    if (call.action == QLatin1String("doFeedbackApp"))
        return doFeedback(call);
    return corpInfo(call);
}

QJsonObject DemoProfileDesk::update(const DemoDeskCall &call, const QJsonObject &fields, const QString &message)
{
    m_book = &call.backend.accountBook();
    if (!m_book->updateUserFields(call.loginName, fields))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("用户不存在"));
    return DemoEnvelope::success(fields, message);
}

QJsonObject DemoProfileDesk::updateUserInfo(const DemoDeskCall &call)
{
    // A field left out or sent empty keeps what the server has, as the real one does.
    QJsonObject fields;
    for (const QString &key : {QStringLiteral("firstName"), QStringLiteral("secondName")}) {
        const QString value = call.request.field(key);
        if (value.isEmpty())
            continue;
        if (!isProfileEnglishName(value))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("英文姓名格式不正确"));
        fields.insert(key, value);
    }
    const QString gender = call.request.field(QStringLiteral("gender"));
    if (!gender.isEmpty()) {
        if (gender != QLatin1String("M") && gender != QLatin1String("F"))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("性别不正确"));
        fields.insert(QStringLiteral("gender"), gender);
    }
    const QString birthday = call.request.field(QStringLiteral("birthday"));
    if (!birthday.isEmpty()) {
        if (!QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(birthday).hasMatch())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("生日格式不正确"));
        fields.insert(QStringLiteral("birthday"), birthday);
    }
    const QString nationality = call.request.field(QStringLiteral("nationality"));
    const QString nationalityKey = call.request.field(QStringLiteral("nationalityKey"));
    if (!nationality.isEmpty() && !nationalityKey.isEmpty()) {
        fields.insert(QStringLiteral("nationality"), nationality);
        fields.insert(QStringLiteral("nationalityKey"), nationalityKey);
    }
    return update(call, fields, QStringLiteral("修改成功"));
}

QJsonObject DemoProfileDesk::sendPhoneCode(const DemoDeskCall &call)
{
    const QString phone = call.request.field(QStringLiteral("phone"));
    if (!isProfileMobileNumber(phone))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("手机号码格式不正确"));
    m_codeSentTo.insert(call.loginName.toLower(), phone);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("验证码已发送"));
}

QJsonObject DemoProfileDesk::updateMobilePhone(const DemoDeskCall &call)
{
    const QString phone = call.request.field(QStringLiteral("empMobileNo"));
    if (m_codeSentTo.value(call.loginName.toLower()) != phone || call.request.field(QStringLiteral("phone_code")) != PhoneCode)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("短信验证码错误"));
    m_codeSentTo.remove(call.loginName.toLower());
    return update(call, {{QStringLiteral("empMobileNo"), phone}}, QStringLiteral("修改成功"));
}

QJsonObject DemoProfileDesk::updateEmail(const DemoDeskCall &call)
{
    const QString email = call.request.field(QStringLiteral("email"));
    if (!email.contains(QLatin1Char('@')))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("邮箱地址格式不正确"));
    return update(call, {{QStringLiteral("email"), email}}, QStringLiteral("修改成功"));
}

QJsonObject DemoProfileDesk::updateIdCard(const DemoDeskCall &call)
{
    const QString number = call.request.field(QStringLiteral("empIdCardNo"));
    if (number.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("证件号码不能为空"));
    return update(call, {{QStringLiteral("empIdCardNo"), number}}, QStringLiteral("修改成功"));
}

QJsonObject DemoProfileDesk::saveAttachmentInfo(const DemoDeskCall &call)
{
    const QString code = call.request.field(QStringLiteral("fileCode"));
    const QList<DemoBackend::StoredFile> files = call.backend.storedFiles();
    for (const DemoBackend::StoredFile &file : files) {
        if (file.code == code) {
            const QString url = call.backend.baseUrl() + DemoBackend::StorageFilesPath + code;
            return update(call, {{QStringLiteral("imgUrl"), url}}, QStringLiteral("头像上传成功"));
        }
    }
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("文件不存在"));
}

QJsonObject DemoProfileDesk::doFeedback(const DemoDeskCall &call)
{
    const QString content = call.request.field(QStringLiteral("content"));
    if (content.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("反馈内容不能为空"));
    m_feedback.append({{QStringLiteral("loginName"), call.loginName},
                       {QStringLiteral("phone"), call.request.field(QStringLiteral("phone"))},
                       {QStringLiteral("email"), call.request.field(QStringLiteral("email"))},
                       {QStringLiteral("content"), content}});
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("反馈成功"));
}

QJsonObject DemoProfileDesk::corpInfo(const DemoDeskCall &call)
{
    QString error;
    QJsonObject card = call.fixtures.object(CorpInfoFixture, &error);
    if (!error.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::ServerException, error);
    // The card belongs to the corporation in use.
    if (const DemoAccountBook::Account *account = call.backend.accounts().account(call.loginName)) {
        if (const DemoAccountBook::Corporation *corporation = account->corporation(call.corpId); corporation
            && corporation->id != QLatin1String("TVX-C001"))
            card.insert(QStringLiteral("name"), corporation->name);
    }
    return DemoEnvelope::success(card);
}
