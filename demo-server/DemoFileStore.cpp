#include "DemoFileStore.h"

#include <QRandomGenerator>

QString DemoFileStore::newCode()
{
    QRandomGenerator *random = QRandomGenerator::system();
    return QStringLiteral("TVXF%1%2")
        .arg(random->generate64(), 16, 16, QLatin1Char('0'))
        .arg(random->generate64(), 16, 16, QLatin1Char('0'))
        .toUpper();
}

QString DemoFileStore::add(File file)
{
    do {
        file.code = newCode();
    } while (find(file.code));
    m_totalBytes += file.data.size();
    m_files.append(std::move(file));
    while (m_files.size() > 1 && (m_totalBytes > m_limitBytes || m_files.size() > MaxFiles)) {
        m_totalBytes -= m_files.first().data.size();
        m_files.removeFirst();
    }
    return m_files.last().code;
}

const DemoFileStore::File *DemoFileStore::find(const QString &code) const
{
    for (const File &file : m_files) {
        if (file.code == code)
            return &file;
    }
    return nullptr;
}

void DemoFileStore::clear()
{
    m_files.clear();
    m_totalBytes = 0;
}
