#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// RSA over libcrypto with PKCS#1 v1.5 padding, keys read from PEM files (Qt resource paths
// work too). Plain texts are cut into pieces of k - 11 bytes (k = modulus length in bytes),
// each piece becomes one k-byte block, and the joined blocks travel as Base64.
// A null result means the file could not be read, held no usable key, or a block failed.

// Base64 of the blocks made with the public key (SubjectPublicKeyInfo PEM).
QByteArray rsaPublicEncryptWithKeyFile(QByteArrayView plainText, const QString &keyFilePath);
// The same with an RSA private key (PEM) and private-key encryption.
QByteArray rsaPrivateEncryptWithKeyFile(QByteArrayView plainText, const QString &keyFilePath);
// The plain bytes of Base64 text made with the public key, using the private key. Input whose
// decoded length is not a whole number of k-byte blocks gives null.
QByteArray rsaPrivateDecryptWithKeyFile(QByteArrayView base64Text, const QString &keyFilePath);
// The same with the public key, for blocks made with the private key.
QByteArray rsaPublicDecryptWithKeyFile(QByteArrayView base64Text, const QString &keyFilePath);

// Standard Base64 (RFC 4648) with "=" padding and no line breaks; empty input gives "".
QByteArray base64EncodeBytes(QByteArrayView bytes);
// The decoded bytes; null when the length is not a multiple of 4 or a character lies outside
// the alphabet ("=" only as the last one or two characters).
QByteArray base64DecodeBytes(QByteArrayView text);
