#pragma once

#include "LoginTestFixture.h"

#include <QJsonArray>
#include <QString>

class BaseTableViewController;
class BaseTableViewCell;
class QrnActionSheet;

// The personal pages over the plain root of the login fixture, with every page of the centre
// registered and a few helpers to tap rows, sheets and footers through the window.
class ProfilePagesTest : public LoginTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes the registered screen and answers it once it is on top.
    template<class T>
    T *open(const QString &name)
    {
        if (!RQScreenRegistryPush(name))
            return nullptr;
        return qobject_cast<T *>(m_navigation->topViewController());
    }
    bool RQScreenRegistryPush(const QString &name);

    // A tap through the window, well past the repeated-tap guard of the previous one.
    static void tapProfile(QWidget *widget);
    // The row of the list whose caption label (objectName "headLabel") reads the text.
    static BaseTableViewCell *rowCaptioned(BaseTableViewController *screen, const QString &caption);
    void tapRow(BaseTableViewController *screen, const QString &caption);
    // The footer button of a list screen.
    static QWidget *footerButton(BaseTableViewController *screen);
    // Taps the item of the sheet on screen once it has slid in.
    void chooseSheetItem(int item);
    // Taps the button of the alert with that title.
    void tapAlertButton(const QString &title, const QString &button);

    // Three documents of the signed-in user as "queryEmpOtherCertApp" answers them.
    static QJsonArray threeDocuments();
    void scriptDocuments(const QJsonArray &documents);
};
