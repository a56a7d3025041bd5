#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct evp_pkey_st;

// Opens the "sign" (and the login "password") that the application sends: its password
// encrypted with the public key in PKCS#1 v1.5 blocks, Base64-written and percent-escaped.
class DemoSignDecoder
{
public:
    DemoSignDecoder() = default;
    ~DemoSignDecoder();
    DemoSignDecoder(const DemoSignDecoder &) = delete;
    DemoSignDecoder &operator=(const DemoSignDecoder &) = delete;

    bool loadPrivateKey(const QString &path, QString *error);
    bool isLoaded() const { return m_key != nullptr; }

    // The password inside a sign, or nothing when it does not open with this key.
    std::optional<QString> decode(const QString &sign) const;

    // Undoes the transport forms a sign may arrive in: percent escapes left by the
    // application's own escaping, and '+' turned into ' ' by a form encoder that did not
    // escape it.
    static QByteArray base64Form(const QString &sign);

private:
    evp_pkey_st *m_key = nullptr;
};
