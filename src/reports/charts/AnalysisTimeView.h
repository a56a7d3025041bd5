#pragma once

#include <QWidget>
#include <functional>

class DispersionAlignLabel;
class QLabel;

// The period box of the pie screens: two framed boxes ("至" between them) for a month range, or
// one centred box for a year or a quarter. It shows the texts it is given and reports taps.
class AnalysisTimeView : public QWidget
{
    Q_OBJECT
public:
    enum Tap { Left, Right, Middle };

    static AnalysisTimeView *analysisTimeViewWithType(qint64 type, const QRect &frame, QWidget *parent = nullptr);

    qint64 type() const { return m_type; }
    // 0 range form, 1 single form.
    void setType(qint64 type);
    // One text fills the start (or single) box, two the start and end; any other count nothing.
    void loadLabelStringArray(const QStringList &texts);
    void setTapHandler(std::function<void(Tap)> handler) { m_tapHandler = std::move(handler); }

    DispersionAlignLabel *leftLabel() const { return m_leftLabel; }
    DispersionAlignLabel *rightLabel() const { return m_rightLabel; }
    QLabel *middleLabel() const { return m_middleLabel; }
    QWidget *leftView() const { return m_leftView; }
    QWidget *rightView() const { return m_rightView; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AnalysisTimeView(QWidget *parent);

    qint64 m_type = 0;
    DispersionAlignLabel *m_leftLabel = nullptr;
    DispersionAlignLabel *m_rightLabel = nullptr;
    QLabel *m_middleLabel = nullptr;
    QWidget *m_leftView = nullptr;
    QWidget *m_rightView = nullptr;
    std::function<void(Tap)> m_tapHandler;
};
