#pragma once

// Told by the international contact form after a traveller was saved.
class RQAddIntlContactControllerDelegate
{
public:
    virtual ~RQAddIntlContactControllerDelegate() = default;
    virtual void addIntlContactSuccess() = 0;
};

// Told by the document form after a document was saved.
class RQAddCertificatesControllerDelegate
{
public:
    virtual ~RQAddCertificatesControllerDelegate() = default;
    virtual void addIntlContactCertificateSuccess() = 0;
};
