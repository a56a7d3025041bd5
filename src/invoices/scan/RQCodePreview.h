#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class RQCodeSource;

// What a camera source sees, filling the view (centred, cut at the long sides) under a scanner's
// overlay. It tells the source the size it is shown at.
class RQCodePreview : public QWidget
{
    Q_OBJECT
public:
    RQCodePreview(RQCodeSource *source, QWidget *parent);

    QImage frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<RQCodeSource> m_source;
    QImage m_frame;
};
