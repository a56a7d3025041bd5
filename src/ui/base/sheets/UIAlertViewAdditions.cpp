/*
 * Ties a callback to a message box and shows the box without waiting for an answer. A pressed
 * button is turned into its index and passed through alertViewClickedButtonAtIndex to the attached
 * block. The scan result box is built on the same path.
 */
#include "UIAlertViewAdditions.h"

#include "QrnAssociatedBlock.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {
const char kAlertKey[] = "UIAlertViewAdditions";
}

void UIAlertViewAdditions::showAlertViewWithCompleteBlock(QMessageBox *alertView, const CompleteBlock &block)
{
    if (!alertView)
        return;
    if (block) {
        QrnAssociatedBlock::removeAll(alertView);
        auto *attached = new QrnAssociatedBlock(alertView, kAlertKey, block);
        // The box answers itself; the connection goes with the attached block.
        QObject::connect(alertView, &QMessageBox::buttonClicked, attached, [alertView](QAbstractButton *button) {
            alertViewClickedButtonAtIndex(alertView, alertView->buttons().indexOf(button));
        });
    } else if (QrnAssociatedBlock *attached = QrnAssociatedBlock::find(alertView, kAlertKey)) {
        // A box shown again without a new block keeps the earlier one, made ready for another
        // press.
        attached->rearm();
    }
    alertView->show();
}

void UIAlertViewAdditions::alertViewClickedButtonAtIndex(QMessageBox *alertView, qint64 buttonIndex)
{
    if (QrnAssociatedBlock *attached = QrnAssociatedBlock::find(alertView, kAlertKey))
        attached->call(buttonIndex);
}

bool UIAlertViewAdditions::hasCompleteBlock(const QMessageBox *alertView)
{
    return QrnAssociatedBlock::find(alertView, kAlertKey) != nullptr;
}

QMessageBox *UIAlertViewAdditions::showScanResult(QWidget *parent, const QString &scannedText,
                                                  const std::function<void()> &restartScanning)
{
    auto *alert = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("扫描结果 "), scannedText, QMessageBox::NoButton, parent);
    // The box deletes itself once closed, so the returned pointer must not be kept beyond that.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->addButton(QStringLiteral("确定"), QMessageBox::RejectRole);
    // The callback is captured by value because the button is pressed after this function has
    // returned.
    showAlertViewWithCompleteBlock(alert, [restartScanning](qint64) {
        if (restartScanning)
            restartScanning();
    });
    return alert;
}
