#include "RQStringCheck.h"

#include "RQNumber.h"

#include <QDate>
#include <algorithm>
#include <QRegularExpression>
#include <QStringList>

namespace {

bool wholeMatch(const QString &text, const QString &pattern,
                QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption)
{
    if (text.isNull())
        return false;
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern), options);
    return expression.match(text).hasMatch();
}

// The common Chinese characters, U+4E00 to U+9FA5.
const QString chinese = QStringLiteral("\\x{4E00}-\\x{9FA5}");

bool isRegionCode(const QString &code)
{
    static const QStringList regions = {
        QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"),
        QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("31"), QStringLiteral("32"),
        QStringLiteral("33"), QStringLiteral("34"), QStringLiteral("35"), QStringLiteral("36"), QStringLiteral("37"),
        QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("43"), QStringLiteral("44"), QStringLiteral("45"),
        QStringLiteral("46"), QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("52"), QStringLiteral("53"),
        QStringLiteral("54"), QStringLiteral("61"), QStringLiteral("62"), QStringLiteral("63"), QStringLiteral("64"),
        QStringLiteral("65"), QStringLiteral("71"), QStringLiteral("81"), QStringLiteral("82"), QStringLiteral("91"),
    };
    return regions.contains(code);
}

int digitAt(const QString &text, int index)
{
    return text.at(index).unicode() - '0';
}

int number(const QString &text, int from, int count)
{
    return text.mid(from, count).toInt();
}

// The GB 11643-1999 check character (ISO 7064 MOD 11-2) of 17 digits.
QChar idCheckCharacter(const QString &number)
{
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += digitAt(number, i) * weights[i];
    return QStringLiteral("10X98765432").at(sum % 11);
}

} // namespace

bool RQStringCheck::isNumber(const QString &text)
{
    return wholeMatch(text, QStringLiteral("[0-9]+"));
}

bool RQStringCheck::isAlphanumeric(const QString &text)
{
    return wholeMatch(text, QStringLiteral("[a-zA-Z0-9]+"));
}

bool RQStringCheck::isFlightOrTrainNumber(const QString &text)
{
    return isAlphanumeric(text) && text.size() < 11;
}

bool RQStringCheck::isEnglishName(const QString &text)
{
    return wholeMatch(text, QStringLiteral("([a-zA-Z]|\\s)+"), QRegularExpression::UseUnicodePropertiesOption);
}

bool RQStringCheck::isChinese(const QString &text)
{
    return wholeMatch(text, QStringLiteral("[%1]+").arg(chinese));
}

bool RQStringCheck::isContainChinese(const QString &text)
{
    return !text.isNull() && !wholeMatch(text, QStringLiteral("[^%1]*").arg(chinese));
}

bool RQStringCheck::isChineseAlphabet(const QString &text)
{
    return wholeMatch(text, QStringLiteral("([A-Za-z]|[%1])+").arg(chinese));
}

bool RQStringCheck::validate_payment_item01(const QString &text)
{
    return wholeMatch(text, QStringLiteral("[a-zA-Z0-9%1]+").arg(chinese));
}

bool RQStringCheck::isValidMobileNumber(const QString &text)
{
    // Numbers beginning 19 and 162, 165, 166 and 167 are issued too; no other 16 segment is.
    return wholeMatch(text, QStringLiteral("1(3[0-9]|4[0-9]|5[0-9]|6[2567]|7[0-9]|8[0-9]|9[0-9])[0-9]{8}"));
}

bool RQStringCheck::isValidEmailAddress(const QString &text)
{
    return wholeMatch(text, QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,8}"));
}

bool RQStringCheck::isValidHtmlURL(const QString &text)
{
    return wholeMatch(text, QStringLiteral("(([a-zA-Z0-9._-]+.[a-zA-Z]{2,6})|([0-9]{1,3}.[0-9]{1,3}.[0-9]{1,3}.[0-9]{1,3}))"
                                           "(:[0-9]{1,4})*(/[a-zA-Z0-9&%_./-~-]*)?"));
}

bool RQStringCheck::isValidPassword(const QString &text)
{
    return text.size() >= 6 && text.size() <= 20 && wholeMatch(text, QStringLiteral("[a-zA-Z0-9]{6,20}+"));
}

bool RQStringCheck::isTwoPointFloatValue(const QString &text)
{
    return wholeMatch(text, QStringLiteral("[0-9]+(\\.[0-9]{1,2})?"));
}

bool RQStringCheck::isValidPersonIDCardNumber(const QString &text)
{
    if (text.size() == 15) {
        if (!isNumber(text) || !isRegionCode(text.left(2)))
            return false;
        return QDate::isValid(1900 + number(text, 6, 2), number(text, 8, 2), number(text, 10, 2));
    }
    if (text.size() == 18) {
        if (!isNumber(text.left(17)))
            return false;
        return text.at(17) == idCheckCharacter(text);
    }
    return false;
}

bool RQStringCheck::validateIDCardNumber(const QString &text)
{
    if (text.isNull())
        return false;
    const QString value = text.trimmed();
    if ((value.size() != 18 && value.size() != 15) || !isRegionCode(value.left(2)))
        return false;
    if (value.size() == 18) {
        if (!wholeMatch(value, QStringLiteral("[1-9][0-9]{5}(19|20)[0-9]{2}[0-9]{4}[0-9]{3}[0-9Xx]")))
            return false;
        if (!QDate::isValid(number(value, 6, 4), number(value, 10, 2), number(value, 12, 2)))
            return false;
        return value.at(17) == idCheckCharacter(value);
    }
    if (!wholeMatch(value, QStringLiteral("[1-9][0-9]{14}")))
        return false;
    return QDate::isValid(1900 + number(value, 6, 2), number(value, 8, 2), number(value, 10, 2));
}

bool RQStringCheck::isValidBankCardNumber(const QString &text)
{
    // Nothing typed yet is not a wrong number; anything typed must be digits only.
    if (text.isEmpty())
        return true;
    if (!isNumber(text))
        return false;
    int sum = 0;
    bool doubled = false;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        int digit = digitAt(text, int(i));
        if (doubled) {
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

QString RQStringCheck::mobileNumberServiceName(const QString &text)
{
    const bool mobile = wholeMatch(text, QStringLiteral("1(34[0-8]|(3[5-9]|5[017-9]|8[278])\\d)\\d{7}"));
    const bool unicom = wholeMatch(text, QStringLiteral("1(3[0-2]|5[256]|8[56])\\d{8}"));
    const bool telecom = wholeMatch(text, QStringLiteral("1((33|53|8[09])[0-9]|349)\\d{7}"));
    if (mobile)
        return QStringLiteral("China Mobile");
    if (telecom)
        return QStringLiteral("China Telecom");
    if (unicom)
        return QStringLiteral("China Unicom");
    return QStringLiteral("Unknow");
}

bool RQStringCheck::isValildIPAddress(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        // A number too long for an integer reads as the largest one, never as small.
        const int value = part.toInt(&ok);
        if (!isNumber(part) || !ok || value > 255)
            return false;
    }
    return true;
}

bool RQStringCheck::isValidIPPort(const QString &text)
{
    if (!isNumber(text))
        return false;
    bool ok = false;
    const qulonglong port = text.toULongLong(&ok);
    return ok && port < 65536;
}

bool RQStringCheck::isPureInt(const QString &text)
{
    return wholeMatch(text, QStringLiteral("\\s*[+-]?[0-9]+\\s*"));
}

bool RQStringCheck::isContainSpecailText(const QString &text)
{
    return text.contains(QLatin1String("#:=")) || text.contains(QLatin1String("@:="));
}

bool RQStringCheck::isAllSpaceString(const QString &text)
{
    QString rest = text;
    return rest.remove(QLatin1Char(' ')).isEmpty();
}

bool RQStringCheck::isEmptyOrWhitespace(const QString &text)
{
    for (QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    }
    return true;
}

bool RQStringCheck::validatePassword(const QString &text)
{
    return text.size() >= 6 && text.size() <= 20;
}

bool RQStringCheck::isValidPasspord(const QString &text)
{
    Q_UNUSED(text);
    return true;
}

QString RQStringCheck::replacingRange(const QString &text, int location, int length, const QString &replacement)
{
    const qsizetype from = std::clamp<qsizetype>(location, 0, text.size());
    const qsizetype count = std::clamp<qsizetype>(length, 0, text.size() - from);
    QString result = text;
    return result.replace(from, count, replacement);
}

bool RQStringCheck::isValidMoneyWithRange(const QString &text, int location, int length, const QString &replacement)
{
    const QString changed = replacingRange(text, location, length, replacement);
    return changed.isEmpty()
           || wholeMatch(changed, QStringLiteral("(((^[0-9])|(^[1-9][0-9]{0,12}))(\\.[0-9]{0,2})?$)"));
}

bool RQStringCheck::isValidMaxLength(const QString &text, uint maxLength, int location, int length, const QString &replacement)
{
    if (maxLength == 0)
        return true;
    QString changed = replacingRange(text, location, length, replacement);
    const qsizetype point = changed.indexOf(QLatin1Char('.'));
    if (point >= 0)
        changed.truncate(point);
    return changed.size() <= qsizetype(maxLength);
}

bool RQStringCheck::isValidMoneyWithTextField(QString &fieldText, uint maxLength, int location, int length,
                                              const QString &replacement)
{
    const QString changed = replacingRange(fieldText, location, length, replacement);
    if (changed.isEmpty() || replacement.isEmpty())
        return true;
    if (changed == QLatin1String("0.00"))
        return false;
    if (fieldText == QLatin1String("0.00")) {
        fieldText.clear();
        return true;
    }
    if (replacement == QLatin1String("-") && location != 0)
        return false;
    if (changed == QLatin1String(".") || changed == QLatin1String("0")) {
        fieldText = QStringLiteral("0.");
        return false;
    }
    int points = 0;
    for (QChar c : changed) {
        if (c == QLatin1Char('.')) {
            if (++points > 1)
                return false;
        } else if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-')) {
            return false;
        }
    }
    if (!isValidMaxLength(fieldText, maxLength, location, length, replacement))
        return false;
    if (changed.size() >= 2 && changed.startsWith(QLatin1Char('0')) && changed.at(1) != QLatin1Char('.')) {
        // leading zeros go: the field shows the number itself
        fieldText = RQNumber::numberText(RQNumber::doubleValue(changed));
        return false;
    }
    const qsizetype point = changed.indexOf(QLatin1Char('.'));
    return point < 0 || changed.size() - point - 1 <= 2;
}

bool RQStringCheck::isValidIntValueWithReplacementString(const QString &replacement)
{
    if (replacement.isEmpty())
        return true;
    if (replacement.size() >= 2)
        return false;
    const QChar c = replacement.at(0);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
