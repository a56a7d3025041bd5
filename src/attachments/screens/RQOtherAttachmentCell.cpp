#include "RQOtherAttachmentCell.h"

#include "BaseNavigationController.h"
#include "OtherAttachmentController.h"
#include "RQFont.h"
#include "RQOtherAttachmentView.h"

RQOtherAttachmentCell::RQOtherAttachmentCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("RQOtherAttachmentCell"), parent)
{
    setObjectName(QStringLiteral("otherAttachmentCell"));
    setSelectionStyle(SelectionStyleNone);
    // The image cell above it is captioned "附件" already; the files are the bill's other ones.
    m_nameLabel = new QLabel(QStringLiteral("其他附件"), this);
    m_nameLabel->setObjectName(QStringLiteral("otherAttachmentTitle"));
    m_nameLabel->setFont(RQFont::UIFontOfSize(15));
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("otherAttachmentMore"));
    m_button->setFont(RQFont::UIFontOfSize(13));
    m_button->setFlat(true);
    connect(m_button, &QPushButton::clicked, this, [this] { didClickLookOverMoreAttachment(); });
}

BaseNavigationController *RQOtherAttachmentCell::navigationCtrl() const
{
    return qobject_cast<BaseNavigationController *>(m_navigationCtrl.data());
}

void RQOtherAttachmentCell::setNavigationCtrl(BaseNavigationController *navigation)
{
    m_navigationCtrl = navigation;
}

double RQOtherAttachmentCell::heightForAttachmentCellWithTotalFiles(int total)
{
    if (total <= 0)
        return 0;
    if (total <= kRowsShown)
        return 70 + 44 * total;
    return 202;
}

QList<RQOtherAttachmentView *> RQOtherAttachmentCell::fileRows() const
{
    QList<RQOtherAttachmentView *> rows;
    for (RQOtherAttachmentView *row : findChildren<RQOtherAttachmentView *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (row->tag() == RQOtherAttachmentView::kRowTag)
            rows.append(row);
    }
    return rows;
}

void RQOtherAttachmentCell::setDataSource(const QList<RQAttachment> &files)
{
    const auto sameFiles = [](const QList<RQAttachment> &a, const QList<RQAttachment> &b) {
        if (a.size() != b.size())
            return false;
        for (int i = 0; i < a.size(); ++i) {
            if (a.at(i).dict != b.at(i).dict || a.at(i).name != b.at(i).name || a.at(i).url != b.at(i).url)
                return false;
        }
        return true;
    };
    if (!fileRows().isEmpty() && sameFiles(files, m_dataSource))
        return;
    m_dataSource = files;
    m_button->setText(QStringLiteral("一共%1个文件，点击查看更多...").arg(files.size()));
    m_button->setHidden(files.size() <= kRowsShown);
    for (RQOtherAttachmentView *row : fileRows())
        delete row;
    for (int i = 0; i < files.size() && i < kRowsShown; ++i) {
        auto *row = new RQOtherAttachmentView(this);
        row->setObjectName(QStringLiteral("otherAttachmentView_%1").arg(i));
        row->setDelegate(this);
        row->setAttachmentInfo(files.at(i));
        row->setTag(RQOtherAttachmentView::kRowTag);
        row->updateLineImageViewWithIsShow(i != files.size() - 1);
        row->show();
    }
    layoutSubviews();
}

void RQOtherAttachmentCell::didClickOtherAttachmentView(RQOtherAttachmentView *view)
{
    OtherAttachmentController::pushTOWebViewControllerWithNavigationCtrl(
        navigationCtrl(), view->attachmentInfo());
}

void RQOtherAttachmentCell::didClickLookOverMoreAttachment()
{
    auto *navigation = navigationCtrl();
    if (!navigation)
        return;
    auto *list = new OtherAttachmentController();
    list->setHelpDocs(m_dataSource);
    list->setTitle(m_nameLabel->text());
    navigation->pushViewController(list, true);
}

void RQOtherAttachmentCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_button)
        return;
    const int w = width() > 0 ? width() : 375;
    m_nameLabel->setGeometry(15, 0, w - 30, 30);
    const QList<RQOtherAttachmentView *> rows = fileRows();
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i)->setGeometry(0, 30 + 44 * i, w, 44);
    m_button->setGeometry(15, 30 + 44 * int(rows.size()) + 5, w - 30, 30);
}

#include "moc_RQOtherAttachmentCell.cpp"
