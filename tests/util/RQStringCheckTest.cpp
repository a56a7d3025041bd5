/*
 * Checks the text validators and the input filters for money fields against tables of accepted and
 * refused examples. Validators sharing a signature run through a common row helper or a table of
 * function pointers, which converts each literal to a QString and compares the answer. The filters
 * instead take the current text, a replacement range and the typed text, and judge the edit those
 * would produce. One of them may also rewrite the field, so its test checks both the answer and
 * the remaining text. Tables are local and hold no state between tests.
 */
#include "RQStringCheck.h"

#include <gtest/gtest.h>

namespace {

struct CheckRow {
    const char *text;
    bool valid;
};

// Taking the array by reference lets the compiler deduce N, so a table can grow without a separate
// count. The name is passed in because a function pointer cannot supply a readable one for the
// failure text. EXPECT keeps going, so one bad row does not hide the rest.
template<size_t N>
void expectRows(bool (*check)(const QString &), const CheckRow (&rows)[N], const char *name)
{
    for (const CheckRow &row : rows)
        EXPECT_EQ(check(QString::fromUtf8(row.text)), row.valid) << name << ": \"" << row.text << "\"";
}

} // namespace

TEST(RQStringCheckTest, PersonIdCardNumbers)
{
    // The length selects the rule. Fifteen digits are judged by region and birth date, with a
    // two-digit year read as 19xx: 80 is the leap year 1980 and 81 is not. Eighteen characters are
    // judged by the check character: the weighted digits of 11010519491231002 sum to 167, which
    // leaves 2 modulo 11 and therefore needs X. Changing either route to match the other would
    // break rows here.
    const CheckRow rows[] = {
        {"110105800229123", true},     // 15 digits, born 29 Feb 1980
        {"110105810229123", false},    // 1981 has no 29 February
        {"100105800229123", false},    // no region 10
        {"110105801301123", false},    // month 13
        {"110105800200123", false},    // day 00
        {"11010580022912A", false},
        {"11010519491231002X", true},  // 18 characters: the check character decides
        {"11010519491231002x", false}, // only an upper-case X
        {"110105194912310021", false},
        {"990105199913401237", true},  // region and birth date are not read for 18 characters
        {"ABCDEFGHIJKLMNOPQ1", false}, // but the 17 must be digits
        {"1101051949123100", false},
        {"", false},
    };
    expectRows(&RQStringCheck::isValidPersonIDCardNumber, rows, "isValidPersonIDCardNumber");
    // A null QString is distinct from an empty one in Qt, so it gets its own check.
    EXPECT_FALSE(RQStringCheck::isValidPersonIDCardNumber(QString()));
}

TEST(RQStringCheckTest, ContactIdCardNumbers)
{
    // Unlike the person check, this one also reads region and birth date for 18 characters. The
    // 1900 row has a correct check character (sum 157, remainder 3, giving 9), so only the date
    // can refuse it: 1900 is divisible by 100 but not by 400. Surrounding blanks, including the
    // newline, are dropped first, but a lower-case x is still refused.
    const CheckRow rows[] = {
        {"11010519910101123X", true},
        {"110105200101011235", true},    // born 2001
        {"110105200002291235", true},    // 2000 is a leap year
        {"110105190002291239", false},   // 1900 is not
        {" 11010519910101123X \n", true}, // blanks around are ignored
        {"11010519910101123x", false},
        {"110105199101011230", false},   // wrong check character
        {"100105199101011238", false},   // no region 10
        {"110105189901011230", false},   // born before 1900
        {"110105800229123", true},       // 15 digits
        {"110105810229123", false},
        {"010105800229123", false},
        {"", false},
    };
    expectRows(&RQStringCheck::validateIDCardNumber, rows, "validateIDCardNumber");
    EXPECT_FALSE(RQStringCheck::validateIDCardNumber(QString()));
}

TEST(RQStringCheckTest, BankCardsAndMobileNumbers)
{
    // The Luhn sum decides: from the right, every second digit is doubled and the digits of the
    // result added. 79927398713 sums to 70, a multiple of 10; ending it in 4 gives 71. Spaces
    // between groups are not skipped, and an empty text passes, so a caller that requires a number
    // must test for emptiness itself.
    const CheckRow cards[] = {
        {"6222020200112233446", true}, {"6222020200112233445", false}, {"79927398713", true},
        {"79927398714", false},        {"", true},                     {"abcd", false},
        {"6222 0202 0011 2233 446", false},
    };
    expectRows(&RQStringCheck::isValidBankCardNumber, cards, "isValidBankCardNumber");
    EXPECT_TRUE(RQStringCheck::isValidBankCardNumber(QString()));
    EXPECT_EQ(RQStringCheck::bankCardNumberHidePrivacyInfo(QStringLiteral("6222020200112233446")),
              QStringLiteral("6222020200112233446"));

    // Length alone is not enough: 120, 160 and 168 are refused with eleven digits. Both functions
    // below must agree on every row.
    const CheckRow mobiles[] = {
        {"13812345678", true}, {"14512345678", true}, {"16612345678", true}, {"17712345678", true},
        {"19912345678", true}, {"1381234567", false}, {"12012345678", false}, {"138123456789", false},
        {"1381234567a", false}, {"", false},            {"16012345678", false}, {"16812345678", false},
    };
    expectRows(&RQStringCheck::isValidMobileNumber, mobiles, "isValidMobileNumber");
    expectRows(&RQStringCheck::validateMobileNumber, mobiles, "validateMobileNumber");

    struct Operator {
        const char *number;
        const char *name;
    };
    // Three digits do not always settle the operator: 1341 and 1349 lead to different names. A
    // valid number can still have no name, as 177 shows, so the fallback text does not mean the
    // number is invalid. That text is compared exactly, including its spelling.
    const Operator operators[] = {
        {"13412345678", "China Mobile"}, {"13912345678", "China Mobile"}, {"13012345678", "China Unicom"},
        {"15612345678", "China Unicom"}, {"13312345678", "China Telecom"}, {"18912345678", "China Telecom"},
        {"13492345678", "China Telecom"}, {"17712345678", "Unknow"},        {"12012345678", "Unknow"},
        {"", "Unknow"},
    };
    for (const Operator &row : operators)
        EXPECT_EQ(RQStringCheck::mobileNumberServiceName(QString::fromLatin1(row.number)), QString::fromLatin1(row.name))
            << row.number;
}

TEST(RQStringCheckTest, PatternChecks)
{
    // Carrying the function in the row lets one loop cover many checks, provided each takes a
    // single const QString reference and returns bool.
    struct Row {
        bool (*check)(const QString &);
        const char *name;
        const char *text;
        bool valid;
    };
    // Neighbouring rows mark the limits. Port 65535 passes and 65536 fails, and oversized digit
    // strings must be refused, not wrapped into range. An address part is judged by its value, so
    // 0010 counts as 10. The two blank checks differ: isAllSpaceString refuses a tab, while
    // isEmptyOrWhitespace accepts tabs but not a newline. The two password checks differ as well:
    // isValidPassword refuses punctuation, while validatePassword accepts six exclamation marks. A
    // web address may omit its scheme.
    const Row rows[] = {
        {&RQStringCheck::isNumber, "isNumber", "0123", true},
        {&RQStringCheck::isNumber, "isNumber", "12a", false},
        {&RQStringCheck::isNumber, "isNumber", "", false},
        {&RQStringCheck::isAlphanumeric, "isAlphanumeric", "Ab12", true},
        {&RQStringCheck::isAlphanumeric, "isAlphanumeric", "Ab 12", false},
        {&RQStringCheck::isFlightOrTrainNumber, "isFlightOrTrainNumber", "CA1234", true},
        {&RQStringCheck::isFlightOrTrainNumber, "isFlightOrTrainNumber", "G1", true},
        {&RQStringCheck::isFlightOrTrainNumber, "isFlightOrTrainNumber", "CA123456789", false},
        {&RQStringCheck::isFlightOrTrainNumber, "isFlightOrTrainNumber", "CA-123", false},
        {&RQStringCheck::isEnglishName, "isEnglishName", "Zhang San", true},
        {&RQStringCheck::isEnglishName, "isEnglishName", "Zhang3", false},
        {&RQStringCheck::isChinese, "isChinese", "张三", true},
        {&RQStringCheck::isChinese, "isChinese", "张三a", false},
        {&RQStringCheck::isContainChinese, "isContainChinese", "abc张", true},
        {&RQStringCheck::isContainChinese, "isContainChinese", "abc", false},
        {&RQStringCheck::isContainChinese, "isContainChinese", "", false},
        {&RQStringCheck::isChineseAlphabet, "isChineseAlphabet", "张San", true},
        {&RQStringCheck::isChineseAlphabet, "isChineseAlphabet", "张 San", false},
        {&RQStringCheck::validate_payment_item01, "validate_payment_item01", "北京A1", true},
        {&RQStringCheck::validate_payment_item01, "validate_payment_item01", "北京-1", false},
        {&RQStringCheck::isValidEmailAddress, "isValidEmailAddress", "a.b+c@corp.example.com", true},
        {&RQStringCheck::isValidEmailAddress, "isValidEmailAddress", "a@b", false},
        {&RQStringCheck::isValidEmailAddress, "isValidEmailAddress", "a@b.com x", false},
        {&RQStringCheck::isValidHtmlURL, "isValidHtmlURL", "www.example.com:8080/path", true},
        {&RQStringCheck::isValidHtmlURL, "isValidHtmlURL", "10.0.0.1/a", true},
        {&RQStringCheck::isValidHtmlURL, "isValidHtmlURL", "not a url", false},
        {&RQStringCheck::isValidPassword, "isValidPassword", "abc123", true},
        {&RQStringCheck::isValidPassword, "isValidPassword", "abc12", false},
        {&RQStringCheck::isValidPassword, "isValidPassword", "abc123!", false},
        {&RQStringCheck::isValidPassword, "isValidPassword", "a1234567890123456789z", false},
        {&RQStringCheck::isTwoPointFloatValue, "isTwoPointFloatValue", "12.34", true},
        {&RQStringCheck::isTwoPointFloatValue, "isTwoPointFloatValue", "12", true},
        {&RQStringCheck::isTwoPointFloatValue, "isTwoPointFloatValue", "12.345", false},
        {&RQStringCheck::isTwoPointFloatValue, "isTwoPointFloatValue", "12a34", false}, // the point is a point
        {&RQStringCheck::isValildIPAddress, "isValildIPAddress", "10.0.0.1", true},
        {&RQStringCheck::isValildIPAddress, "isValildIPAddress", "10.0.0.256", false},
        {&RQStringCheck::isValildIPAddress, "isValildIPAddress", "10.0.0", false},
        {&RQStringCheck::isValildIPAddress, "isValildIPAddress", "a.b.c.d", false},
        {&RQStringCheck::isValildIPAddress, "isValildIPAddress", "...", false},
        {&RQStringCheck::isValildIPAddress, "isValildIPAddress", "0010.0.0.1", true}, // leading zeros are digits
        {&RQStringCheck::isValildIPAddress, "isValildIPAddress", "99999999999999999999.0.0.1", false},
        {&RQStringCheck::isValidIPPort, "isValidIPPort", "65535", true},
        {&RQStringCheck::isValidIPPort, "isValidIPPort", "65536", false},
        {&RQStringCheck::isValidIPPort, "isValidIPPort", "99999999999999999999999", false},
        {&RQStringCheck::isValidIPPort, "isValidIPPort", "80a", false},
        {&RQStringCheck::isPureInt, "isPureInt", " -12\n", true},
        {&RQStringCheck::isPureInt, "isPureInt", "+7", true},
        {&RQStringCheck::isPureInt, "isPureInt", "1.5", false},
        {&RQStringCheck::isPureInt, "isPureInt", "12 3", false},
        {&RQStringCheck::isContainSpecailText, "isContainSpecailText", "a#:=b", true},
        {&RQStringCheck::isContainSpecailText, "isContainSpecailText", "a@:=b", true},
        {&RQStringCheck::isContainSpecailText, "isContainSpecailText", "a#=b", false},
        {&RQStringCheck::isAllSpaceString, "isAllSpaceString", "   ", true},
        {&RQStringCheck::isAllSpaceString, "isAllSpaceString", " \t", false},
        {&RQStringCheck::isEmptyOrWhitespace, "isEmptyOrWhitespace", " \t ", true},
        {&RQStringCheck::isEmptyOrWhitespace, "isEmptyOrWhitespace", "", true},
        {&RQStringCheck::isEmptyOrWhitespace, "isEmptyOrWhitespace", " \n", false},
        {&RQStringCheck::validatePassword, "validatePassword", "!!!!!!", true},
        {&RQStringCheck::validatePassword, "validatePassword", "12345", false},
        {&RQStringCheck::isValidPasspord, "isValidPasspord", "", true},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.check(QString::fromUtf8(row.text)), row.valid) << row.name << ": \"" << row.text << "\"";

    // a null text fails every pattern check
    for (auto check : {&RQStringCheck::isNumber, &RQStringCheck::isChinese, &RQStringCheck::isValidEmailAddress,
                       &RQStringCheck::isValidMobileNumber, &RQStringCheck::isPureInt})
        EXPECT_FALSE(check(QString()));
    // Null passes here, unlike in the pattern checks above, as it contains no character other than
    // a space.
    EXPECT_TRUE(RQStringCheck::isAllSpaceString(QString()));
}

TEST(RQStringCheckTest, MoneyAndLengthFilters)
{
    struct Row {
        const char *current;
        int location;
        int length;
        const char *replacement;
        bool valid;
    };
    // The edited text is what gets judged: "0" plus ".5" becomes "0.5" and passes, while "1.23"
    // plus "4" becomes "1.234" and fails on its third decimal. "1." must pass because it is a step
    // on the way to typing a decimal, and an empty result must pass so the field can be cleared.
    // Location 99 falls back to the end, giving "123".
    const Row money[] = {
        {"0", 1, 0, ".5", true},     {"10.2", 4, 0, "5", true},      {"1", 1, 0, ".", true},
        {"0", 1, 0, "0", false},     {"1.23", 4, 0, "4", false},     {"1234567890123", 13, 0, "4", false},
        {"123", 0, 3, "", true},     {"12", 99, 0, "3", true},       {"1.2", 0, 0, "-", false},
    };
    for (const Row &row : money) {
        SCOPED_TRACE(std::string(row.current) + " + " + row.replacement);
        EXPECT_EQ(RQStringCheck::isValidMoneyWithRange(QString::fromLatin1(row.current), row.location, row.length,
                                                       QString::fromLatin1(row.replacement)),
                  row.valid);
    }

    // The second argument limits the digits before the point, and 0 means no limit. With a limit
    // of 6, "123456.6" fits and "1234561.7" does not, while ".123" after six digits passes because
    // decimals are not counted.
    EXPECT_TRUE(RQStringCheck::isValidMaxLength(QStringLiteral("123456789"), 0, 9, 0, QStringLiteral("1")));
    EXPECT_TRUE(RQStringCheck::isValidMaxLength(QStringLiteral("12345.6"), 6, 5, 0, QStringLiteral("6")));
    EXPECT_FALSE(RQStringCheck::isValidMaxLength(QStringLiteral("123456.7"), 6, 6, 0, QStringLiteral("1")));
    EXPECT_TRUE(RQStringCheck::isValidMaxLength(QStringLiteral("123456"), 6, 6, 0, QStringLiteral(".123")));

    // Null, as from a deletion, and one ASCII digit pass; a pasted "12" does not. The last line
    // uses an Arabic-Indic digit, which QChar::isDigit would accept, so the check must compare
    // against 0 to 9.
    EXPECT_TRUE(RQStringCheck::isValidIntValueWithReplacementString(QString()));
    EXPECT_TRUE(RQStringCheck::isValidIntValueWithReplacementString(QStringLiteral("7")));
    EXPECT_FALSE(RQStringCheck::isValidIntValueWithReplacementString(QStringLiteral(".")));
    EXPECT_FALSE(RQStringCheck::isValidIntValueWithReplacementString(QStringLiteral("12")));
    EXPECT_FALSE(RQStringCheck::isValidIntValueWithReplacementString(QStringLiteral("٣")));
}

TEST(RQStringCheckTest, AmountFieldFilter)
{
    struct Row {
        const char *name;
        const char *field;
        // Counts digits before the point; 0 switches the limit off.
        uint maxLength;
        int location;
        int length;
        const char *replacement;
        bool accepted;
        // Acceptance normally leaves the field alone, since the typed text is still to be
        // inserted: "1.2" stays "1.2" when "3" is accepted.
        const char *fieldAfter; // the field as the filter leaves it
    };
    // A refusal can still change the field. Typing 0 into an empty field returns false but leaves
    // "0.", so the caller must keep that text and not insert the key again. Likewise "00" plus "7"
    // becomes "7". A field showing 0.00 is cleared and the key accepted, so the old location 4
    // then lies past the end. Other refusals, such as a third decimal, keep the text as it was.
    const Row rows[] = {
        {"0 into an empty field", "", 6, 0, 0, "0", false, "0."},
        {"point into an empty field", "", 6, 0, 0, ".", false, "0."},
        {"5 after a lone 0", "0", 6, 1, 0, "5", false, "5"},
        {"leading zeros", "00", 6, 2, 0, "7", false, "7"},
        {"third decimal", "1.23", 6, 4, 0, "4", false, "1.23"},
        {"second decimal", "1.2", 6, 3, 0, "3", true, "1.2"},
        {"seventh digit", "123456", 6, 6, 0, "7", false, "123456"},
        {"seventh digit, no maximum", "123456", 0, 6, 0, "7", true, "123456"},
        {"decimals beyond the maximum", "123456", 6, 6, 0, ".5", true, "123456"},
        {"deletion", "1.23", 6, 3, 1, "", true, "1.23"},
        {"field showing 0.00", "0.00", 6, 4, 0, "5", true, ""},
        {"becoming 0.00", "0.0", 6, 3, 0, "0", false, "0.0"},
        {"minus first", "", 6, 0, 0, "-", true, ""},
        {"minus later", "12", 6, 2, 0, "-", false, "12"},
        {"letter", "12", 6, 2, 0, "a", false, "12"},
        {"second point", "1.2", 6, 3, 0, ".", false, "1.2"},
        {"range past the end", "12", 6, 40, 5, "3", true, "12"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The filter edits this variable in place, so each row needs its own copy.
        QString field = QString::fromLatin1(row.field);
        EXPECT_EQ(RQStringCheck::isValidMoneyWithTextField(field, row.maxLength, row.location, row.length,
                                                           QString::fromLatin1(row.replacement)),
                  row.accepted);
        EXPECT_EQ(field, QString::fromLatin1(row.fieldAfter));
    }
    // Both numbers are clamped to the text: location 40 becomes 2 and nothing remains to remove,
    // so "3" is appended. In the next line, "23" is replaced.
    EXPECT_EQ(RQStringCheck::replacingRange(QStringLiteral("12"), 40, 5, QStringLiteral("3")), QStringLiteral("123"));
    EXPECT_EQ(RQStringCheck::replacingRange(QStringLiteral("1234"), 1, 2, QStringLiteral("x")), QStringLiteral("1x4"));
}
