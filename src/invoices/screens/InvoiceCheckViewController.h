#pragma once

#include "BaseTableViewController.h"
#include "RQScanResultModel.h"
#include "RQTextFieldDelegate.h"

#include <QPointer>

class QLabel;
class VATMediaController;
class XKeyboardTextField;

// One row of the check: a caption and either a text field or (the date) a label with an arrow.
// The field types on the keyboard its row asks for: letters and digits for the code and the
// number, the number keypad for the check code, the decimal keypad for the amount; what that
// keyboard has no key for is not taken from a desktop keyboard either.
class InvoiceCheckViewCell : public BaseTableViewCell, public RQTextFieldDelegate
{
    Q_OBJECT
public:
    explicit InvoiceCheckViewCell(QWidget *parent = nullptr);

    void setIndexPath(int row);
    int indexPath() const { return m_row; }
    QLabel *titleLabel() const { return m_titleLabel; }
    XKeyboardTextField *contentTextField() const { return m_contentTextField; }
    QLabel *contentLabel() const { return m_contentLabel; }
    // The keyboard of a row (RQTextField::KeyboardType).
    static qint64 keyboardTypeOfRow(int row);
    // Whether the keyboard of that type types every character of the text.
    static bool keyboardTypes(qint64 keyboardType, const QString &text);

    bool textFieldShouldChangeCharactersInRange(RQTextField *textField, int location, int length,
                                                const QString &replacement) override;

signals:
    void contentDidChanged(const QString &text, int row);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_titleLabel = nullptr;
    XKeyboardTextField *m_contentTextField = nullptr;
    QLabel *m_contentLabel = nullptr;
    QLabel *m_arrow = nullptr;
    int m_row = 0;
};

// "发票验真": the five fields of an invoice check, filled from the QR code or typed, sent with
// "checkInvoiceInfo". A verified invoice ("N") goes back to the list the check was started from
// (below the scan screen), and the invoice lists reload; an
// "E" reply shows its message and keeps the fields for another try. "识别" fills the fields from
// a photo of the invoice.
class InvoiceCheckViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit InvoiceCheckViewController(QWidget *parent = nullptr);

    const RQScanResultModel &tempModel() const { return m_tempModel; }
    void setTempModel(const RQScanResultModel &model) { m_tempModel = model; }
    static QStringList titles();
    static QStringList placeHolders();
    void contentDidChanged(const QString &text, int row);
    void postData();
    // Copies a recognised invoice's fields ("发票代码", "打印发票号码", "开票日期" …); an empty
    // result changes nothing.
    void applyRecognition(const QVariantMap &result);
    void pressRightBarButton(QObject *sender) override;
    // The check code (last 6) or "" as the server wants it: the date "yyyyMMdd".
    static QString dateStringWithDate(const QDate &date, const QString &format);

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QString fieldOfRow(int row) const;
    RQScanResultModel m_tempModel;
    QPointer<VATMediaController> m_vatMediaController;
};
