#pragma once

#include <QtGlobal>

#include <functional>

class QMessageBox;
class QObject;
class QWidget;

// Block completion for the platform's message box: the block travels with the box itself and
// is told the index of the button the user pressed (the box's buttons in the order it lists
// them), so the caller keeps no state of its own.
class UIAlertViewAdditions
{
public:
    using CompleteBlock = std::function<void(qint64 buttonIndex)>;

    // Attaches the block (replacing anything attached before) and shows the box. A null block
    // attaches nothing and leaves the caller's own connections in charge.
    static void showAlertViewWithCompleteBlock(QMessageBox *alertView, const CompleteBlock &block);
    // What a pressed button does: the attached block runs with the index, once per showing.
    static void alertViewClickedButtonAtIndex(QMessageBox *alertView, qint64 buttonIndex);
    // Whether a block is attached to the box.
    static bool hasCompleteBlock(const QMessageBox *alertView);

    // What a code scanner shows once it has read a code: the box "扫描结果 " with the scanned
    // text and the one cancel button "确定", whose block starts the scanning again whatever
    // the index. The box belongs to `parent` and closes itself.
    static QMessageBox *showScanResult(QWidget *parent, const QString &scannedText, const std::function<void()> &restartScanning);
};
