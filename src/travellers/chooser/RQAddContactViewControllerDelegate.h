#pragma once

class QObject;

// Told by the new contact form after it saved a contact and left the screen.
class RQAddContactViewControllerDelegate
{
public:
    virtual ~RQAddContactViewControllerDelegate() = default;
    virtual void addContactSuccess(QObject *form) = 0;
};
