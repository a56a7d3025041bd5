#pragma once

#include <QLabel>
#include <QTextDocument>

// A label that draws its text justified, 8 points in from each side, with 11 points between
// paragraphs. Only the text given through setText is drawn.
class JustifiedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit JustifiedLabel(QWidget *parent = nullptr);
    JustifiedLabel(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString string() const { return m_string; }
    void setString(const QString &string);
    // The text laid out as it is drawn: justified paragraphs in the label's font and colour,
    // the system font of 12 points when the label has none.
    void formatString(QTextDocument *document) const;
    // Where the drawn text lies: the label's box less 8 points on each side.
    QRectF textRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initilizer();

    QString m_string;
};
