#include "SingleSupplementPersonSelectCell.h"

#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>

namespace {

QList<RQBaseButton *> travellerRowButtons(bool deletable)
{
    if (!deletable)
        return {};
    return {SWButton::buttonWithTitle(QStringLiteral("删除"), QColor(251, 70, 76), 2)};
}

} // namespace

SingleSupplementPersonSelectCell::SingleSupplementPersonSelectCell(RQTableView *tableView, bool deletable)
    : SWTableViewCell(QStringLiteral("SingleSupplementPersonSelectCell"), tableView, {}, travellerRowButtons(deletable))
{
    setObjectName(QStringLiteral("SingleSupplementPersonSelectCell"));
    QWidget *content = scrollViewContentView();
    m_captionLabel = new QLabel(content);
    m_captionLabel->setFont(RQFont::systemFontOfSize(15));
    m_captionLabel->setStyleSheet(QStringLiteral("color: #999999;"));
    m_nameLabel = new QLabel(content);
    m_nameLabel->setObjectName(QStringLiteral("travellerName"));
    m_nameLabel->setFont(RQFont::systemFontOfSize(15));
    m_nameLabel->setStyleSheet(QStringLiteral("color: #202020;"));
    m_nameLabel->setWordWrap(true);
    m_arrowView = new QLabel(content);
    m_arrowView->setPixmap(RQImage::pixmapNamed(QStringLiteral("public_arrow_icon")));
    m_arrowView->setAlignment(Qt::AlignCenter);
    for (QLabel *label : {m_captionLabel.data(), m_nameLabel.data(), m_arrowView.data()})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SingleSupplementPersonSelectCell::setLeftContent(const QString &caption, const QString &name, bool showDetailImage)
{
    m_captionLabel->setText(caption);
    m_nameLabel->setText(name);
    m_arrowView->setVisible(showDetailImage);
}

void SingleSupplementPersonSelectCell::layoutSubviews()
{
    SWTableViewCell::layoutSubviews();
    const int w = width() > 0 ? width() : 375;
    const int h = height() > 0 ? height() : 44;
    // Caption, name and arrow line up with the form's other rows (caption at 25, value at 130,
    // the arrow centred 35 from the right).
    m_captionLabel->setGeometry(kCaptionLeft, 0, 105, h);
    m_nameLabel->setGeometry(kCaptionLeft + 105, 0, w - kCaptionLeft - 105 - 45, h);
    m_arrowView->setGeometry(w - 15 - 40, (h - 20) / 2, 40, 20);
}

#include "moc_SingleSupplementPersonSelectCell.cpp"
