#include "RQBillScreeningCell.h"

#include "BaseImageView.h"
#include "DispersionAlignLabel.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQStringSize.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <cmath>

namespace {

// Refuses an edit whose text would be longer than the limit, unless it only deletes: a paste that
// would pass it is refused whole, never cut.
class KeywordLengthValidator : public QValidator
{
public:
    KeywordLengthValidator(int limit, const QString *accepted, QObject *parent)
        : QValidator(parent), m_limit(limit), m_accepted(accepted)
    {
    }

    State validate(QString &input, int &) const override
    {
        return input.size() > m_limit && !onlyDeletes(*m_accepted, input) ? Invalid : Acceptable;
    }

    // `after` is `before` with one stretch taken out.
    static bool onlyDeletes(const QString &before, const QString &after)
    {
        if (after.size() >= before.size())
            return false;
        qsizetype head = 0;
        while (head < after.size() && after.at(head) == before.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < after.size() - head && after.at(after.size() - 1 - tail) == before.at(before.size() - 1 - tail))
            ++tail;
        return head + tail == after.size();
    }

private:
    int m_limit;
    const QString *m_accepted;
};

} // namespace

RQBillScreeningCell::RQBillScreeningCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_headImageView = new BaseImageView(this);
    m_headImageView->setImageName(QStringLiteral("screening_row_mark"));
    m_headImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_headLabel = new DispersionAlignLabel(this);
    m_tailLabel = new QLabel(this);
    m_tailLabel->setWordWrap(true);
    m_tailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tailTextField = new QLineEdit(this);
    m_tailTextField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tailTextField->setFrame(false);
    // The text as last accepted, which an edit is judged against.
    connect(m_tailTextField, &QLineEdit::textChanged, this, [this](const QString &text) { m_acceptedText = text; });
    m_tailTextField->setValidator(new KeywordLengthValidator(kMaxLength, &m_acceptedText, m_tailTextField));
    m_arrow = new QLabel(QStringLiteral("›"), this);
    m_arrow->setStyleSheet(QStringLiteral("color: %1; font-size: 20px;").arg(RQColor::leftGrayTextColor().name()));
    for (QWidget *each : {static_cast<QWidget *>(m_headLabel), static_cast<QWidget *>(m_tailLabel), static_cast<QWidget *>(m_tailTextField)})
        each->setFont(RQFont::UIFontOfSize(15));
    m_headLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tailLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The field refuses an edit past 100 characters (the validator); deleting is always possible.
    connect(m_tailTextField, &QLineEdit::textEdited, this, [this](const QString &text) { emit textEdited(m_type, text); });
}

QLabel *RQBillScreeningCell::headLabel() const
{
    return m_headLabel;
}

double RQBillScreeningCell::cellHeight(const QString &text, double screenWidth)
{
    const double height = RQStringSize::heightWithFont(text, RQFont::UIFontOfSize(15), screenWidth - 175);
    return height > 50 ? std::ceil(height) + 20 : 50;
}

void RQBillScreeningCell::setType(quint32 rowKind)
{
    m_type = rowKind;
    m_headImageView->show();
    m_headLabel->show();
    setHidesSeparator(false);
    m_tailTextField->hide();
    m_tailLabel->show();
    m_arrow->show();
    m_tailLabel->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::leftGrayTextColor().name()));
    switch (rowKind) {
    case 0:
        m_headLabel->setText(QStringLiteral("申请人"));
        m_tailLabel->setText(QString());
        break;
    case 1:
        m_headLabel->setText(QStringLiteral("单据状态"));
        m_tailLabel->setText(QStringLiteral("筛选单据状态"));
        break;
    case 3:
        m_headLabel->setText(m_listKind == 1 ? QStringLiteral("行程期间")
                             : m_listKind == 2 ? QStringLiteral("开票日期")
                                               : QStringLiteral("创建时间"));
        m_tailLabel->setText(QStringLiteral("开始时间"));
        // The start and the end read as one range.
        setHidesSeparator(true);
        break;
    case 4:
        m_headImageView->hide();
        m_headLabel->hide();
        m_tailLabel->setText(QStringLiteral("结束时间"));
        break;
    case 5:
    case 6:
    case 7: {
        static const char *heads[] = {"关键词", "发票名称", "发票号码"};
        static const char *holders[] = {"筛选单据号", "请填写发票名称", "请填写发票号码"};
        m_headLabel->setText(QString::fromUtf8(heads[rowKind - 5]));
        m_tailTextField->setPlaceholderText(QString::fromUtf8(holders[rowKind - 5]));
        m_tailTextField->setObjectName(QStringLiteral("screeningField%1").arg(rowKind));
        m_tailTextField->show();
        m_tailLabel->hide();
        m_arrow->hide();
        break;
    }
    default:
        break;
    }
}

void RQBillScreeningCell::setDataSource(const RQScreeningEntity &entity)
{
    QString text;
    switch (m_type) {
    case 0: text = entity.result.names; break;
    case 1: text = entity.nameString(); break;
    case 3: text = entity.startDate.isValid() ? entity.startDate.toString(QStringLiteral("yyyy-MM-dd")) : QString(); break;
    case 4: text = entity.endDate.isValid() ? entity.endDate.toString(QStringLiteral("yyyy-MM-dd")) : QString(); break;
    case 5: text = entity.keyWord; break;
    case 6: text = entity.invoice_name; break;
    case 7: text = entity.invoice_num; break;
    default: break;
    }
    if (m_type >= 5 && m_type <= 7) {
        if (m_tailTextField->text() != text)
            m_tailTextField->setText(text);
        return;
    }
    if (!text.isEmpty()) {
        m_tailLabel->setText(text);
        m_tailLabel->setStyleSheet(QStringLiteral("color: black;"));
    }
}

void RQBillScreeningCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width();
    m_headImageView->setGeometry(15, (height() - 14) / 2, 14, 14);
    m_headLabel->setGeometry(35, 0, 60, height());
    m_tailLabel->setGeometry(100, 0, w - 135, height());
    m_tailTextField->setGeometry(100, 0, w - 115, height());
    m_arrow->setGeometry(w - 28, 0, 15, height());
}

#include "moc_RQBillScreeningCell.cpp"
