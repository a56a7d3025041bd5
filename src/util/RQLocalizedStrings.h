#pragma once

#include <QTranslator>

// The application's own string table: the Chinese words for the texts that code looks up by a
// key with QCoreApplication::translate (the photo browser's "of" and "photos"). A key the table
// does not hold stays as it is.
class RQLocalizedStrings : public QTranslator
{
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    // Adds the table to the application (once; the application owns it).
    static void install();

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
