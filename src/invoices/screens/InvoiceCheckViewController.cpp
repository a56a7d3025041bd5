#include "InvoiceCheckViewController.h"

#include "BaseNavigationController.h"
#include "QrnSelectDatePicker.h"
#include "RQHTTPManager.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQTrueTestScanViewController.h"
#include "VATMediaController.h"
#include "XKeyboardTextField.h"

#include <QLabel>
#include <QLocale>
#include <QPointer>

namespace {
// The code and the number type on the plain keyboard, without the keypad's bar.
constexpr quint64 kPlainKeyboard = 3;
} // namespace

InvoiceCheckViewCell::InvoiceCheckViewCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("cell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("checkRowTitle"));
    m_titleLabel->setStyleSheet(QStringLiteral("font-size: 15px; color: #333333;"));
    m_contentTextField = new XKeyboardTextField(this);
    m_contentTextField->setObjectName(QStringLiteral("checkRowField"));
    m_contentTextField->setFrame(false);
    // Typed values start where the chosen date starts.
    m_contentTextField->alignTextWithLabels();
    m_contentTextField->setStyleSheet(QStringLiteral("font-size: 15px;"));
    m_contentTextField->setDelegate(this);
    connect(m_contentTextField, &QLineEdit::textChanged, this, [this](const QString &text) { emit contentDidChanged(text, m_row); });
    m_contentLabel = new QLabel(this);
    m_contentLabel->setObjectName(QStringLiteral("checkRowLabel"));
    m_contentLabel->setStyleSheet(QStringLiteral("font-size: 15px;"));
    m_arrow = new QLabel(QStringLiteral("›"), this);
    m_arrow->setStyleSheet(QStringLiteral("font-size: 20px; color: #C7C7CC;"));
    for (QLabel *label : {m_titleLabel, m_contentLabel, m_arrow})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void InvoiceCheckViewCell::setIndexPath(int row)
{
    m_row = row;
    const bool date = row == 2;
    m_contentLabel->setVisible(date);
    m_arrow->setVisible(date);
    m_contentTextField->setVisible(!date);
    if (row < 0 || date)
        return;
    const qint64 type = keyboardTypeOfRow(row);
    if (type != m_contentTextField->keyboardType()) {
        m_contentTextField->setKeyboardDisplayMode(type == RQTextField::KeyboardTypeASCIICapable ? kPlainKeyboard
                                                                                                : XKeyboardTextField::DisplayModeAuto);
        m_contentTextField->setKeyboardType(type);
    }
}

qint64 InvoiceCheckViewCell::keyboardTypeOfRow(int row)
{
    switch (row) {
    case 3:
        return RQTextField::KeyboardTypeNumberPad;
    case 4:
        return RQTextField::KeyboardTypeDecimalPad;
    default:
        return RQTextField::KeyboardTypeASCIICapable;
    }
}

bool InvoiceCheckViewCell::keyboardTypes(qint64 keyboardType, const QString &text)
{
    const QString point = QLocale().decimalPoint();
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        switch (keyboardType) {
        case RQTextField::KeyboardTypeNumberPad:
            if (!digit)
                return false;
            break;
        case RQTextField::KeyboardTypeDecimalPad:
            // The decimal keypad's other key is the locale's decimal point.
            if (!digit && c != QLatin1Char('.') && QString(c) != point)
                return false;
            break;
        case RQTextField::KeyboardTypeASCIICapable:
            if (c.unicode() < 0x20 || c.unicode() > 0x7E)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

bool InvoiceCheckViewCell::textFieldShouldChangeCharactersInRange(RQTextField *textField, int, int, const QString &replacement)
{
    return keyboardTypes(textField->keyboardType(), replacement);
}

void InvoiceCheckViewCell::resizeEvent(QResizeEvent *event)
{
    BaseTableViewCell::resizeEvent(event);
    m_titleLabel->setGeometry(15, 0, 110, height());
    m_contentTextField->setGeometry(125, 5, width() - 140, height() - 10);
    m_contentLabel->setGeometry(125, 0, width() - 160, height());
    m_arrow->setGeometry(width() - 25, 0, 12, height());
}

InvoiceCheckViewController::InvoiceCheckViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("InvoiceCheckViewController"));
}

QStringList InvoiceCheckViewController::titles()
{
    return {QStringLiteral("发票代码:"), QStringLiteral("发票号码:"), QStringLiteral("开票日期:"), QStringLiteral("校验码(后6位)"),
            QStringLiteral("金额(不含税)")};
}

QStringList InvoiceCheckViewController::placeHolders()
{
    return {QStringLiteral("必填"), QStringLiteral("必填"), QString(), QStringLiteral("非专票必填"), QStringLiteral("必填")};
}

void InvoiceCheckViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("发票验真"));
    setRightBarButtonWithTitle(QStringLiteral("识别"), QString());
    tableView()->setBackgroundColor(QColor(247, 247, 247));
    setTableFooterViewButtonWithTitle(QStringLiteral("提交"), this, [this] { postData(); }, QString());
    tableView()->reloadData();
}

QString InvoiceCheckViewController::fieldOfRow(int row) const
{
    switch (row) {
    case 0:
        return m_tempModel.code;
    case 1:
        return m_tempModel.number;
    case 2:
        return m_tempModel.date;
    case 3:
        return m_tempModel.checkCode;
    case 4:
        return m_tempModel.amount;
    default:
        return QString();
    }
}

void InvoiceCheckViewController::contentDidChanged(const QString &text, int row)
{
    switch (row) {
    case 0:
        m_tempModel.code = text;
        break;
    case 1:
        m_tempModel.number = text;
        break;
    case 3:
        m_tempModel.checkCode = text;
        break;
    case 4:
        m_tempModel.amount = text;
        break;
    default:
        break;
    }
}

QString InvoiceCheckViewController::dateStringWithDate(const QDate &date, const QString &format)
{
    return date.isValid() ? QLocale(QLocale::Chinese, QLocale::China).toString(date, format) : QString(QLatin1String(""));
}

void InvoiceCheckViewController::postData()
{
    BaseViewController::resignViewFirstResponder();
    QString message;
    if (m_tempModel.code.isEmpty())
        message = QStringLiteral("发票代码为必填项");
    else if (m_tempModel.number.isEmpty())
        message = QStringLiteral("发票号码为必填项");
    else if (m_tempModel.date.isEmpty())
        message = QStringLiteral("请选择开票日期");
    else if (m_tempModel.checkCode.isEmpty() && m_tempModel.amount.isEmpty())
        message = QStringLiteral("校验码和金额不能都为空");
    if (!message.isEmpty()) {
        RQProgressHUB::showWithText(message);
        return;
    }
    const QVariantMap parameters{{QStringLiteral("invoice_code"), m_tempModel.code},
                                 {QStringLiteral("invoice_no"), m_tempModel.number},
                                 {QStringLiteral("invoice_date"), m_tempModel.date},
                                 {QStringLiteral("check_code"), m_tempModel.checkCode},
                                 {QStringLiteral("notax_amount"), m_tempModel.amount}};
    RQProgressHUB::showLoadingWithText(QStringLiteral("正在加载..."));
    QPointer<InvoiceCheckViewController> self(this);
    RQHTTPManager::postURL(QStringLiteral("checkInvoiceInfo"), parameters, this,
                           [self](bool, const ResponseData &response, const RQError &error) {
                               if (!self)
                                   return;
                               // Judged by the reply's type alone, whatever the success flag.
                               if (response.msgType == QLatin1String("N")) {
                                   const QString text = response.rspData.isString() ? response.rspData.toString()
                                                                                    : QStringLiteral("发票验证成功");
                                   RQProgressHUB::showSuccessText(text, [self] {
                                       if (self) {
                                           if (BaseNavigationController *navigation = self->navigationController()) {
                                               // Back to the list the verification started from, however
                                               // deep it lies (the scan screen and this page go).
                                               const QList<BaseViewController *> stack = navigation->viewControllers();
                                               qsizetype below = stack.indexOf(self.data()) - 1;
                                               if (below >= 0 && qobject_cast<RQTrueTestScanViewController *>(stack.at(below)))
                                                   --below;
                                               if (below >= 0)
                                                   navigation->popToViewController(stack.at(below), true);
                                           }
                                       }
                                       RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationRefresh));
                                   });
                                   return;
                               }
                               if (response.msgType == QLatin1String("E")) {
                                   RQProgressHUB::showWithText(response.rspMsg);
                                   return;
                               }
                               // No reply at all: the spinner goes, the request's failure shows.
                               RQProgressHUB::showWithText(error.domain().isEmpty() ? QStringLiteral("请求服务器失败, 请重试")
                                                                                    : error.domain());
                           });
}

void InvoiceCheckViewController::applyRecognition(const QVariantMap &result)
{
    if (result.isEmpty())
        return;
    m_tempModel.code = result.value(QStringLiteral("发票代码")).toString();
    m_tempModel.number = result.value(QStringLiteral("打印发票号码")).toString();
    // The check wants the date as 8 digits.
    m_tempModel.date = QString(result.value(QStringLiteral("开票日期")).toString()).remove(QLatin1Char('-'));
    m_tempModel.checkCode = result.value(QStringLiteral("校验码(后6位)")).toString();
    m_tempModel.amount = result.value(QStringLiteral("金额合计")).toString();
    tableView()->reloadData();
}

void InvoiceCheckViewController::pressRightBarButton(QObject *)
{
    BaseViewController::resignViewFirstResponder();
    m_vatMediaController = new VATMediaController(this);
    QPointer<InvoiceCheckViewController> self(this);
    m_vatMediaController->startRecognizeWithCallBack([self](const QVariantMap &result) {
        if (self)
            self->applyRecognition(result);
    });
}

int InvoiceCheckViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 5;
}

int InvoiceCheckViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 1;
}

BaseTableViewCell *InvoiceCheckViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    auto *cell = static_cast<InvoiceCheckViewCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("cell")));
    if (!cell) {
        cell = new InvoiceCheckViewCell();
        connect(cell, &InvoiceCheckViewCell::contentDidChanged, this, &InvoiceCheckViewController::contentDidChanged);
    }
    const int row = indexPath.section;
    cell->setObjectName(QStringLiteral("checkRow%1").arg(row));
    cell->resize(table->viewport()->width(), 50);
    cell->setIndexPath(-1);   // no report while the row is filled
    cell->titleLabel()->setText(titles().value(row));
    if (row == 2) {
        cell->contentLabel()->setText(m_tempModel.date);
    } else {
        XKeyboardTextField *field = cell->contentTextField();
        field->setPlaceholderText(placeHolders().value(row));
        field->setText(fieldOfRow(row));
        const qint64 type = InvoiceCheckViewCell::keyboardTypeOfRow(row);
        field->setInputMethodHints(type == RQTextField::KeyboardTypeNumberPad    ? Qt::ImhDigitsOnly
                                   : type == RQTextField::KeyboardTypeDecimalPad ? Qt::ImhFormattedNumbersOnly
                                                                                 : Qt::ImhPreferLatin | Qt::ImhLatinOnly);
    }
    cell->setIndexPath(row);
    return cell;
}

double InvoiceCheckViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 50;
}

double InvoiceCheckViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 5;
}

void InvoiceCheckViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    BaseViewController::resignViewFirstResponder();
    if (indexPath.section != 2)
        return;
    auto *picker = new QrnSelectDatePicker();
    picker->setObjectName(QStringLiteral("checkDatePicker"));
    picker->setDatePickerMode(QrnSelectDatePicker::ModeDate);
    picker->setIsBeforeTime(true);
    const QDate current = QDate::fromString(m_tempModel.date, QStringLiteral("yyyyMMdd"));
    if (current.isValid())
        picker->setSelectDate(current.startOfDay());
    QPointer<InvoiceCheckViewController> self(this);
    picker->setSelectBlock([self](const QDateTime &date) {
        if (!self)
            return;
        self->m_tempModel.date = dateStringWithDate(date.date(), QStringLiteral("yyyyMMdd"));
        self->tableView()->reloadData();
    });
    picker->pushDatePicker();
}

#include "moc_InvoiceCheckViewController.cpp"
