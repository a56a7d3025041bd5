#pragma once

#include "BaseView.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>

class RQBaseButton;
class RQNoteViewDelegate;

// The notice panel at the foot of the home header: the texts of the first two notices, one
// above the other. Folded, only its top 45 points show, with the first text on one line;
// unfolded, the whole panel rests on the header's bottom edge. A tap or a vertical drag folds
// and unfolds it; the button at its foot opens the message list. The holder moves it.
class RQNoteView : public BaseView
{
    Q_OBJECT
public:
    // The fixed content around one text, and around two.
    static constexpr double kOneTextChrome = 64;
    static constexpr double kTwoTextChrome = 72;
    static constexpr double kFoldedStrip = 45;

    explicit RQNoteView(QWidget *parent = nullptr);

    QLabel *topImageView() const { return m_topImageView; }
    QLabel *label1() const { return m_label1; }
    QLabel *label2() const { return m_label2; }
    RQBaseButton *bottomBtn() const { return m_bottomBtn; }
    double label1Height() const { return m_label1Height; }
    double label2Height() const { return m_label2Height; }

    QStringList noteList() const { return m_noteList; }
    // Stores the texts (the first two count) and sizes the panel to them.
    void setNoteList(const QStringList &noteList);
    bool isOpen() const { return m_isOpen; }
    // Unfolded: the first text in full; folded: on one 16-point line. The holder moves the panel.
    void setIsOpen(bool open);
    RQNoteViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(RQNoteViewDelegate *delegate) { m_delegate = delegate; }

    double height1() const { return m_height1; }
    double height2() const { return m_height2; }
    // Where the panel rests folded and unfolded, in the holder's coordinates.
    double originY() const { return m_originY; }
    double minY() const { return m_minY; }

    void reloadBounds();
    void doNoteViewEndToOpen(bool open);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void bottomBtnClick();
    void selfViewTap();
    void layoutLabels();
    double textHeight(const QString &text) const;

    QLabel *m_topImageView = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    RQBaseButton *m_bottomBtn = nullptr;
    double m_label1Height = 0;
    double m_label2Height = 0;
    QStringList m_noteList;
    bool m_isOpen = false;
    RQNoteViewDelegate *m_delegate = nullptr;
    double m_height1 = 0;
    double m_height2 = 0;
    double m_originY = 0;
    double m_minY = 0;

    // One finger on the panel: a tap, or a drag once it moved.
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    QPoint m_lastGlobal;
    double m_startY = 0;
};
