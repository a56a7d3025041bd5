#include "RQMyInvoiceListCell.h"

#include "NqButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQRowLabel.h"

#include <QLabel>

namespace {

QString goldFigure(const QString &prefix, const QString &figure, const QString &suffix)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">%4</span>"
                          "<span style=\"color:%1\">%5</span>")
        .arg(RQColor::ordinaryDeepColor().name(), prefix.toHtmlEscaped(), RQColor::goldenColor().name(),
             figure.toHtmlEscaped(), suffix);
}

QString stateText(const QString &status)
{
    if (status == QLatin1String("0"))
        return QStringLiteral("已保存");
    if (status == QLatin1String("1"))
        return QStringLiteral("已提交");
    if (status == QLatin1String("2"))
        return QStringLiteral("已完成");
    return QString();
}

} // namespace

RQMyInvoiceListCell::RQMyInvoiceListCell(RQTableView *tableView, QWidget *parent)
    : NqTableViewCell(QStringLiteral("RQMyInvoiceListCell"), tableView, {}, {}, parent)
{
    setSelectionStyle(SelectionStyleNone);
    QWidget *content = scrollViewContentView();
    m_typeLabel = RQRowLabel::make(content, QStringLiteral("invoiceTypeLabel"), RQFont::UIFontOfSize(11), Qt::white);
    m_typeLabel->setAlignment(Qt::AlignCenter);
    m_typeLabel->setStyleSheet(QStringLiteral("background: %1; border-radius: 9px; color: white;").arg(RQColor::blueFillColor().name()));
    m_invoiceNameLabel = RQRowLabel::make(content, QStringLiteral("invoiceNameLabel"), RQFont::UIFontOfSize(15), QColor(0x20, 0x20, 0x20));
    m_taxTotalAmountLabel = RQRowLabel::make(content, QStringLiteral("invoiceTaxTotalLabel"), RQFont::UIFontOfSize(13), RQColor::ordinaryDeepColor());
    m_invoiceCodeLabel = RQRowLabel::make(content, QStringLiteral("invoiceNumberLabel"), RQFont::UIFontOfSize(12), QColor(0x99, 0x99, 0x99));
    m_taxSumLabel = RQRowLabel::make(content, QStringLiteral("invoiceTaxLabel"), RQFont::UIFontOfSize(13), RQColor::ordinaryDeepColor());
    m_modifyTimeLabel = RQRowLabel::make(content, QStringLiteral("invoiceDateLabel"), RQFont::UIFontOfSize(12), QColor(0x99, 0x99, 0x99));
    m_invoiceStatus = RQRowLabel::make(content, QStringLiteral("invoiceStatusLabel"), RQFont::UIFontOfSize(12), RQColor::redTextColor());
    m_invoiceShareState = RQRowLabel::make(content, QStringLiteral("invoiceShareMark"), RQFont::UIFontOfSize(9), Qt::white);
    m_invoiceShareState->setText(QStringLiteral("已授权"));
    m_invoiceShareState->setAlignment(Qt::AlignCenter);
    m_invoiceShareState->setStyleSheet(QStringLiteral("background: rgb(255,160,0); border-radius: 3px; color: white;"));
    m_invoiceShareState->hide();
}

QList<RQMyInvoiceListCell::Action> RQMyInvoiceListCell::actionsForInvoice(const MyInvoiceEntity &invoice)
{
    // A saved invoice the server still lets change is finished in the editor; without this it
    // could only be deleted.
    if (invoice.status == QLatin1String("0"))
        return invoice.is_edit == QLatin1String("true") ? QList<Action>{Edit, Delete} : QList<Action>{Delete};
    if (invoice.status == QLatin1String("1")) {
        if (invoice.is_edit == QLatin1String("true"))
            return {Authorise, Delete};
        return {Authorise};
    }
    return {};
}

QList<RQBaseButton *> RQMyInvoiceListCell::rightUtilityButtonsForInvoice(const MyInvoiceEntity &invoice)
{
    QList<RQBaseButton *> buttons;
    for (Action action : actionsForInvoice(invoice)) {
        switch (action) {
        case Edit:
            buttons << NqButton::buttonWithTitle(QStringLiteral("编辑"), QColor(0xC7, 0xC7, 0xCC), Edit);
            break;
        case Delete:
            buttons << NqButton::buttonWithTitle(QStringLiteral("删除"), QColor(251, 70, 76), Delete);
            break;
        case Authorise:
            buttons << NqButton::buttonWithTitle(QStringLiteral("授权"), RQColor::blueFillColor(), Authorise);
            break;
        }
    }
    return buttons;
}

QList<QPair<QString, QString>> RQMyInvoiceListCell::authorizedPersonList(const MyInvoiceEntity &invoice)
{
    const QString ids = invoice.authorized_person;
    const QString names = invoice.authorized_person_name;
    if (ids.isEmpty() || names.isEmpty() || ids == QLatin1String("null") || names == QLatin1String("null"))
        return {};
    const QStringList idItems = ids.split(QLatin1Char(','));
    const QStringList nameItems = names.split(QLatin1Char(','));
    // A name holding "," (or lists written elsewhere) cannot be paired safely: nobody is shown.
    if (idItems.size() != nameItems.size())
        return {};
    QList<QPair<QString, QString>> persons;
    for (qsizetype i = 0; i < idItems.size(); ++i)
        persons.append({idItems.at(i), nameItems.at(i)});
    return persons;
}

void RQMyInvoiceListCell::setDataSources(const MyInvoiceEntity &invoice)
{
    m_invoice = invoice;
    m_typeLabel->setText(invoice.typeTitle());
    m_invoiceNameLabel->setText(invoice.seller_name);
    m_taxTotalAmountLabel->setText(goldFigure(QStringLiteral("税价合计:"), invoice.amount(), QStringLiteral("元")));
    m_invoiceCodeLabel->setText(QStringLiteral("NO:%1").arg(invoice.invoice_num));
    m_taxSumLabel->setText(goldFigure(QStringLiteral("税额:"), invoice.tax_amount(), QStringLiteral("元")));
    m_modifyTimeLabel->setText(invoice.invoice_date);
    m_invoiceStatus->setText(stateText(invoice.status));
    m_invoiceShareState->setVisible(!invoice.authorized_person.isEmpty() && !invoice.authorized_person_name.isEmpty());
    setRightUtilityButtons(rightUtilityButtonsForInvoice(invoice));
    reloadUtilityButtons();
    layoutSubviews();
}

void RQMyInvoiceListCell::layoutSubviews()
{
    NqTableViewCell::layoutSubviews();
    if (!m_typeLabel)
        return;
    const int w = width();
    m_typeLabel->setGeometry(15, 12, 84, 18);
    m_invoiceStatus->setGeometry(w - 75, 12, 60, 18);
    m_invoiceStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_invoiceShareState->setGeometry(w - 120, 13, 40, 16);
    m_invoiceNameLabel->setGeometry(15, 36, w - 30, 22);
    m_taxTotalAmountLabel->setGeometry(15, 62, (w - 30) / 2, 18);
    m_taxSumLabel->setGeometry(15 + (w - 30) / 2, 62, (w - 30) / 2, 18);
    m_invoiceCodeLabel->setGeometry(15, 80, (w - 30) / 2, 16);
    m_modifyTimeLabel->setGeometry(15 + (w - 30) / 2, 80, (w - 30) / 2, 16);
}

#include "moc_RQMyInvoiceListCell.cpp"
