/*
 * Answers Qt translation lookups from a small compiled-in table, once install has registered an
 * instance with the application.
 */
#include "RQLocalizedStrings.h"

#include <QCoreApplication>
#include <cstring>

namespace {

struct Entry
{
    const char *context;
    const char *key;
    const char *text;
};

// "3 / 5", "12 张照片".
constexpr Entry kEntries[] = {
    {"PjPhotoBrowser", "of", "/"},
    {"PjPhotoBrowser", "photo", "张照片"},
    {"PjPhotoBrowser", "photos", "张照片"},
};

} // namespace

void RQLocalizedStrings::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    // The instance is a direct child of the application, which is how a repeated call finds it.
    // Without an application object nothing is installed.
    if (!app || app->findChild<RQLocalizedStrings *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    QCoreApplication::installTranslator(new RQLocalizedStrings(app));
}

QString RQLocalizedStrings::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!context || !sourceText)
        return {};
    for (const Entry &entry : kEntries) {
        if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.key, sourceText) == 0)
            return QString::fromUtf8(entry.text);
    }
    // A null text tells Qt this translator has no match, so it tries the others and finally falls
    // back to the source text.
    return {};
}

#include "moc_RQLocalizedStrings.cpp"
