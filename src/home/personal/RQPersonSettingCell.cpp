#include "RQPersonSettingCell.h"

#include "RQColor.h"
#include "RQDisclosureArrow.h"
#include "RQFont.h"
#include "RQRowLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

struct PersonRowLook
{
    const char *caption;
    const char *placeholder;
    bool arrow;
};

// Rows 2202 to 2214, in order.
const PersonRowLook kPersonRowLooks[] = {
    {"手机号码", "请填写手机号码", true},   {"电子邮箱", "请填写电子邮箱", true}, {"中文姓名", "", false},
    {"英文姓", "请填写英文姓", true},       {"英文名", "请填写英文名", true},     {"国籍", "请选择国籍", true},
    {"生日", "请选择生日日期", true},       {"性别", "请选择性别", true},         {"身份证号", "请填写身份证号", true},
    {"证件类型", "", false},                {"证件号码", "", false},              {"有效期", "", false},
    {"签发地", "", false},
};

} // namespace

RQPersonSettingCell::RQPersonSettingCell(QWidget *parent) : BaseTableViewCell(identifier<RQPersonSettingCell>(), parent)
{
    m_headLabel = RQRowLabel::make(this, QStringLiteral("headLabel"), RQFont::UIFontSizeOften1(),
                                   RQColor::ordinaryMiddlingColor());

    // The value is shown, not typed here: a tap on the row opens its editor.
    m_textField = new QLineEdit(this);
    m_textField->setObjectName(QStringLiteral("valueField"));
    m_textField->setFont(RQFont::UIFontSizeOften1());
    m_textField->setReadOnly(true);
    m_textField->setFrame(false);
    m_textField->setFocusPolicy(Qt::NoFocus);
    m_textField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_textField->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_textField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }")
                                   .arg(RQColor::importantBlackColor().name()));
    setPlaceholderText(QStringLiteral("请填写内容"));
}

void RQPersonSettingCell::setPlaceholderText(const QString &text)
{
    m_textField->setPlaceholderText(text);
}

void RQPersonSettingCell::updateContent(const QString &content, quint64 type)
{
    m_textField->setText(content.isNull() ? QStringLiteral("") : content);
    m_textField->show();
    m_arrowShown = true;
    if (type >= 2202 && type <= 2214) {
        const PersonRowLook &look = kPersonRowLooks[type - 2202];
        m_headLabel->setText(QString::fromUtf8(look.caption));
        setPlaceholderText(QString::fromUtf8(look.placeholder));
        m_arrowShown = look.arrow;
    }
    layoutSubviews();
    update();
}

void RQPersonSettingCell::layoutSubviews()
{
    m_headLabel->setGeometry(15, 0, 100, height());
    const int right = m_arrowShown ? 35 : 15;
    m_textField->setGeometry(115, 0, qMax(0, width() - 115 - right), height());
}

void RQPersonSettingCell::paintEvent(QPaintEvent *event)
{
    BaseTableViewCell::paintEvent(event);
    if (!m_arrowShown)
        return;
    QPainter painter(this);
    RQDisclosureArrow::paint(painter, this);
}

#include "moc_RQPersonSettingCell.cpp"
