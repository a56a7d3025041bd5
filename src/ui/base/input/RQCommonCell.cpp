#include "RQCommonCell.h"

#include "DispersionAlignLabel.h"
#include "PlaceholderTextView.h"
#include "RQColor.h"
#include "RQCommonCellDelegate.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQNumber.h"
#include "RQStringCheck.h"
#include "SeparatorLineView.h"
#include "XKeyboardTextField.h"

#include <QLabel>
#include <QMouseEvent>
#include <optional>

namespace {

QColor placeholderGrey() { return RQColor::colorFromHexCode(QStringLiteral("999999")); }
QColor valueBlack() { return RQColor::colorFromHexCode(QStringLiteral("202020")); }
// The total price of a supplementary item stands out in this orange, found nowhere else.
QColor totalPriceOrange() { return QColor(250, 141, 26); }

enum class Placeholder { None, ValueLabel, ValueLabelKept, Input, LongInput };
enum class Rule { None, FlightOrTrain, Money, MoneyOnDecimalPad, Max60, Max32, MaxLengthOnInsert };

struct Preset
{
    std::optional<QString> caption; // none: the caption stays as it was
    Placeholder placeholderKind;
    QString placeholder;
    std::optional<qint64> keyboard; // of the single-line input
    std::optional<quint64> kind;
    Rule rule;
    std::optional<quint64> maxLength;
};

std::optional<Preset> presetFor(qint64 type)
{
    const auto choice = [](const char *caption, const char *placeholder, Rule rule = Rule::None) {
        return Preset{QString::fromUtf8(caption), Placeholder::ValueLabel, QString::fromUtf8(placeholder), {}, 1, rule, {}};
    };
    const auto city = [](const char *caption, const char *placeholder, Rule rule = Rule::None,
                         std::optional<qint64> keyboard = std::nullopt) {
        return Preset{QString::fromUtf8(caption), Placeholder::ValueLabelKept, QString::fromUtf8(placeholder), keyboard, 6, rule, {}};
    };
    const auto input = [](const char *caption, const char *placeholder, std::optional<qint64> keyboard, Rule rule) {
        return Preset{QString::fromUtf8(caption), Placeholder::Input, QString::fromUtf8(placeholder), keyboard, 5, rule, {}};
    };
    const auto longText = [](const char *caption, const char *placeholder) {
        return Preset{QString::fromUtf8(caption), Placeholder::LongInput, QString::fromUtf8(placeholder), {}, 4, Rule::None, {}};
    };
    const auto plain = [](const char *caption) {
        return Preset{QString::fromUtf8(caption), Placeholder::None, QString(), {}, 0, Rule::None, {}};
    };
    switch (type) {
    case 0: case 40: return longText("出差事由", "请填写出差事由");
    case 1: case 41: return choice("去程日期", "请选择日期");
    case 2: case 42: return choice("返程日期", "请选择日期");
    case 3: case 43: return choice("申请部门", "选择申请部门");
    case 4: case 44: return choice("申 请 人", "选择申请人");
    case 5: return Preset{QStringLiteral("配置的行啊"), Placeholder::None, QString(), {}, {}, Rule::MoneyOnDecimalPad, {}};
    case 6: case 45: return choice("预算部门", "请选择预算部门");
    case 7: return longText("补单事由", "请填写补单事由");
    case 8: return choice("事项类型", "请选择事项类型");
    case 9: return choice("费用类型", "请选择费用类型");
    case 10: return choice("预算险种", "请选择预算险种");
    case 11: {
        Preset preset = choice("事项类型", "请选择事项类型");
        preset.kind = 0;
        return preset;
    }
    case 12: return input("航班班号", "请填写航班班号", 1, Rule::FlightOrTrain);
    case 13: return choice("舱位等级", "请选择舱位等级");
    case 14: return choice("乘机人员", "请选择乘机人员", Rule::Max60);
    case 15: return city("出发城市", "请选择出发城市");
    case 16: return city("到达城市", "请选择到达城市");
    case 17: case 24: case 27: return choice("出发日期", "请选择日期");
    case 18: case 25: case 30: case 37: case 39: return input("合计金额", "请填写合计金额", 8, Rule::Money);
    case 19: return input("火车车次", "请填写火车车次", 1, Rule::FlightOrTrain);
    case 20: return choice("乘坐席别", "请选择乘坐席别");
    case 21: return choice("乘坐人员", "请选择乘坐人员", Rule::Max60);
    case 22: return city("出发城市", "请选择出发城市", Rule::Max32);
    case 23: return city("到达城市", "请选择达到城市", Rule::Max32);
    case 26: return input("乘车人员", "请填写乘车人员", 0, Rule::Max60);
    case 28: return input("出发地点", "请填写出发地点", 0, Rule::Max60);
    case 29: return input("到达地点", "请填写到达地点", 0, Rule::Max60);
    case 31: return choice("汽车类型", "请选择汽车类型");
    case 32: return input("酒店名称", "请填写酒店名称", 0, Rule::None);
    case 33: return city("入住城市", "请选择入住城市", Rule::Max60, 0);
    case 34: return choice("入住人员", "请选择入住人员", Rule::Max60);
    case 35: return choice("入住日期", "请选择入住日期");
    case 36: return choice("离店日期", "请选择离店日期");
    case 38: return choice("事项日期", "请选择日期");
    case 46: return plain("席      坐");
    case 47: return plain("总      价");
    case 48: return Preset{std::nullopt, Placeholder::None, QString(), {}, {}, Rule::None, {}};
    case 49: return choice("开始时间", "开始时间");
    case 50: {
        Preset preset = choice("", "结束时间");
        preset.caption = std::nullopt;
        return preset;
    }
    case 51: return choice("组织机构", "请选择组织机构");
    case 52: {
        Preset preset = input("申  请  人", "请填写申请人", std::nullopt, Rule::MaxLengthOnInsert);
        preset.maxLength = 100;
        return preset;
    }
    case 53: {
        Preset preset = input("单据编号", "请填写单据编号", std::nullopt, Rule::None);
        preset.maxLength = 100;
        return preset;
    }
    default: return std::nullopt;
    }
}

Rule ruleFor(qint64 type)
{
    const std::optional<Preset> preset = presetFor(type);
    return preset ? preset->rule : Rule::None;
}

void setTextColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

RQCommonCell::RQCommonCell(const QString &reuseIdentifier, QWidget *parent) : CommonTableViewCell(reuseIdentifier, parent)
{
    line()->setLineColor(RQColor::separatorColor());

    m_leftImageView = new QLabel(this);
    m_leftImageView->setObjectName(QStringLiteral("leftImageView"));
    m_leftLabel = new DispersionAlignLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    m_leftLabel->setMaxDispersionTextLength(4);
    m_leftLabel->setFont(RQFont::systemFontOfSize(15));
    m_leftLabel->setWordWrap(true);
    setTextColor(m_leftLabel, QPalette::WindowText, placeholderGrey());
    m_rightImageView = new QLabel(this);
    m_rightImageView->setObjectName(QStringLiteral("rightImageView"));
    m_rightImageView->setAlignment(Qt::AlignCenter);
    m_rightImageView->installEventFilter(this);
    m_rightLabel = new QLabel(this);
    m_rightLabel->setObjectName(QStringLiteral("rightLabel"));
    m_rightLabel->setFont(RQFont::systemFontOfSize(15));
    m_rightLabel->setWordWrap(true);
    setRightLabelColor(placeholderGrey());
    m_textField = new XKeyboardTextField(this);
    m_textField->setObjectName(QStringLiteral("textField"));
    m_textField->setFont(RQFont::systemFontOfSize(15));
    m_textField->setFrame(false);
    m_textField->alignTextWithLabels();
    setTextColor(m_textField, QPalette::Text, valueBlack());
    m_textField->setReturnKeyType(RQTextField::ReturnKeyDone);
    m_textField->setDelegate(this);
    connect(m_textField, &RQTextField::editingChanged, this, &RQCommonCell::textFieldTextChanged);
    m_textView = new PlaceholderTextView(this);
    m_textView->setObjectName(QStringLiteral("textView"));
    m_textView->setFont(RQFont::systemFontOfSize(15));
    m_textView->setPlaceholderFont(RQFont::systemFontOfSize(15));
    m_textView->setPlaceholderColor(placeholderGrey());
    setTextColor(m_textView, QPalette::Text, valueBlack());
    m_textView->setDelegate(this);
    m_wordCountLabel = new QLabel(this);
    m_wordCountLabel->setObjectName(QStringLiteral("wordCountLabel"));
    m_wordCountLabel->setFont(RQFont::systemFontOfSize(12));
    m_wordCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_wordCountLabel->setWordWrap(true);
    setTextColor(m_wordCountLabel, QPalette::WindowText, placeholderGrey());
    setSelectionStyle(SelectionStyleNone);
    setCellType(CellTypePlain);
}

void RQCommonCell::setRightLabelColor(const QColor &color)
{
    setTextColor(m_rightLabel, QPalette::WindowText, color);
}

QColor RQCommonCell::rightLabelColor() const
{
    return m_rightLabel->palette().color(QPalette::WindowText);
}

void RQCommonCell::setRightImage(const QString &name)
{
    m_rightImageView->setPixmap(name.isEmpty() ? QPixmap() : RQImage::pixmapNamed(name));
    m_rightImageView->setProperty("imageName", name);
    // Without an image the place is free: the counter of a long text lies there.
    m_rightImageView->setVisible(!name.isEmpty());
}

void RQCommonCell::setLeftImage(const QString &name)
{
    m_leftImageView->setPixmap(name.isEmpty() ? QPixmap() : RQImage::pixmapNamed(name));
    m_leftImageView->setProperty("imageName", name);
}

void RQCommonCell::setCellType(quint64 type)
{
    m_cellType = type;
    m_rightImageTappable = false;
    if (type > CellTypeTypingValue)
        return;
    const bool choice = type == CellTypeChoice || type == CellTypeChoice2 || type == CellTypeChoiceWithIndicator;
    setLeftImage(type == CellTypeChoiceWithIndicator ? QStringLiteral("指示器") : QString());
    if (choice)
        setRightImage(QStringLiteral("public_arrow_icon"));
    else if (type == CellTypeValueWithKeyboard)
        setRightImage(QStringLiteral("keyboard"));
    else if (type == CellTypeTypingValue)
        setRightImage(QStringLiteral("public_arrow_icon"));
    else
        setRightImage(QString());
    m_rightImageTappable = type == CellTypeValueWithKeyboard || type == CellTypeTypingValue;
    m_leftLabel->show();
    m_rightLabel->setVisible(type != CellTypeLongText && type != CellTypeTextInput && type != CellTypeTypingValue);
    m_textField->setVisible(type == CellTypeTextInput || type == CellTypeTypingValue);
    m_textView->setVisible(type == CellTypeLongText);
    m_wordCountLabel->setVisible(type == CellTypeLongText);
    if (type == CellTypeLongText)
        m_maxLength = 100;
    layoutSubviews();
}

void RQCommonCell::setInitializationType(qint64 type)
{
    m_textField->setInputView(nullptr);
    if (const std::optional<Preset> preset = presetFor(type)) {
        if (preset->caption)
            m_leftLabel->setText(*preset->caption);
        if (preset->kind)
            setCellType(*preset->kind);
        switch (preset->placeholderKind) {
        case Placeholder::ValueLabelKept:
            m_rightPlaceholder = preset->placeholder;
            [[fallthrough]];
        case Placeholder::ValueLabel:
            m_rightLabel->setText(preset->placeholder);
            break;
        case Placeholder::Input:
            textFieldPlaceholder(preset->placeholder);
            break;
        case Placeholder::LongInput:
            m_textView->setPlaceholder(preset->placeholder);
            break;
        case Placeholder::None:
            break;
        }
        if (preset->keyboard)
            m_textField->setKeyboardType(*preset->keyboard);
        if (preset->maxLength)
            m_maxLength = *preset->maxLength;
    }
    m_initializationType = type;
    updateConstraints();
    layoutSubviews();
}

bool RQCommonCell::isMoneyPreset() const
{
    const Rule rule = ruleFor(m_initializationType);
    return rule == Rule::Money
           || (rule == Rule::MoneyOnDecimalPad && m_textField->keyboardType() == RQTextField::KeyboardTypeDecimalPad);
}

void RQCommonCell::caculateNumberOfWordsWithText(const QString &text)
{
    if (m_maxLength == 0)
        return;
    m_wordCountLabel->setText(QStringLiteral("%1/%2").arg(text.size()).arg(m_maxLength));
    setTextColor(m_wordCountLabel, QPalette::WindowText, quint64(text.size()) > m_maxLength ? QColor(Qt::red) : placeholderGrey());
}

void RQCommonCell::setContent(const QString &content)
{
    m_content = content;
    caculateNumberOfWordsWithText(content);
    if (!content.isEmpty()) {
        if (!m_rightLabel->isHidden()) {
            m_rightLabel->setText(content);
            setRightLabelColor(m_initializationType == 47 ? totalPriceOrange() : valueBlack());
            if (m_cellType == CellTypeValueWithKeyboard || m_cellType == CellTypeTypingValue)
                m_textField->setText(content);
        }
        if (!m_textView->isHidden())
            m_textView->setText(content);
        if (!m_textField->isHidden())
            m_textField->setText(content);
        return;
    }
    setRightLabelColor(placeholderGrey());
    m_textView->setText(QString());
    m_textField->setText(QString());
    if (m_cellType == CellTypeValueWithKeyboard) {
        m_rightLabel->setText(m_rightPlaceholder);
        m_textField->hide();
        m_rightLabel->show();
    }
}

void RQCommonCell::setRightContent(const QString &content)
{
    m_rightContent = content;
    caculateNumberOfWordsWithText(content);
    if (content.isEmpty()) {
        setRightLabelColor(placeholderGrey());
        m_textView->setText(QString());
        m_textField->setText(QString());
    }
    if (!m_rightLabel->isHidden()) {
        m_rightLabel->setText(content);
        setRightLabelColor(valueBlack());
    }
    if (!m_textView->isHidden())
        m_textView->setText(content);
    if (!m_textField->isHidden())
        m_textField->setText(content);
}

void RQCommonCell::setLeftContent(const QString &content)
{
    m_leftLabel->setText(content);
    m_leftContent = content;
    m_leftLabel->show();
    updateConstraints();
    layoutSubviews();
    m_cellHeight = height();
}

void RQCommonCell::setRightPlaceholder(const QString &placeholder)
{
    if (m_cellType == CellTypeLongText)
        m_textView->setPlaceholder(placeholder);
    else if (m_cellType == CellTypeTextInput)
        textFieldPlaceholder(placeholder);
    else
        m_rightLabel->setText(placeholder);
    m_rightPlaceholder = placeholder;
}

void RQCommonCell::textFieldPlaceholder(const QString &placeholder)
{
    m_textField->setPlaceholderText(placeholder);
    setTextColor(m_textField, QPalette::PlaceholderText, RQColor::leftGrayTextColor());
}

void RQCommonCell::textFieldTextChanged()
{
    if (m_initializationType == 12 || m_initializationType == 19) {
        const QString upper = m_textField->text().toUpper();
        if (upper != m_textField->text()) {
            const int cursor = m_textField->cursorPosition();
            m_textField->setText(upper);
            m_textField->setCursorPosition(cursor);
        }
    }
    if (!m_delegate)
        return;
    const QString text = m_textField->text();
    m_delegate->tableViewCellTextChanged(this, text);
    if (m_cellType == CellTypeTypingValue)
        setContent(text);
}

bool RQCommonCell::textFieldShouldChangeCharactersInRange(RQTextField *textField, int location, int length,
                                                          const QString &replacement)
{
    const QString changed = RQStringCheck::replacingRange(textField->text(), location, length, replacement);
    switch (ruleFor(m_initializationType)) {
    case Rule::FlightOrTrain:
        return RQStringCheck::isFlightOrTrainNumber(changed) || changed.isEmpty() || replacement.isEmpty();
    case Rule::Money:
    case Rule::MoneyOnDecimalPad: {
        if (!isMoneyPreset())
            return true;
        QString fieldText = textField->text();
        const bool allowed = RQStringCheck::isValidMoneyWithTextField(fieldText, 10, location, length, replacement);
        if (fieldText != textField->text())
            textField->setText(fieldText);
        return allowed;
    }
    case Rule::Max60:
        return changed.size() <= 60;
    case Rule::Max32:
        return changed.size() <= 32;
    case Rule::MaxLengthOnInsert:
        return !(quint64(changed.size()) > m_maxLength && !replacement.isEmpty());
    case Rule::None:
        return true;
    }
    return true;
}

bool RQCommonCell::textFieldShouldReturn(RQTextField *textField)
{
    textField->resignFirstResponder();
    return false;
}

void RQCommonCell::textFieldDidEndEditing(RQTextField *textField)
{
    if (isMoneyPreset()) {
        const QString text = textField->text();
        if (text == QStringLiteral("0.")) {
            textField->setText(QStringLiteral("0.00"));
            if (m_delegate)
                m_delegate->tableViewCellTextChanged(this, QStringLiteral("0.00"));
        } else if (!text.isEmpty()) {
            textField->setText(RQNumber::roundingFormatWithFloat(RQNumber::doubleValue(text), 2));
        }
    }
    if (m_cellType == CellTypeTypingValue) {
        const QString text = textField->text();
        if (m_delegate)
            m_delegate->tableViewCellTextChanged(this, text);
        setCellType(CellTypeValueWithKeyboard);
        setRightImage(QStringLiteral("keyboard"));
        setContent(text);
    }
}

bool RQCommonCell::textViewShouldChangeTextInRange(RQTextView *textView, int, int, const QString &)
{
    // Cut back what ran past the limit at the next key; never in the middle of a composition.
    const QString text = textView->text();
    if (m_maxLength != 0 && quint64(text.size()) > m_maxLength && !textView->hasMarkedText())
        textView->setText(text.left(int(m_maxLength)));
    return true;
}

void RQCommonCell::textViewDidChange(RQTextView *textView)
{
    if (!textView->hasMarkedText())
        caculateNumberOfWordsWithText(textView->text());
    if (m_delegate)
        m_delegate->tableViewCellTextChanged(this, textView->text());
}

void RQCommonCell::rightImageViewTapped()
{
    if (m_textField->hasFocus()) {
        m_textField->resignFirstResponder();
        setCellType(CellTypeValueWithKeyboard);
        setRightImage(QStringLiteral("keyboard"));
        return;
    }
    // The input must show before it can take the focus.
    setCellType(CellTypeTypingValue);
    setRightImage(QStringLiteral("back111"));
    m_textField->becomeFirstResponder();
}

bool RQCommonCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rightImageView && event->type() == QEvent::MouseButtonRelease && m_rightImageTappable
        && m_rightImageView->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        rightImageViewTapped();
        return true;
    }
    return CommonTableViewCell::eventFilter(watched, event);
}

void RQCommonCell::updateConstraints()
{
    if (m_didUpdateConstraints)
        return;
    m_didUpdateConstraints = true;
    // Fixed once: callers give each row its own cell, or the same preset again.
    const QPixmap leftImage = m_leftImageView->pixmap();
    m_leftImageWidth = leftImage.isNull() ? 0 : leftImage.deviceIndependentSize().width();
    m_leftImageHeight = leftImage.isNull() ? 0 : std::min(92.0, leftImage.deviceIndependentSize().height());
    m_captionGap = leftImage.isNull() ? 15 : 25;
    m_captionInBand = m_cellType == CellTypeLongText;
}

void RQCommonCell::layoutSubviews()
{
    CommonTableViewCell::layoutSubviews();
    // The base lays out while the row's own parts are still being made.
    if (!m_wordCountLabel)
        return;
    const int W = width();
    const int H = height();

    const int leftImageWidth = int(m_leftImageWidth);
    m_leftImageView->setGeometry(10, 15, leftImageWidth, int(m_leftImageHeight));
    m_rightImageView->setGeometry(W - 15 - 40, (H - 92) / 2, 40, 92);
    const int captionLeft = 10 + leftImageWidth + m_captionGap;
    if (m_captionInBand)
        m_leftLabel->setGeometry(captionLeft, 12, 65, 20);
    else
        m_leftLabel->setGeometry(captionLeft, 0, 65, H);
    const int valueLeft = captionLeft + 65 + 40;
    m_rightLabel->setGeometry(valueLeft, 0, std::max(0, W - 25 - valueLeft), H);
    m_textField->setGeometry(valueLeft, (H - 44) / 2, std::max(0, W - 40 - valueLeft), 44);
    m_textView->setGeometry(valueLeft, 12, std::max(0, W - 25 - valueLeft), std::max(0, H - 12 - 8));
    m_wordCountLabel->setGeometry(W - 25 - 100, H - 8 - 15, 100, 15);
    m_rightImageView->raise();
    m_wordCountLabel->raise();
}

#include "moc_RQCommonCell.cpp"
