#include "QrnActionSheet.h"

#include "QrnActionSheetDelegate.h"
#include "QrnDimButton.h"
#include "QrnOverlay.h"
#include "QrnSheetFoot.h"
#include "QrnSheetHead.h"
#include "QrnSheetView.h"
#include "RQColor.h"
#include "RQScreen.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainterPath>
#include <QPointer>
#include <utility>
#include <QPushButton>
#include <QRegion>

namespace {
constexpr double kDimAlpha = 0.35;

void setFrame(QWidget *view, double x, double y, double w, double h)
{
    view->setGeometry(qRound(x), qRound(y), qRound(w), qRound(h));
}

QRegion roundedRegion(const QSize &size, double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}
} // namespace

QrnActionSheet *QrnActionSheet::initSheetWithTitle(const QString &title, quint64 style,
                                                   const QStringList &itemTitles)
{
    return new QrnActionSheet(title, style, itemTitles);
}

QrnActionSheet::QrnActionSheet(const QString &title, quint64 style, const QStringList &itemTitles)
    : QWidget(nullptr)
    , m_dataSource(itemTitles)
    , m_sheetStyle(style)
{
    setObjectName(QStringLiteral("QrnActionSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setTag(kTag);
    QrnOverlay::attachToKeyWindow(this);

    const int R = QrnOverlay::sheetRowHeight();
    m_bgButton = new QrnDimButton(this);
    m_bgButton->setObjectName(QStringLiteral("bgButton"));
    m_bgButton->setAlpha(kDimAlpha);
    m_bgButton->show();

    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_contentView->show();

    m_footView = new QrnSheetFoot(this);
    m_footView->show();

    m_sheetView = new QrnSheetView(m_contentView);
    m_sheetView->setCellHeight(R);
    m_sheetView->setDelegate(this);
    m_sheetView->setDataSource(itemTitles);
    m_sheetView->show();

    if (style > StyleTable) {
        // A style without a layout would leave an invisible view that takes every tap.
        hide();
        deleteLater();
        return;
    }
    layoutStyle(title);
}

void QrnActionSheet::layoutStyle(const QString &title)
{
    const QRectF bounds = RQScreen::mainScreenBounds();
    const double W = bounds.width(), H = bounds.height();
    const int R = QrnOverlay::sheetRowHeight();

    m_bgButton->setGeometry(0, 0, qRound(W), qRound(H));
    connect(m_bgButton, &QPushButton::clicked, this, &QrnActionSheet::dismiss);

    const bool hasTitle = !title.isEmpty();
    if (hasTitle) {
        m_titleView = new QrnSheetHead(m_contentView);
        m_titleView->headLabel()->setText(title);
        m_titleView->show();
    }
    const double T = hasTitle ? R : 0;
    m_contentVH = R * (m_dataSource.size() + (hasTitle ? 1 : 0));

    double cap = 0;
    switch (m_sheetStyle) {
    case StyleDefault: cap = H - 50 - (R + 12); break;
    case StyleWeiChat: cap = H - 50 - (R + 6); break;
    default: cap = H - 100; break;
    }
    const bool capped = m_contentVH > cap;
    if (capped)
        m_contentVH = cap;

    const double width = m_sheetStyle == StyleDefault ? W - 12 : W;
    const double x = m_sheetStyle == StyleDefault ? 6 : 0;
    if (m_titleView)
        setFrame(m_titleView, 0, 0, width, R);
    setFrame(m_sheetView, 0, T, width, m_contentVH - T);
    setFrame(m_contentView, x, H, width, m_contentVH);

    switch (m_sheetStyle) {
    case StyleDefault:
        m_sheetView->setScrollEnabled(capped);
        m_footViewY = H - R - 6;
        m_contentViewY = H - R - m_contentVH - 12;
        setFrame(m_footView, 6, H + m_contentVH + 6, W - 12, R);
        m_contentView->installEventFilter(this);
        m_footView->installEventFilter(this);
        m_contentView->setMask(roundedRegion(m_contentView->size(), 5));
        m_footView->setMask(roundedRegion(m_footView->size(), 5));
        break;
    case StyleWeiChat: {
        m_sheetView->setScrollEnabled(capped);
        m_footViewY = H - R;
        m_contentViewY = H - R - m_contentVH - 6;
        setFrame(m_footView, 0, m_footViewY + m_contentVH, W, R);
        m_footView->setTitleColors(RQColor::blackColor(), QrnOverlay::systemBlueColor());
        m_footView->setTitleFont(QrnOverlay::sheetFont());
        m_sheetView->setCellTextColor(RQColor::blackColor());
        m_sheetView->setDataSource(m_dataSource);
        m_marginView = new QWidget(this);
        m_marginView->setObjectName(QStringLiteral("marginView"));
        m_marginView->setAutoFillBackground(true);
        QPalette palette = m_marginView->palette();
        palette.setColor(QPalette::Window, QrnOverlay::marginBandColor());
        m_marginView->setPalette(palette);
        setFrame(m_marginView, 0, H + m_contentVH - T, W, 6);
        // The band fades in with the slide and out with the dismissal.
        m_marginOpacity = new QGraphicsOpacityEffect(m_marginView);
        m_marginOpacity->setOpacity(0);
        m_marginView->setGraphicsEffect(m_marginOpacity);
        m_marginView->show();
        break;
    }
    default:
        m_sheetView->setScrollEnabled(true);
        m_contentViewY = H - m_contentVH;
        m_footView->hide();
        m_footView->setParent(nullptr);
        m_footView->deleteLater();
        m_footView = nullptr;
        if (m_titleView)
            m_titleView->headLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_sheetView->setCellTextColor(RQColor::blackColor());
        m_sheetView->setCellTextStyle(1);
        m_sheetView->setShowTableDivLine(true);
        m_sheetView->setDataSource(m_dataSource);
        break;
    }
    if (m_footView)
        connect(m_footView->footButton(), &QPushButton::clicked, this, &QrnActionSheet::dismiss);
}

bool QrnActionSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && (watched == m_contentView || watched == m_footView)) {
        auto *view = static_cast<QWidget *>(watched);
        view->setMask(roundedRegion(view->size(), 5));
    }
    return QWidget::eventFilter(watched, event);
}

void QrnActionSheet::show()
{
    if (m_sheetStyle > StyleTable)
        return;
    m_dismissing = false;
    QWidget::show();
    raise();
    const QRectF bounds = RQScreen::mainScreenBounds();
    const double W = bounds.width();
    const int R = QrnOverlay::sheetRowHeight();
    QRect contentTo, footTo, marginTo;
    switch (m_sheetStyle) {
    case StyleDefault:
        contentTo = QRect(6, qRound(m_contentViewY), qRound(W - 12), qRound(m_contentVH));
        footTo = QRect(6, qRound(m_footViewY), qRound(W - 12), R);
        break;
    case StyleWeiChat:
        contentTo = QRect(0, qRound(m_contentViewY), qRound(W), qRound(m_contentVH));
        footTo = QRect(0, qRound(m_footViewY), qRound(W), R);
        marginTo = QRect(0, qRound(m_footViewY - 6), qRound(W), 6);
        fadeMargin(1);
        break;
    default:
        contentTo = QRect(0, qRound(m_contentViewY), qRound(W), qRound(m_contentVH));
        break;
    }
    QrnOverlay::slide(this, kAnimationMs, {{m_contentView, contentTo}, {m_footView, footTo}, {m_marginView, marginTo}},
                      m_bgButton, kDimAlpha);
}

void QrnActionSheet::dismiss()
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    const QRectF bounds = RQScreen::mainScreenBounds();
    const double W = bounds.width(), H = bounds.height();
    const int R = QrnOverlay::sheetRowHeight();
    QRect contentTo, footTo, marginTo;
    switch (m_sheetStyle) {
    case StyleDefault:
        contentTo = QRect(6, qRound(H), qRound(W - 12), qRound(m_contentVH));
        footTo = QRect(6, qRound(H + m_contentVH), qRound(W - 12), R);
        break;
    case StyleWeiChat: {
        contentTo = QRect(0, qRound(H), qRound(W), qRound(m_contentVH));
        footTo = QRect(0, qRound(m_footViewY + m_contentVH), qRound(W), R);
        const int titleHeight = m_titleView ? m_titleView->height() : 0;
        marginTo = QRect(0, qRound(H) + m_contentView->height() + titleHeight, qRound(W), 6);
        fadeMargin(0);
        break;
    }
    default:
        contentTo = QRect(0, qRound(H), qRound(W), qRound(m_contentVH));
        break;
    }
    QPointer<QrnActionSheet> self(this);
    QrnOverlay::slide(this, kAnimationMs, {{m_contentView, contentTo}, {m_footView, footTo}, {m_marginView, marginTo}},
                      m_bgButton, 0, [self] {
                          if (!self)
                              return;
                          self->hide();
                          self->deleteLater();
                          if (auto answer = std::exchange(self->m_pendingAnswer, std::nullopt))
                              self->answer(answer->first, answer->second);
                      });
}

double QrnActionSheet::marginAlpha() const
{
    return m_marginOpacity ? m_marginOpacity->opacity() : 0;
}

void QrnActionSheet::fadeMargin(double to)
{
    if (!m_marginOpacity)
        return;
    QPointer<QGraphicsOpacityEffect> effect(m_marginOpacity);
    const double from = effect->opacity();
    QrnOverlay::animate(this, kAnimationMs, [effect, from, to](double t) {
        if (effect)
            effect->setOpacity(from + (to - from) * t);
    });
}

void QrnActionSheet::setTitleTextFont(const QFont &font)
{
    if (m_titleView)
        m_titleView->headLabel()->setFont(font);
}

void QrnActionSheet::setTitleTextColor(const QColor &color)
{
    if (!m_titleView || !color.isValid())
        return;
    QPalette palette = m_titleView->headLabel()->palette();
    palette.setColor(QPalette::WindowText, color);
    m_titleView->headLabel()->setPalette(palette);
}

void QrnActionSheet::setItemTextFont(const QFont &font)
{
    m_sheetView->setCellTextFont(font);
}

void QrnActionSheet::setItemTextColor(const QColor &color)
{
    if (!color.isValid())
        return;
    m_sheetView->setCellTextColor(color);
    m_sheetView->setDataSource(m_dataSource);
}

void QrnActionSheet::setCancleTextFont(const QFont &font)
{
    if (m_footView)
        m_footView->setTitleFont(font);
}

void QrnActionSheet::setCancleTextColor(const QColor &color)
{
    if (m_footView && color.isValid())
        m_footView->setTitleColors(color, QrnOverlay::systemBlueColor());
}

void QrnActionSheet::setCancleTitle(const QString &title)
{
    if (m_footView && !title.isNull())
        m_footView->footButton()->setText(title);
}

void QrnActionSheet::setIsUnifyCancleAction(bool unify)
{
    if (!unify || !m_footView || m_unified)
        return;
    m_unified = true;
    // Runs before the button's own dismissal, which connected first but finds the sheet leaving.
    disconnect(m_footView->footButton(), &QPushButton::clicked, this, &QrnActionSheet::dismiss);
    connect(m_footView->footButton(), &QPushButton::clicked, this, &QrnActionSheet::footButtonAction);
    connect(m_footView->footButton(), &QPushButton::clicked, this, &QrnActionSheet::dismiss);
}

void QrnActionSheet::footButtonAction()
{
    if (m_dataSource.isEmpty())
        return;
    sheetViewDidSelectIndex(m_dataSource.size(), m_footView->footButton()->text());
}

void QrnActionSheet::sheetViewDidSelectIndex(qint64 index, const QString &selectTitle)
{
    // A sheet on its way out has already given its answer.
    if (m_dismissing)
        return;
    if (m_answersAfterClosing)
        m_pendingAnswer = std::make_pair(index, selectTitle);
    else
        answer(index, selectTitle);
    dismiss();
}

void QrnActionSheet::answer(qint64 index, const QString &selectTitle)
{
    if (m_selectBlock)
        m_selectBlock(index, selectTitle);
    if (m_delegate) {
        m_delegate->sheetViewDidSelectIndex(index, selectTitle);
        m_delegate->sheetViewDidSelectIndex(index, selectTitle, this);
    }
}

#include "moc_QrnActionSheet.cpp"
