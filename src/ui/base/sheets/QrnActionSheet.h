#pragma once

#include "RQSheetViewDelegate.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QrnActionSheetDelegate;
class QrnDimButton;
class QrnSheetFoot;
class QrnSheetHead;
class QrnSheetView;
class QGraphicsOpacityEffect;

// The bottom action sheet: a column of text choices over a dimmed screen, with an optional
// title row and (styles 0 and 1) a cancel button. It lays itself over the key window when made;
// show slides it in. A tapped item is reported once, then the sheet leaves and deletes itself.
class QrnActionSheet : public QWidget, public RQSheetViewDelegate
{
    Q_OBJECT
public:
    enum Style : quint64 { StyleDefault = 0, StyleWeiChat = 1, StyleTable = 2 };
    using SelectBlock = std::function<void(qint64 index, const QString &title)>;

    static constexpr int kTag = 10008;
    static constexpr int kAnimationMs = 300;

    QrnActionSheet(const QString &title, quint64 style, const QStringList &itemTitles);
    static QrnActionSheet *initSheetWithTitle(const QString &title, quint64 style,
                                              const QStringList &itemTitles);

    void show();
    void dismiss();

    void setTitleTextFont(const QFont &font);
    void setTitleTextColor(const QColor &color);
    void setItemTextFont(const QFont &font);
    void setItemTextColor(const QColor &color);
    void setCancleTextFont(const QFont &font);
    void setCancleTextColor(const QColor &color);
    void setCancleTitle(const QString &title);
    void setIsUnifyCancleAction(bool unify);
    void didFinishSelectIndex(const SelectBlock &block) { m_selectBlock = block; }
    // The choice is answered once the sheet has left the screen, for an answer that opens a
    // window of its own (a file chooser) which the sheet must not stay under.
    void setAnswersAfterClosing(bool after) { m_answersAfterClosing = after; }

    QrnActionSheetDelegate *delegate() const { return m_delegate; }
    void setDelegate(QrnActionSheetDelegate *delegate) { m_delegate = delegate; }
    // Kept as the view's "tag", which the sweep before a forced navigation reads.
    int tag() const { return property("tag").toInt(); }
    void setTag(int tag) { setProperty("tag", tag); }

    QStringList dataSource() const { return m_dataSource; }
    quint64 sheetStyle() const { return m_sheetStyle; }
    double contentVH() const { return m_contentVH; }
    double contentViewY() const { return m_contentViewY; }
    double footViewY() const { return m_footViewY; }
    QrnDimButton *bgButton() const { return m_bgButton; }
    QWidget *contentView() const { return m_contentView; }
    QrnSheetView *sheetView() const { return m_sheetView; }
    QrnSheetHead *titleView() const { return m_titleView; }
    QrnSheetFoot *footView() const { return m_footView; }
    QWidget *marginView() const { return m_marginView; }
    // The style-1 band's opacity: 0 until the slide-in, 1 when shown.
    double marginAlpha() const;

    void sheetViewDidSelectIndex(qint64 index, const QString &selectTitle) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutStyle(const QString &title);
    void footButtonAction();
    void answer(qint64 index, const QString &selectTitle);
    void fadeMargin(double to);

    QStringList m_dataSource;
    quint64 m_sheetStyle = 0;
    double m_contentVH = 0;
    double m_contentViewY = 0;
    double m_footViewY = 0;
    bool m_dismissing = false;
    bool m_unified = false;
    bool m_answersAfterClosing = false;
    std::optional<std::pair<qint64, QString>> m_pendingAnswer;
    SelectBlock m_selectBlock;
    QrnActionSheetDelegate *m_delegate = nullptr;
    QrnDimButton *m_bgButton = nullptr;
    QWidget *m_contentView = nullptr;
    QrnSheetView *m_sheetView = nullptr;
    QrnSheetHead *m_titleView = nullptr;
    QrnSheetFoot *m_footView = nullptr;
    QWidget *m_marginView = nullptr;
    QGraphicsOpacityEffect *m_marginOpacity = nullptr;
};
