#pragma once

#include <QString>

// Checks of what the user typed: identity-card, bank-card and mobile numbers, e-mail addresses,
// names, flight and train numbers, amounts, addresses and ports, and the key-by-key filters of
// amount fields. A pattern check passes only when the whole text matches; a null text fails.
// Nothing here writes to the log: the texts checked are personal data.
class RQStringCheck
{
public:
    static bool isNumber(const QString &text);              // ASCII digits
    static bool isAlphanumeric(const QString &text);        // ASCII letters and digits
    static bool isFlightOrTrainNumber(const QString &text); // 1 to 10 letters and digits
    static bool isEnglishName(const QString &text);         // Latin letters and white space
    static bool isChinese(const QString &text);             // common Chinese characters only
    static bool isContainChinese(const QString &text);      // at least one of them
    static bool isChineseAlphabet(const QString &text);     // Latin letters and Chinese characters
    static bool validate_payment_item01(const QString &text);
    // Eleven digits beginning 13 to 19 except 12.
    static bool isValidMobileNumber(const QString &text);
    static bool validateMobileNumber(const QString &text) { return isValidMobileNumber(text); }
    static bool isValidEmailAddress(const QString &text);
    static bool validateEmailAddress(const QString &text) { return isValidEmailAddress(text); }
    static bool isValidHtmlURL(const QString &text);
    static bool validateURL(const QString &text) { return isValidHtmlURL(text); }
    // 6 to 20 ASCII letters and digits.
    static bool isValidPassword(const QString &text);
    // Digits, optionally a point and one or two decimals.
    static bool isTwoPointFloatValue(const QString &text);

    // The identity-card check of the certificate screens: 15 digits with region and birth date,
    // or 18 characters whose last is the GB 11643 check character of the 17 digits before it.
    static bool isValidPersonIDCardNumber(const QString &text);
    // The identity-card check of the contact screen (blanks around the number ignored): region,
    // a real birth date (18 characters: born 1900 to 2099) and, for 18 characters, the check
    // character (an upper-case X).
    static bool validateIDCardNumber(const QString &text);
    // Digits passing the Luhn check (ISO/IEC 7812); the empty text is not a card number.
    static bool isValidBankCardNumber(const QString &text);
    // A card number as it may be shown: the number itself, as nothing asks for more.
    static QString bankCardNumberHidePrivacyInfo(const QString &text) { return text; }
    // "China Mobile", "China Telecom", "China Unicom" or "Unknow".
    static QString mobileNumberServiceName(const QString &text);

    // Four dot-separated numbers 0 to 255.
    static bool isValildIPAddress(const QString &text);
    // A number below 65536.
    static bool isValidIPPort(const QString &text);
    // One integer with an optional sign; blanks and line ends around it allowed.
    static bool isPureInt(const QString &text);
    // Holds "#:=" or "@:=".
    static bool isContainSpecailText(const QString &text);
    // Nothing but blanks (a null text too).
    static bool isAllSpaceString(const QString &text);
    // Empty, or nothing but blanks and tabs.
    static bool isEmptyOrWhitespace(const QString &text);
    // 6 to 20 characters of any kind.
    static bool validatePassword(const QString &text);
    static bool isValidatePassword(const QString &text) { return validatePassword(text); }
    // The login's rule check of a saved password: every text passes.
    static bool isValidPasspord(const QString &text);

    // Text-field filters, asked before a typed change (the range of the current text from
    // `location`, `length` long, replaced by `replacement`) is applied; true lets it happen.
    //
    // The text after the change is empty, or at most 13 digits without a leading zero (a lone
    // 0 allowed) with at most two decimals.
    static bool isValidMoneyWithRange(const QString &text, int location, int length, const QString &replacement);
    // With a maximum above 0, the part of the changed text before its point is no longer than it.
    static bool isValidMaxLength(const QString &text, uint maxLength, int location, int length, const QString &replacement);
    // The amount filter of bill cells. It may rewrite the field (`fieldText`) itself: "0" or "."
    // typed into it shows "0.", leading zeros are dropped, and a field showing "0.00" is
    // cleared; the caller applies an accepted change to `fieldText` as it stands afterwards.
    static bool isValidMoneyWithTextField(QString &fieldText, uint maxLength, int location, int length,
                                          const QString &replacement);
    // Nothing, or one ASCII digit.
    static bool isValidIntValueWithReplacementString(const QString &replacement);

    // The text with the range replaced; a range outside the text is clamped to it.
    static QString replacingRange(const QString &text, int location, int length, const QString &replacement);
};
