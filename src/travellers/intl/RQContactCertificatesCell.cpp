#include "RQContactCertificatesCell.h"

#include "NqUtilityButtons.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

namespace {

QLabel *certificateLabel(QWidget *parent, double size, const QColor &color, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(RQFont::UIFontOfSize(size));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QList<RQBaseButton *> certificateDeleteButtons(bool deletable)
{
    QList<RQBaseButton *> buttons;
    if (deletable)
        NqUtilityButtons::addUtilityButtonWithText(buttons, QStringLiteral("删除"), QColor(251, 70, 76));
    return buttons;
}

} // namespace

RQContactCertificatesCell::RQContactCertificatesCell(RQTableView *tableView, bool deletable, QWidget *parent)
    : NqTableViewCell(QStringLiteral("RQContactCertificatesCell"), tableView, {}, certificateDeleteButtons(deletable), parent)
{
    QWidget *content = scrollViewContentView();
    m_nameLabel = certificateLabel(content, 16, RQColor::importantBlackColor(), "certificateName");
    m_numberLabel = certificateLabel(content, 16, RQColor::importantBlackColor(), "certificateNumber");
    m_detailLabel = certificateLabel(content, 14, RQColor::ordinaryDeepColor(), "certificateDetail");
}

void RQContactCertificatesCell::setIsShowDetail(bool show)
{
    m_detailLabel->setVisible(show);
}

void RQContactCertificatesCell::setEntity(const RQCertificateEntity &entity)
{
    m_nameLabel->setText(entity.typeName());
    m_numberLabel->setText(m_isOutCompany ? entity.idNumber : entity.secretIdNumber());
    m_detailLabel->setText(QStringLiteral("%1  %2").arg(entity.validityDate, entity.nationalityValue()));
}

void RQContactCertificatesCell::layoutSubviews()
{
    NqTableViewCell::layoutSubviews();
    const int top = m_detailLabel->isVisible() ? 10 : 11;
    m_nameLabel->setGeometry(15, top, 110, 22);
    m_numberLabel->setGeometry(130, top, width() - 145, 22);
    m_detailLabel->setGeometry(15, 38, width() - 30, 18);
}

#include "moc_RQContactCertificatesCell.cpp"
