/*
 * Replies before evaluate returns, and skips a reply that is empty.
 */
#include "RQUnavailableFingerprintAuthenticator.h"

void RQUnavailableFingerprintAuthenticator::evaluate(const QString &, const QString &, Reply reply)
{
    if (reply)
        reply(false, NotAvailable);
}
