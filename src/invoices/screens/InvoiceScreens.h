#pragma once

// The invoice screens opened by name: "我的发票" from the home page and the invoice QR scan that
// the bill rows open for a code.
class InvoiceScreens
{
public:
    static void registerScreens();
};
