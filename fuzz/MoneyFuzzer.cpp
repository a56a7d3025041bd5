// Amount texts and decimal factors as bills read them, then every amount operation on them.
// Input: lines of text; the first two are amounts, the third a factor.
#include "RQMoney.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool withinCap(const std::optional<RQMoney> &money)
{
    return !money || (money->cents() <= RQMoney::kLimitCents && money->cents() >= -RQMoney::kLimitCents);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\n');
    const QString first = QString::fromUtf8(lines.value(0));
    const QString second = QString::fromUtf8(lines.value(1));
    const QString factor = QString::fromUtf8(lines.value(2));

    const std::optional<RQMoney> a = RQMoney::fromText(first);
    const std::optional<RQMoney> b = RQMoney::fromText(second);
    check(withinCap(a) && withinCap(b));
    // What is written reads back the same.
    if (a) {
        check(RQMoney::fromText(a->toText()) == a);
        check(RQMoney::fromText(a->groupedText()) == a);
    }
    // Any cents at all, also those no text gives, write and multiply without overflow.
    if (lines.value(3).size() >= 8) {
        qint64 raw = 0;
        memcpy(&raw, lines.value(3).constData(), sizeof raw);
        const RQMoney any = RQMoney::fromCents(raw);
        (void)any.toText();
        (void)any.groupedText();
        check(withinCap(any.multipliedBy(factor)) && withinCap(any.dividedBy(factor)));
        if (b)
            check(withinCap(any.plus(*b)) && withinCap(any.minus(*b)));
    }
    if (!a || !b)
        return 0;
    const std::optional<RQMoney> sum = a->plus(*b);
    const std::optional<RQMoney> difference = a->minus(*b);
    check(withinCap(sum) && withinCap(difference));
    if (sum)
        check(sum->minus(*b) == a);
    check(RQMoney::sum(QList<RQMoney>{*a, *b}) == sum);

    const std::optional<RQMoney> product = a->multipliedBy(factor);
    const std::optional<RQMoney> quotient = a->dividedBy(factor);
    check(withinCap(product) && withinCap(quotient));
    if (!RQMoney::isDecimalText(factor))
        check(!product && !quotient);
    check(a->multipliedBy(u"1") == a && a->dividedBy(u"1") == a);
    return 0;
}
