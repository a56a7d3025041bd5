#include "RQAlertSetIPView.h"

#include "AlertViewController.h"
#include "QrnActionSheet.h"
#include "RQAlertView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQKeyWindow.h"
#include "LoginVIPInf.h"
#include "RQLoginGate.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQStringCheck.h"
#include "RQTextField.h"
#include "RQUserDefaults.h"
#include "RequestCommomData.h"
#include "RequestIPPortData.h"
#include "RequestPlatformData.h"
#include "SeparatorLineView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSharedPointer>

namespace {
QPointer<RQAlertSetIPView> g_shown;

constexpr int kMargin = 12;
constexpr int kCaptionWidth = 78;
constexpr int kRowHeight = 34;
constexpr int kRowStep = 42;
constexpr int kButtonHeight = 36;

// Keyboard types of the platform: numbers and punctuation, and the number pad.
constexpr qint64 kKeyboardNumbersAndPunctuation = 2;
} // namespace

RQAlertSetIPView::RQAlertSetIPView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("RQAlertSetIPView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(palette);

    const int width = int(RQScreen::mainScreenBounds().width() * 0.9);
    int y = kMargin;
    m_ipGatewayTextField = addField(QStringLiteral("ipGatewayTextField"), QStringLiteral("QDR IP"), y,
                                    kKeyboardNumbersAndPunctuation);
    m_portGatewayTextField = addField(QStringLiteral("portGatewayTextField"), QStringLiteral("QDR 端口"),
                                      y += kRowStep, RQTextField::KeyboardTypeNumberPad);
    m_ipDvmobileTextField = addField(QStringLiteral("ipDvmobileTextField"), QStringLiteral("DV IP"), y += kRowStep,
                                     kKeyboardNumbersAndPunctuation);
    m_portDvmobileTextField = addField(QStringLiteral("portDvmobileTextField"), QStringLiteral("DV 端口"),
                                       y += kRowStep, RQTextField::KeyboardTypeNumberPad);
    m_platformTextField = addField(QStringLiteral("platformTextField"), QStringLiteral("platform"), y += kRowStep,
                                   RQTextField::KeyboardTypeDefault);

    y += kRowStep + 6;
    const int third = (width - 4 * kMargin) / 3;
    m_fastSelectedIPButton = addButton(QStringLiteral("fastSelectedIPButton"), QStringLiteral("快速切换IP"));
    m_fastSelectedIPButton->setGeometry(kMargin, y, third, kButtonHeight);
    m_modifyPlatformButton = addButton(QStringLiteral("modifyPlatformButton"), QStringLiteral("修改platform"));
    m_modifyPlatformButton->setGeometry(2 * kMargin + third, y, third, kButtonHeight);
    m_switchHttpsButton = addButton(QStringLiteral("switchHttpsButton"), QStringLiteral("https"));
    m_switchHttpsButton->setCheckable(true);
    m_switchHttpsButton->setGeometry(3 * kMargin + 2 * third, y, third, kButtonHeight);

    y += kButtonHeight + kMargin;
    const int half = (width - 3 * kMargin) / 2;
    m_cancelButton = addButton(QStringLiteral("cancelButton"), QStringLiteral("取消"));
    m_cancelButton->setGeometry(kMargin, y, half, kButtonHeight);
    m_okButton = addButton(QStringLiteral("okButton"), QStringLiteral("确定"));
    m_okButton->setGeometry(2 * kMargin + half, y, half, kButtonHeight);

    connect(m_fastSelectedIPButton, &QPushButton::clicked, this, [this] { pressFastSwitchIPButton(m_fastSelectedIPButton); });
    connect(m_modifyPlatformButton, &QPushButton::clicked, this, [this] { pressModifyPlatform(m_modifyPlatformButton); });
    connect(m_switchHttpsButton, &QPushButton::clicked, this, [this] { pressSwitchHttpsButton(m_switchHttpsButton); });
    connect(m_okButton, &QPushButton::clicked, this, [this] { pressOKButton(m_okButton); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { pressCancelButton(m_cancelButton); });

    // The shared settings store the production entry on first use; read after that.
    const QString platform = RequestCommomData::share()->platform;
    m_ipGatewayTextField->setText(RQUserDefaults::gatewayIPAddress());
    m_portGatewayTextField->setText(RQUserDefaults::gatewayIPPort());
    m_ipDvmobileTextField->setText(RQUserDefaults::dvmobileIPAddress());
    m_portDvmobileTextField->setText(RQUserDefaults::dvmobileIPPort());
    m_platformTextField->setText(platform);

    resize(width, y + kButtonHeight + kMargin);
}

RQTextField *RQAlertSetIPView::addField(const QString &name, const QString &caption, int y, qint64 keyboardType)
{
    const int width = int(RQScreen::mainScreenBounds().width() * 0.9);
    auto *label = new QLabel(caption, this);
    label->setFont(RQFont::systemFontOfSize(14));
    QPalette captionPalette = label->palette();
    captionPalette.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    label->setPalette(captionPalette);
    label->setGeometry(kMargin, y, kCaptionWidth, kRowHeight);
    // A field as every form of the application draws one: no box, dark text, a hairline under it.
    auto *field = new RQTextField(this);
    field->setObjectName(name);
    field->setFont(RQFont::systemFontOfSize(14));
    field->setFrame(false);
    QPalette fieldPalette = field->palette();
    fieldPalette.setColor(QPalette::Text, RQColor::importantBlackColor());
    fieldPalette.setColor(QPalette::PlaceholderText, RQColor::ordinaryMiddlingColor());
    fieldPalette.setColor(QPalette::Base, RQColor::whiteColor());
    field->setPalette(fieldPalette);
    auto *line = new SeparatorLineView(QRect(0, y + kRowHeight + (kRowStep - kRowHeight) / 2, width, 2), this);
    line->setSeparatorInset(QMarginsF(kMargin, 0, kMargin, 0));
    field->setKeyboardType(keyboardType);
    if (keyboardType == RQTextField::KeyboardTypeNumberPad)
        field->setInputMethodHints(Qt::ImhDigitsOnly);
    else if (keyboardType == kKeyboardNumbersAndPunctuation)
        field->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoAutoUppercase);
    field->setGeometry(kMargin + kCaptionWidth, y, width - 2 * kMargin - kCaptionWidth, kRowHeight);
    return field;
}

QPushButton *RQAlertSetIPView::addButton(const QString &name, const QString &title)
{
    auto *button = new QPushButton(title, this);
    button->setObjectName(name);
    button->setFont(RQFont::systemFontOfSize(14));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

RQAlertSetIPView *RQAlertSetIPView::showWithBlock(Block block)
{
    // The ninth quick tap may come again while the dialog is open; one dialog is enough.
    if (g_shown && g_shown->m_alertView && !g_shown->m_alertView->isClosed())
        return g_shown;
    auto *view = BaseView::xibView<RQAlertSetIPView>();
    view->m_block = std::move(block);
    auto *container = new RQAlertView();
    container->setContainerView(view);
    view->m_alertView = container;
    g_shown = view;
    container->showInView(nullptr);
    return view;
}

RQAlertSetIPView *RQAlertSetIPView::shownView()
{
    if (g_shown && g_shown->m_alertView && !g_shown->m_alertView->isClosed())
        return g_shown;
    return nullptr;
}

void RQAlertSetIPView::pressFastSwitchIPButton(QObject *)
{
    RQKeyWindow::endEditing();
    const QString address =
        RequestIPPortData::ip(RQUserDefaults::gatewayIPAddress(), RQUserDefaults::gatewayIPPort());
    const std::optional<RequestIPPortData> inUse = RequestIPPortData::searchIPPort(address);
    const QString title = QStringLiteral("正使用 %1").arg(inUse ? inUse->name : address);
    QStringList names;
    for (const RequestIPPortData &entry : RequestIPPortData::defaultIPPortDataArray())
        names.append(entry.name);
    auto *sheet = QrnActionSheet::initSheetWithTitle(title, QrnActionSheet::StyleDefault, names);
    sheet->setTag(kEnvironmentSheetTag);
    sheet->setDelegate(this);
    sheet->show();
}

void RQAlertSetIPView::pressModifyPlatform(QObject *)
{
    RQKeyWindow::endEditing();
    const QString title = QStringLiteral("正使用 %1").arg(RequestCommomData::share()->platform);
    QStringList items;
    for (const RequestPlatformData &entry : RequestPlatformData::defaultPlatformDataArray())
        items.append(QStringLiteral("%1 -> %2").arg(entry.platform, entry.name));
    auto *sheet = QrnActionSheet::initSheetWithTitle(title, QrnActionSheet::StyleDefault, items);
    sheet->setTag(kPlatformSheetTag);
    sheet->setDelegate(this);
    sheet->show();
}

void RQAlertSetIPView::sheetViewDidSelectIndex(qint64 index, const QString &, QrnActionSheet *sender)
{
    if (!sender)
        return;
    if (sender->tag() == kEnvironmentSheetTag) {
        const QList<RequestIPPortData> entries = RequestIPPortData::defaultIPPortDataArray();
        if (index < 0 || index >= entries.size())
            return;
        const RequestIPPortData &entry = entries.at(index);
        m_ipGatewayTextField->setText(entry.ipGateway);
        m_portGatewayTextField->setText(entry.portGateway);
        m_ipDvmobileTextField->setText(entry.ipDvmobile);
        m_portDvmobileTextField->setText(entry.portDvmobile);
        RequestCommomData::saveInImageURLType(entry.imageURLType);
    } else if (sender->tag() == kPlatformSheetTag) {
        const QList<RequestPlatformData> entries = RequestPlatformData::defaultPlatformDataArray();
        if (index < 0 || index >= entries.size())
            return;
        const QString platform = entries.at(index).platform;
        RequestCommomData::saveInUsePlatform(platform);
        m_platformTextField->setText(platform);
    }
}

void RQAlertSetIPView::pressOKButton(QObject *)
{
    const QString gatewayIP = m_ipGatewayTextField->text();
    const QString gatewayPort = m_portGatewayTextField->text();
    const QString dvmobileIP = m_ipDvmobileTextField->text();
    const QString dvmobilePort = m_portDvmobileTextField->text();
    const QString platform = m_platformTextField->text();
    if (!gatewayPort.isEmpty() && !RQStringCheck::isValidIPPort(gatewayPort)) {
        RQProgressHUB::showWithText(QStringLiteral("请填写正确的QDR 端口"));
        return;
    }
    // An address that names its own port beside a port entry would mean two ports.
    if (!gatewayPort.isEmpty() && !RequestIPPortData::portNamedBy(gatewayIP).isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("QDR 地址已带端口，请去掉地址中的端口或清空QDR 端口"));
        return;
    }
    if (!dvmobilePort.isEmpty() && !RequestIPPortData::portNamedBy(dvmobileIP).isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("DV 地址已带端口，请去掉地址中的端口或清空DV 端口"));
        return;
    }
    if (platform.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请填写platform"));
        return;
    }
    // The session and the stored sign belong to the host the user signed in to; they must not
    // travel with the first request to another one.
    const bool hostChanged = gatewayIP != RQUserDefaults::gatewayIPAddress()
                             || gatewayPort != RQUserDefaults::gatewayIPPort()
                             || dvmobileIP != RQUserDefaults::dvmobileIPAddress()
                             || dvmobilePort != RQUserDefaults::dvmobileIPPort();
    if (hostChanged) {
        if (RQLoginGate::isLogin())
            RQLoginGate::loginOut();
        // A remembered password survives sign-out, but its "sign" must not reach the new host.
        LoginVIPInf::forgetLoginVIPInf();
    }
    RequestCommomData::saveAndUpdateGatewayIP(gatewayIP, gatewayPort, dvmobileIP, dvmobilePort);
    RequestCommomData::saveInUsePlatform(platform);
    const Block block = m_block;
    if (block)
        block(gatewayIP, gatewayPort, dvmobileIP, dvmobilePort, platform);
    else
        RQProgressHUB::showWithText(QStringLiteral("修改成功"));
    pressCancelButton(m_okButton);
}

void RQAlertSetIPView::pressCancelButton(QObject *)
{
    if (m_alertView)
        m_alertView->close();
}

void RQAlertSetIPView::pressSwitchHttpsButton(QAbstractButton *sender)
{
    if (!sender)
        return;
    // A checkable button has already toggled itself on the click.
    if (!sender->isCheckable())
        sender->setChecked(!sender->isChecked());
}

AlertViewController *RQAlertSetIPView::alertPlatformView()
{
    auto field = QSharedPointer<QPointer<QLineEdit>>::create();
    auto *alert = AlertViewController::alertWithTitle(
        QStringLiteral("修改platform"), QStringLiteral("\n"), QStringLiteral("取消"), {}, QStringLiteral("确定"),
        [field](AlertAction *) {
            const QString text = *field ? (*field)->text() : QString();
            if (text.isEmpty()) {
                RQProgressHUB::showWithText(QStringLiteral("设置无效"));
                return;
            }
            RequestCommomData::saveInUsePlatform(text);
        });
    auto *edit = new QLineEdit(alert);
    edit->setObjectName(QStringLiteral("platformAlertTextField"));
    edit->setText(RequestCommomData::share()->platform);
    edit->setPlaceholderText(QStringLiteral("请输入platform"));
    edit->setClearButtonEnabled(true);
    *field = edit;
    alert->show();
    // The field takes the place of the (blank) message.
    const QRect message = alert->messageLabel()->geometry();
    alert->messageLabel()->hide();
    edit->setGeometry(message.x(), message.y() + (message.height() - 30) / 2, message.width(), 30);
    edit->show();
    return alert;
}

#include "moc_RQAlertSetIPView.cpp"
