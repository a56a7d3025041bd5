#include "CoreDataManager.h"

#include "RQFileManager.h"
#include "RQSqlConnection.h"
#include "RQSqlEngine.h"
#include "RQSqlModule.h"
#include "RQSqlQuery.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QtDebug>
#include <functional>

namespace {

using Type = CoreDataEntity::AttributeType;

const QString kPrimaryKey = QStringLiteral("Z_PK");
const QString kExtra = QStringLiteral("Z_EXTRA");
const QString kObjectID = QStringLiteral("objectID");
constexpr int kMaxDepth = 16;

CoreDataManager *s_override = nullptr;
CoreDataManager *s_instance = nullptr;
CoreDataManager::TroubleHandler s_troubleHandler;

// Every name reaching SQL text has passed CoreDataEntity::isValidName; quoting is a second fence.
QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString linkColumn(const QString &relationshipName)
{
    return QStringLiteral("Z_REL_") + relationshipName;
}

QString sqlType(Type type)
{
    switch (type) {
    case Type::String:
        return QStringLiteral("TEXT");
    case Type::Integer:
    case Type::Boolean:
        return QStringLiteral("INTEGER");
    case Type::Double:
        return QStringLiteral("REAL");
    case Type::Transformable:
        return QStringLiteral("BLOB");
    }
    return QStringLiteral("BLOB");
}

bool isNil(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool isList(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QVariantList || id == QMetaType::QStringList;
}

bool isScalar(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

QByteArray serialise(const QVariant &value, bool *ok)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << value;
    *ok = stream.status() == QDataStream::Ok;
    return data;
}

QVariant deserialise(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_6_0);
    QVariant value;
    stream >> value;
    return stream.status() == QDataStream::Ok ? value : QVariant();
}

// The column form of a value for a declared attribute; invalid when the value does not fit
// the column (it then travels with the row's other keys instead).
QVariant columnValue(Type type, const QVariant &value)
{
    switch (type) {
    case Type::String:
        if (isScalar(value))
            return value.toString();
        return {};
    case Type::Integer: {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (ok && isScalar(value))
            return number;
        if (value.metaType().id() == QMetaType::Bool)
            return qlonglong(value.toBool());
        return {};
    }
    case Type::Double: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok && isScalar(value) ? QVariant(number) : QVariant();
    }
    case Type::Boolean: {
        if (value.metaType().id() == QMetaType::QString) {
            const QString text = value.toString().trimmed().toLower();
            if (text == QLatin1String("true") || text == QLatin1String("yes"))
                return qlonglong(1);
            if (text == QLatin1String("false") || text == QLatin1String("no") || text.isEmpty())
                return qlonglong(0);
            bool ok = false;
            const qlonglong number = text.toLongLong(&ok);
            return ok ? QVariant(qlonglong(number != 0)) : QVariant();
        }
        if (isScalar(value))
            return qlonglong(value.toBool());
        return {};
    }
    case Type::Transformable: {
        bool ok = false;
        const QByteArray data = serialise(value, &ok);
        return ok ? QVariant(data) : QVariant();
    }
    }
    return {};
}

QVariant fromColumn(Type type, const QVariant &stored)
{
    switch (type) {
    case Type::String:
        return stored.toString();
    case Type::Integer:
        return stored.toLongLong();
    case Type::Double:
        return stored.toDouble();
    case Type::Boolean:
        return stored.toLongLong() != 0;
    case Type::Transformable:
        return deserialise(stored.toByteArray());
    }
    return stored;
}

QVariantMap decodeExtra(const QVariant &stored)
{
    return deserialise(stored.toByteArray()).toMap();
}

QByteArray encodeExtra(const QVariantMap &extra)
{
    QVariantMap saveable;
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
        bool ok = false;
        serialise(it.value(), &ok);
        if (ok)
            saveable.insert(it.key(), it.value());
        else
            qWarning("CoreDataManager: value under %s cannot be stored; left out", qPrintable(it.key()));
    }
    bool ok = false;
    return serialise(saveable, &ok);
}

// Rows appear once each: every row form carries its own object id.
QVariantList withoutRepeats(const QVariantList &rows)
{
    QVariantList unique;
    QSet<QString> seen;
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        const QString id = map.value(kObjectID).toString();
        if (!id.isEmpty()) {
            if (seen.contains(id))
                continue;
            seen.insert(id);
        } else if (unique.contains(row)) {
            continue;
        }
        unique.append(row);
    }
    return unique;
}

} // namespace

CoreDataManager::CoreDataManager(const QString &filePath, const CoreDataModel &model, QObject *parent)
    : QObject(parent), m_path(filePath), m_model(model)
{
    m_model.complete();
    open();
}

CoreDataManager::~CoreDataManager()
{
    if (s_override == this)
        s_override = nullptr;
    closeConnection();
}

CoreDataManager *CoreDataManager::sharedInstance()
{
    if (s_override)
        return s_override;
    // Made once, under the language's once-only guard, and kept until the process ends.
    static CoreDataManager *instance = s_instance = new CoreDataManager(sqliteURL());
    return instance;
}

void CoreDataManager::setSharedInstance(CoreDataManager *manager)
{
    s_override = manager;
}

QString CoreDataManager::crashAlertMessage()
{
    return QStringLiteral("数据库异常,请联系客服人员,或者重新安装app");
}

void CoreDataManager::setTroubleHandler(TroubleHandler handler)
{
    s_troubleHandler = std::move(handler);
    if (!s_troubleHandler)
        return;
    for (CoreDataManager *store : {s_override, s_instance}) {
        if (store && store->m_state != StoreState::Opened && !store->m_troubleTold)
            store->showCrashAlertView();
    }
}

void CoreDataManager::showCrashAlertView()
{
    if (!s_troubleHandler || m_troubleTold)
        return;
    m_troubleTold = true;
    s_troubleHandler(*this);
}

std::optional<qint64> CoreDataManager::rowCountInFile(const QString &filePath, const QString &entityName)
{
    if (!CoreDataEntity::isValidName(entityName) || !QFileInfo(filePath).isFile())
        return std::nullopt;
    RQSqlEngine *engine = RQSqlModule::engine();
    if (!engine)
        return std::nullopt;
    QString failure;
    const std::unique_ptr<RQSqlConnection> connection = engine->open(filePath, true, &failure);
    if (!connection)
        return std::nullopt;
    const std::unique_ptr<RQSqlQuery> query = connection->query();
    if (query->exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(entityName))) && query->next())
        return query->value(0).toLongLong();
    return std::nullopt;
}

// ---- files ----

QString CoreDataManager::applicationDocumentsDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString CoreDataManager::documentPath()
{
    return applicationDocumentsDirectory();
}

QString CoreDataManager::sqliteURL()
{
    return applicationDocumentsDirectory() + QStringLiteral("/coreData.sqlite");
}

QString CoreDataManager::directoryForDocuments(const QString &folder)
{
    const QString path = documentPath() + QLatin1Char('/') + folder;
    QDir().mkpath(path);
    return path;
}

QString CoreDataManager::pathForDocuments(const QString &fileName, const QString &folder)
{
    return directoryForDocuments(folder) + QLatin1Char('/') + fileName;
}

QString CoreDataManager::objectIDFor(const QString &entityName, qint64 primaryKey)
{
    return QStringLiteral("tvx-store:///%1/p%2").arg(entityName).arg(primaryKey);
}

bool CoreDataManager::parseObjectID(const QString &objectID, QString *entityName, qint64 *primaryKey)
{
    static const QRegularExpression pattern(QStringLiteral("^tvx-store:///([A-Za-z_][A-Za-z0-9_]*)/p([0-9]{1,18})$"));
    const QRegularExpressionMatch match = pattern.match(objectID);
    if (!match.hasMatch())
        return false;
    *entityName = match.captured(1);
    *primaryKey = match.captured(2).toLongLong();
    return true;
}

// ---- opening ----

void CoreDataManager::open()
{
    // A file the user may not read or write is not damaged: it is neither moved nor replaced.
    m_folderWithoutRights = findFolderWithoutRights();
    if (!m_folderWithoutRights.isEmpty()) {
        m_state = StoreState::Inaccessible;
        qWarning("CoreDataManager: no right to open the store in %s; it is left as it is", qPrintable(m_folderWithoutRights));
        showCrashAlertView();
        return;
    }
    // Without the module nothing can be read: the file is not damaged, so it stays where it is.
    QString missing;
    if (!RQSqlModule::engine(&missing)) {
        m_state = StoreState::Unavailable;
        qCritical("CoreDataManager: no store can be opened: %s", qPrintable(missing));
        showCrashAlertView();
        return;
    }
    for (;;) {
        QString failure;
        if (tryOpen(&failure)) {
            m_state = m_tryCount == 0 ? StoreState::Opened : StoreState::Reopened;
            if (m_state == StoreState::Reopened)
                showCrashAlertView();
            return;
        }
        qWarning("CoreDataManager: the store could not be opened: %s", qPrintable(failure));
        if (m_tryCount > 1) {
            m_state = StoreState::Unavailable;
            qCritical("CoreDataManager: no store could be opened; local data is unavailable");
            showCrashAlertView();
            return;
        }
        ++m_tryCount;
        moveStoreAside();
    }
}

QString CoreDataManager::findFolderWithoutRights() const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    // A folder still to be made: the nearest one that exists must take it. A file standing
    // where a folder should be is no question of rights.
    QString existing = folder;
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            return {};
        existing = parent;
    }
    if (!QFileInfo(existing).isDir())
        return {};
    // The store writes its log and lock files beside the file.
    QTemporaryFile probe(existing + QStringLiteral("/.tvx-store-probe-XXXXXX"));
    if (!probe.open())
        return existing;
    probe.remove();
    if (existing != folder)
        return {};
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        QFile file(m_path + QLatin1String(suffix));
        if (file.exists() && !file.open(QIODevice::ReadWrite))
            return folder;
    }
    return {};
}

bool CoreDataManager::tryOpen(QString *failure)
{
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath())) {
        *failure = QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    bool ok = false;
    m_connection = RQSqlModule::engine()->open(m_path, false, failure);
    if (m_connection) {
        const std::unique_ptr<RQSqlQuery> check = m_connection->query();
        if (!check->exec(QStringLiteral("PRAGMA quick_check")) || !check->next()) {
            *failure = check->lastError();
        } else if (check->value(0).toString() != QLatin1String("ok")) {
            *failure = check->value(0).toString();
        } else {
            check->finish();
            // A write-ahead log survives a killed process without a torn file.
            check->exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            check->finish();
            // With the log, NORMAL keeps every saved write through a killed process; only a
            // power cut may lose the last ones, and it saves a disk flush per write.
            check->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
            check->finish();
            ok = createSchema(failure);
            if (ok)
                restrictFilePermissions();
        }
    }
    if (!ok)
        closeConnection();
    return ok;
}

bool CoreDataManager::createSchema(QString *failure)
{
    if (!m_connection->transaction()) {
        *failure = m_connection->lastError();
        return false;
    }
    bool ok = true;
    for (const QString &name : m_model.entityNames()) {
        const CoreDataEntity entity = m_model.entity(name);
        QList<std::pair<QString, QString>> columns;
        columns.append({kExtra, QStringLiteral("BLOB")});
        for (const CoreDataEntity::Attribute &attribute : entity.attributes())
            columns.append({attribute.name, sqlType(attribute.type)});
        for (const CoreDataEntity::Relationship &relationship : entity.relationships()) {
            if (!relationship.toMany)
                columns.append({linkColumn(relationship.name), QStringLiteral("INTEGER")});
        }

        QStringList definitions{quoted(kPrimaryKey) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")};
        for (const auto &[column, type] : columns)
            definitions.append(quoted(column) + QLatin1Char(' ') + type);
        const std::unique_ptr<RQSqlQuery> query = m_connection->query();
        if (!query->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(quoted(name), definitions.join(QStringLiteral(", "))))) {
            *failure = query->lastError();
            ok = false;
            break;
        }

        // Columns added to the model since the file was made join the existing table.
        QSet<QString> existing;
        if (!query->exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(name)))) {
            *failure = query->lastError();
            ok = false;
            break;
        }
        while (query->next())
            existing.insert(query->value(1).toString());
        for (const auto &[column, type] : columns) {
            if (existing.contains(column))
                continue;
            if (!query->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(name), quoted(column), type))) {
                *failure = query->lastError();
                ok = false;
                break;
            }
        }
        if (!ok)
            break;
        for (const QStringList &index : entity.indexes()) {
            QStringList quotedColumns;
            for (const QString &column : index)
                quotedColumns.append(quoted(column));
            const QString indexName = QStringLiteral("Z_IDX_%1_%2").arg(name, index.join(QLatin1Char('_')));
            if (!query->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                .arg(quoted(indexName), quoted(name), quotedColumns.join(QStringLiteral(", "))))) {
                *failure = query->lastError();
                ok = false;
                break;
            }
        }
        if (!ok)
            break;
    }
    if (ok && !m_connection->commit()) {
        *failure = m_connection->lastError();
        ok = false;
    }
    if (!ok)
        m_connection->rollback();
    return ok;
}

void CoreDataManager::restrictFilePermissions() const
{
    // The store holds identity numbers and unsent plans: the owner alone may read it.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString file = m_path + QLatin1String(suffix);
        if (QFileInfo::exists(file))
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

void CoreDataManager::closeConnection()
{
    m_connection.reset();
}

void CoreDataManager::moveStoreAside()
{
    closeConnection();
    if (!QFileInfo::exists(m_path))
        return;
    // The unreadable file may still hold unsent plans: keep it beside the new store.
    const QString target = RQFileManager::damagedCopyPath(m_path);
    if (!QFile::rename(m_path, target)) {
        qWarning("CoreDataManager: the damaged store could not be moved aside");
        return;
    }
    m_movedAside.append(target);
    qWarning("CoreDataManager: damaged store moved to %s; a new store is started", qPrintable(target));
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const QString companion = m_path + QLatin1String(suffix);
        if (QFileInfo::exists(companion))
            QFile::rename(companion, target + QLatin1String(suffix));
    }
}

// ---- helpers ----

std::unique_ptr<RQSqlQuery> CoreDataManager::statement() const
{
    return m_connection->query();
}

bool CoreDataManager::begin()
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "CoreDataManager", "used off its own thread");
    if (!isOpen())
        return false;
    if (m_transactionDepth > 0)
        return true; // inside performTransaction: its transaction holds this write too
    if (!m_connection->transaction()) {
        qWarning("CoreDataManager: cannot begin a transaction: %s", qPrintable(m_connection->lastError()));
        return false;
    }
    return true;
}

bool CoreDataManager::commit(bool ok)
{
    if (m_transactionDepth > 0) {
        if (!ok)
            m_transactionFailed = true;
        return ok;
    }
    if (ok && m_connection->commit())
        return true;
    if (ok)
        qWarning("CoreDataManager: save failed: %s", qPrintable(m_connection->lastError()));
    m_connection->rollback();
    return false;
}

bool CoreDataManager::performTransaction(const std::function<bool()> &work)
{
    if (m_transactionDepth > 0) {
        const bool ok = work();
        if (!ok)
            m_transactionFailed = true;
        return ok;
    }
    if (!begin())
        return false;
    m_transactionDepth = 1;
    m_transactionFailed = false;
    bool ok = work();
    m_transactionDepth = 0;
    ok = ok && !m_transactionFailed;
    m_transactionFailed = false;
    return commit(ok);
}

bool CoreDataManager::exec(RQSqlQuery &query, const char *what)
{
    if (query.exec())
        return true;
    qWarning("CoreDataManager: %s failed: %s", what, qPrintable(query.lastError()));
    return false;
}

CoreDataEntity CoreDataManager::entityOrWarn(const QString &entityName) const
{
    const CoreDataEntity entity = m_model.entity(entityName);
    if (!entity.isValid())
        qWarning("CoreDataManager: no entity named %s", qPrintable(entityName));
    return entity;
}

bool CoreDataManager::validCondition(const CoreDataEntity &entity, const CoreDataCondition &condition) const
{
    for (const CoreDataCondition::Term &term : condition.terms()) {
        if (!entity.hasAttribute(term.attribute)) {
            qWarning("CoreDataManager: %s has no attribute %s to select by", qPrintable(entity.name()),
                     qPrintable(term.attribute));
            return false;
        }
    }
    return true;
}

std::optional<QList<qint64>> CoreDataManager::selectKeys(const CoreDataEntity &entity, const CoreDataCondition &condition,
                                                         const Selection &selection)
{
    if (!entity.isValid() || !isOpen() || !validCondition(entity, condition))
        return std::nullopt;
    if (selection.sortKey && !entity.hasAttribute(*selection.sortKey)) {
        qWarning("CoreDataManager: %s has no attribute %s to sort by", qPrintable(entity.name()),
                 qPrintable(*selection.sortKey));
        return std::nullopt;
    }

    QStringList clauses;
    QVariantList bindings;
    for (const CoreDataCondition::Term &term : condition.terms()) {
        if (isNil(term.value)) {
            clauses.append(quoted(term.attribute) + QStringLiteral(" IS NULL"));
            continue;
        }
        const QVariant bound = columnValue(entity.attribute(term.attribute)->type, term.value);
        if (!bound.isValid())
            return QList<qint64>(); // a value no column can hold matches nothing
        clauses.append(quoted(term.attribute) + QStringLiteral(" = ?"));
        bindings.append(bound);
    }

    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(quoted(kPrimaryKey), quoted(entity.name()));
    if (!clauses.isEmpty())
        sql += QStringLiteral(" WHERE ") + clauses.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ");
    if (selection.sortKey)
        sql += quoted(*selection.sortKey) + (selection.ascending ? QStringLiteral(" ASC, ") : QStringLiteral(" DESC, "));
    sql += quoted(kPrimaryKey);
    sql += QStringLiteral(" LIMIT ? OFFSET ?");
    bindings.append(selection.limit);
    bindings.append(selection.offset);

    const std::unique_ptr<RQSqlQuery> query = statement();
    query->prepare(sql);
    for (const QVariant &value : std::as_const(bindings))
        query->addBindValue(value);
    if (!exec(*query, "select"))
        return std::nullopt;
    QList<qint64> keys;
    while (query->next())
        keys.append(query->value(0).toLongLong());
    return keys;
}

std::optional<QList<qint64>> CoreDataManager::selectKeys(const CoreDataEntity &entity, const CoreDataCondition &condition)
{
    return selectKeys(entity, condition, Selection());
}

QVariantList CoreDataManager::rowsFor(const CoreDataEntity &entity, const QList<qint64> &keys, bool refresh, int depth)
{
    QVariantList rows;
    for (qint64 key : keys) {
        QSet<QString> traversed;
        std::optional<QVariantMap> row = rowForm(entity, key, traversed);
        if (!row)
            continue;
        rows.append(refresh ? refreshed(entity, *row, depth) : *row);
    }
    return withoutRepeats(rows);
}

std::optional<QVariantMap> CoreDataManager::rowForm(const CoreDataEntity &entity, qint64 key, QSet<QString> &traversed)
{
    const QString objectID = objectIDFor(entity.name(), key);
    if (traversed.size() > 10000)
        return std::nullopt;
    traversed.insert(objectID);

    const std::unique_ptr<RQSqlQuery> query = statement();
    query->prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(quoted(entity.name()), quoted(kPrimaryKey)));
    query->addBindValue(key);
    if (!exec(*query, "read") || !query->next())
        return std::nullopt;

    QVariantMap row = decodeExtra(query->value(kExtra));
    for (const CoreDataEntity::Attribute &attribute : entity.attributes()) {
        const QVariant stored = query->value(attribute.name);
        if (!stored.isNull())
            row.insert(attribute.name, fromColumn(attribute.type, stored));
    }
    row.insert(kObjectID, objectID);

    QMap<QString, qint64> toOneLinks;
    for (const CoreDataEntity::Relationship &relationship : entity.relationships()) {
        if (!relationship.toMany) {
            const QVariant link = query->value(linkColumn(relationship.name));
            if (!link.isNull())
                toOneLinks.insert(relationship.name, link.toLongLong());
        }
    }
    query->finish();

    for (const CoreDataEntity::Relationship &relationship : entity.relationships()) {
        const CoreDataEntity destination = m_model.entity(relationship.destinationEntity);
        if (relationship.toMany) {
            const std::unique_ptr<RQSqlQuery> members = statement();
            members->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                                .arg(quoted(kPrimaryKey), quoted(destination.name()), quoted(linkColumn(relationship.inverseName))));
            members->addBindValue(key);
            QList<qint64> memberKeys;
            if (exec(*members, "read members")) {
                while (members->next())
                    memberKeys.append(members->value(0).toLongLong());
            }
            QVariantList memberRows;
            for (qint64 memberKey : std::as_const(memberKeys)) {
                if (auto member = rowForm(destination, memberKey, traversed))
                    memberRows.append(*member);
            }
            row.insert(relationship.name, memberRows);
        } else if (toOneLinks.contains(relationship.name)) {
            const qint64 link = toOneLinks.value(relationship.name);
            // A to-one link back to a row already being exported is left out.
            if (!traversed.contains(objectIDFor(destination.name(), link))) {
                if (auto related = rowForm(destination, link, traversed))
                    row.insert(relationship.name, *related);
            }
        }
    }
    return row;
}

QVariantMap CoreDataManager::refreshed(const CoreDataEntity &entity, const QVariantMap &row, int depth)
{
    QVariantMap result = row;
    if (depth > kMaxDepth)
        return result;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (!isList(it.value()))
            continue;
        const auto relationship = entity.relationship(it.key());
        if (!relationship || !relationship->toMany) {
            continue;
        }
        QVariantList members = it.value().toList();
        const QVariant keyValue = row.value(relationship->inverseName);
        if (!isNil(keyValue) && isScalar(keyValue)) {
            const CoreDataEntity destination = m_model.entity(relationship->destinationEntity);
            const auto keys = selectKeys(destination, CoreDataCondition::where(relationship->name, keyValue));
            if (keys && !keys->isEmpty()) {
                const QVariantList fresh = rowsFor(destination, *keys, true, depth + 1);
                if (!fresh.isEmpty())
                    members = fresh;
            }
        }
        result.insert(it.key(), withoutRepeats(members));
    }
    return result;
}

std::optional<qint64> CoreDataManager::insertRow(const CoreDataEntity &entity, const QVariantMap &values,
                                                 const QMap<QString, qint64> &links)
{
    QVariantMap extra;
    QStringList columns{quoted(kExtra)};
    QVariantList bindings;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() == kObjectID || isNil(it.value()) || entity.relationship(it.key()))
            continue;
        const auto attribute = entity.attribute(it.key());
        const QVariant column = attribute ? columnValue(attribute->type, it.value()) : QVariant();
        if (column.isValid()) {
            columns.append(quoted(it.key()));
            bindings.append(column);
        } else {
            extra.insert(it.key(), it.value());
        }
    }
    bindings.prepend(encodeExtra(extra));
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        columns.append(quoted(linkColumn(it.key())));
        bindings.append(it.value());
    }

    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    const std::unique_ptr<RQSqlQuery> query = statement();
    query->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(entity.name()), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    for (const QVariant &value : std::as_const(bindings))
        query->addBindValue(value);
    if (!exec(*query, "insert"))
        return std::nullopt;
    return query->lastInsertId().toLongLong();
}

bool CoreDataManager::insertObject(const CoreDataEntity &entity, const QVariantMap &dataDic)
{
    QVariantMap values;
    QList<std::pair<CoreDataEntity::Relationship, QVariantList>> children;
    for (auto it = dataDic.cbegin(); it != dataDic.cend(); ++it) {
        const auto relationship = entity.relationship(it.key());
        if (relationship) {
            if (relationship->toMany && isList(it.value()))
                children.append({*relationship, it.value().toList()});
            continue;
        }
        values.insert(it.key(), it.value());
    }
    const auto key = insertRow(entity, values, {});
    if (!key)
        return false;
    for (const auto &[relationship, array] : children) {
        if (!recursiveCategory(entity, *key, relationship, dataDic.value(relationship.inverseName), array))
            return false;
    }
    return true;
}

bool CoreDataManager::recursiveCategory(const CoreDataEntity &parent, qint64 parentKey,
                                        const CoreDataEntity::Relationship &relationship, const QVariant &foreignKeyValue,
                                        const QVariantList &dataArray)
{
    Q_UNUSED(parent);
    const CoreDataEntity destination = m_model.entity(relationship.destinationEntity);
    if (!destination.isValid())
        return false;
    for (const QVariant &element : dataArray) {
        const QVariantMap child = element.toMap();
        if (element.metaType().id() != QMetaType::QVariantMap)
            continue;
        QVariantMap values{{relationship.name, foreignKeyValue}};
        QList<std::pair<CoreDataEntity::Relationship, QVariantList>> grandChildren;
        for (auto it = child.cbegin(); it != child.cend(); ++it) {
            const auto nested = destination.relationship(it.key());
            if (isList(it.value())) {
                // An array under a name that is no relationship of the child is dropped.
                if (nested && nested->toMany)
                    grandChildren.append({*nested, it.value().toList()});
                continue;
            }
            if (nested)
                continue;
            values.insert(it.key(), it.value());
        }
        const auto childKey = insertRow(destination, values, {{relationship.inverseName, parentKey}});
        if (!childKey)
            return false;
        for (const auto &[nested, array] : grandChildren) {
            if (!recursiveCategory(destination, *childKey, nested, child.value(nested.inverseName), array))
                return false;
        }
    }
    return true;
}

bool CoreDataManager::updateRow(const CoreDataEntity &entity, qint64 key, const QVariantMap &changes)
{
    const std::unique_ptr<RQSqlQuery> read = statement();
    read->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(quoted(kExtra), quoted(entity.name()), quoted(kPrimaryKey)));
    read->addBindValue(key);
    if (!exec(*read, "read") || !read->next())
        return false;
    QVariantMap extra = decodeExtra(read->value(0));
    read->finish();

    QStringList assignments;
    QVariantList bindings;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.key() == kObjectID || entity.relationship(it.key()))
            continue;
        const auto attribute = entity.attribute(it.key());
        if (!attribute) {
            if (isNil(it.value()))
                extra.remove(it.key());
            else
                extra.insert(it.key(), it.value());
            continue;
        }
        const QVariant column = isNil(it.value()) ? QVariant() : columnValue(attribute->type, it.value());
        assignments.append(quoted(it.key()) + QStringLiteral(" = ?"));
        bindings.append(column);
        if (column.isValid() || isNil(it.value()))
            extra.remove(it.key());
        else
            extra.insert(it.key(), it.value());
    }
    assignments.prepend(quoted(kExtra) + QStringLiteral(" = ?"));
    bindings.prepend(encodeExtra(extra));
    bindings.append(key);

    const std::unique_ptr<RQSqlQuery> query = statement();
    query->prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                      .arg(quoted(entity.name()), assignments.join(QStringLiteral(", ")), quoted(kPrimaryKey)));
    for (const QVariant &value : std::as_const(bindings))
        query->addBindValue(value);
    return exec(*query, "update");
}

bool CoreDataManager::updateObject(const CoreDataEntity &entity, qint64 key, const QVariantMap &editData)
{
    QVariantMap changes;
    for (auto it = editData.cbegin(); it != editData.cend(); ++it) {
        if (it.key() == kObjectID)
            continue;
        const auto relationship = entity.relationship(it.key());
        if (relationship) {
            if (relationship->toMany && isList(it.value())) {
                const CoreDataEntity destination = m_model.entity(relationship->destinationEntity);
                for (const QVariant &element : it.value().toList()) {
                    const QVariantMap member = element.toMap();
                    if (!updateByObjectID(destination, member.value(kObjectID).toString(), member))
                        return false;
                }
            }
            continue;
        }
        changes.insert(it.key(), it.value());
    }
    return updateRow(entity, key, changes);
}

bool CoreDataManager::updateByObjectID(const CoreDataEntity &entity, const QString &objectID, const QVariantMap &editData)
{
    QString entityName;
    qint64 key = 0;
    // An id of another entity, or of no row, updates nothing.
    if (!parseObjectID(objectID, &entityName, &key) || entityName != entity.name())
        return true;
    const std::unique_ptr<RQSqlQuery> exists = statement();
    exists->prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(quoted(entity.name()), quoted(kPrimaryKey)));
    exists->addBindValue(key);
    if (!exec(*exists, "read"))
        return false;
    if (!exists->next())
        return true;
    exists->finish();
    return updateObject(entity, key, editData);
}

bool CoreDataManager::deleteKeys(const CoreDataEntity &entity, const QList<qint64> &keys)
{
    for (qint64 key : keys) {
        // Children of a deleted row lose their link to it and stay.
        for (const CoreDataEntity::Relationship &relationship : entity.relationships()) {
            if (!relationship.toMany)
                continue;
            const std::unique_ptr<RQSqlQuery> nullify = statement();
            nullify->prepare(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ?")
                                .arg(quoted(relationship.destinationEntity), quoted(linkColumn(relationship.inverseName))));
            nullify->addBindValue(key);
            if (!exec(*nullify, "unlink"))
                return false;
        }
        const std::unique_ptr<RQSqlQuery> query = statement();
        query->prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(entity.name()), quoted(kPrimaryKey)));
        query->addBindValue(key);
        if (!exec(*query, "delete"))
            return false;
    }
    return true;
}

// ---- public operations ----

namespace {
const QString kClassKey = QStringLiteral("class");
// Nesting deeper than any record of ours is taken for a loop in the data.
constexpr int kMaxImportDepth = 64;
} // namespace

std::optional<QString> CoreDataManager::createManagedObjectFromDictionary(const QVariantMap &dictionary)
{
    const CoreDataEntity entity = m_model.entity(dictionary.value(kClassKey).toString());
    if (!entity.isValid() || !begin())
        return std::nullopt;
    const auto key = importObject(entity, dictionary, {}, 0);
    if (!commit(key.has_value()) || !key)
        return std::nullopt;
    return objectIDFor(entity.name(), *key);
}

bool CoreDataManager::populateFromDictionary(const QString &objectID, const QVariantMap &dictionary)
{
    QString entityName;
    qint64 key = 0;
    if (!parseObjectID(objectID, &entityName, &key))
        return false;
    const CoreDataEntity entity = m_model.entity(entityName);
    if (!entity.isValid() || !begin())
        return false;
    return commit(populateObject(entity, key, dictionary, 0));
}

std::optional<qint64> CoreDataManager::importObject(const CoreDataEntity &entity, const QVariantMap &dictionary,
                                                    const QMap<QString, qint64> &links, int depth)
{
    const auto key = insertRow(entity, {}, links);
    if (!key || !populateObject(entity, *key, dictionary, depth))
        return std::nullopt;
    return key;
}

bool CoreDataManager::populateObject(const CoreDataEntity &entity, qint64 key, const QVariantMap &dictionary, int depth)
{
    if (depth > kMaxImportDepth)
        return false;
    // A nested dictionary's entity: its own "class", else the relationship's destination.
    const auto entityOf = [this](const QVariantMap &nested, const CoreDataEntity::Relationship &relationship) {
        const CoreDataEntity named = m_model.entity(nested.value(kClassKey).toString());
        return named.isValid() ? named : m_model.entity(relationship.destinationEntity);
    };
    QVariantMap values;
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        if (it.key() == kClassKey || isNil(it.value()))
            continue;
        const auto relationship = entity.relationship(it.key());
        if (it.value().metaType().id() == QMetaType::QVariantMap) {
            // Only a to-one relationship holds one object.
            if (!relationship || relationship->toMany)
                return false;
            const QVariantMap nested = it.value().toMap();
            const CoreDataEntity destination = entityOf(nested, *relationship);
            if (destination.name() != relationship->destinationEntity)
                return false;
            const auto child = importObject(destination, nested, {}, depth + 1);
            if (!child)
                return false;
            const std::unique_ptr<RQSqlQuery> link = statement();
            link->prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                              .arg(quoted(entity.name()), quoted(linkColumn(relationship->name)), quoted(kPrimaryKey)));
            link->addBindValue(*child);
            link->addBindValue(key);
            if (!exec(*link, "link"))
                return false;
        } else if (isList(it.value()) && relationship && relationship->toMany) {
            for (const QVariant &element : it.value().toList()) {
                if (element.metaType().id() != QMetaType::QVariantMap)
                    continue;
                const QVariantMap nested = element.toMap();
                const CoreDataEntity destination = entityOf(nested, *relationship);
                if (destination.name() != relationship->destinationEntity)
                    return false;
                if (!importObject(destination, nested, {{relationship->inverseName, key}}, depth + 1))
                    return false;
            }
        } else if (!relationship) {
            values.insert(it.key(), it.value());
        } else {
            return false;
        }
    }
    return values.isEmpty() || updateRow(entity, key, values);
}

bool CoreDataManager::insertCoreData(const QString &entityName, const QVariantMap &dataDic)
{
    const CoreDataEntity entity = entityOrWarn(entityName);
    if (!entity.isValid() || !begin())
        return false;
    const bool ok = insertObject(entity, dataDic);
    return commit(ok);
}

void CoreDataManager::insertCoreData(const QString &entityName, const QVariantList &dataArray)
{
    for (const QVariant &element : dataArray)
        insertCoreData(entityName, element.toMap());
}

void CoreDataManager::deleteCoreData(const QString &entityName)
{
    deleteCoreData(entityName, CoreDataCondition());
}

bool CoreDataManager::deleteCoreData(const QString &entityName, const CoreDataCondition &condition)
{
    const CoreDataEntity entity = entityOrWarn(entityName);
    if (!entity.isValid() || !begin())
        return false;
    const auto keys = selectKeys(entity, condition);
    return commit(keys && deleteKeys(entity, *keys));
}

std::optional<RQError> CoreDataManager::deleteCoreDataConditionID(const QString &entityName, const QString &objectID)
{
    const RQError failed = RQError::errorWithErrorInf(QStringLiteral("删除失败"));
    const CoreDataEntity entity = entityOrWarn(entityName);
    if (!entity.isValid() || !begin())
        return failed;
    const auto all = selectKeys(entity, CoreDataCondition(), Selection{std::nullopt, true, 1, 0});
    if (!all) {
        commit(false);
        return failed;
    }
    if (all->isEmpty()) {
        commit(false);
        return std::nullopt;
    }
    QString idEntity;
    qint64 key = 0;
    if (!parseObjectID(objectID, &idEntity, &key) || idEntity != entity.name()) {
        commit(false);
        return failed;
    }
    const std::unique_ptr<RQSqlQuery> exists = statement();
    exists->prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(quoted(entity.name()), quoted(kPrimaryKey)));
    exists->addBindValue(key);
    const bool found = exec(*exists, "read") && exists->next();
    exists->finish();
    if (!found || !deleteKeys(entity, {key})) {
        commit(false);
        return failed;
    }
    if (m_transactionDepth > 0)
        return std::nullopt;
    if (!m_connection->commit()) {
        m_connection->rollback();
        return failed;
    }
    return std::nullopt;
}

bool CoreDataManager::updateCoreData(const QString &entityName, const CoreDataCondition &condition, const QVariantMap &editData)
{
    const CoreDataEntity entity = entityOrWarn(entityName);
    if (!entity.isValid() || !begin())
        return false;
    const auto keys = selectKeys(entity, condition);
    bool ok = keys.has_value();
    if (ok) {
        for (qint64 key : *keys) {
            if (!(ok = updateObject(entity, key, editData)))
                break;
        }
    }
    return commit(ok);
}

void CoreDataManager::updateCoreData(const QString &entityName, const CoreDataCondition &condition,
                                     const QVariantList &editDataArray)
{
    for (const QVariant &element : editDataArray)
        updateCoreData(entityName, condition, element.toMap());
}

void CoreDataManager::updateCoreData(const QString &entityName, const CoreDataCondition &condition,
                                     const QString &attributeName, const QVariant &attributeValue)
{
    updateCoreData(entityName, condition, QVariantMap{{attributeName, attributeValue}});
}

void CoreDataManager::updateCoreData(const QString &entityName, const QVariantList &editDataArray)
{
    for (const QVariant &element : editDataArray) {
        const QVariantMap map = element.toMap();
        updateCoreDataConditionID(entityName, map.value(kObjectID).toString(), map);
    }
}

void CoreDataManager::updateCoreDataConditionID(const QString &entityName, const QString &objectID, const QVariantMap &editData)
{
    const CoreDataEntity entity = entityOrWarn(entityName);
    if (!entity.isValid() || !begin())
        return;
    commit(updateByObjectID(entity, objectID, editData));
}

QVariantList CoreDataManager::selectCoreData(const QString &entityName)
{
    return selectCoreData(entityName, CoreDataCondition());
}

QVariantList CoreDataManager::selectCoreData(const QString &entityName, const CoreDataCondition &condition)
{
    const CoreDataEntity entity = entityOrWarn(entityName);
    const auto keys = selectKeys(entity, condition);
    return keys ? rowsFor(entity, *keys, true, 0) : QVariantList();
}

QVariantList CoreDataManager::selectCoreData(const QString &entityName, const QString &sortKey, bool ascending)
{
    const CoreDataEntity entity = entityOrWarn(entityName);
    const auto keys = selectKeys(entity, CoreDataCondition(), Selection{sortKey, ascending, -1, 0});
    return keys ? rowsFor(entity, *keys, true, 0) : QVariantList();
}

QVariantList CoreDataManager::selectCoreData(const QString &entityName, int pageSize, int offset)
{
    const CoreDataEntity entity = entityOrWarn(entityName);
    const auto keys = selectKeys(entity, CoreDataCondition(),
                                 Selection{std::nullopt, true, pageSize > 0 ? pageSize : -1, qMax(offset, 0)});
    return keys ? rowsFor(entity, *keys, false, 0) : QVariantList();
}

QVariantList CoreDataManager::selectCoreData(const QString &entityName, const CoreDataCondition &condition, int pageSize,
                                             int offset)
{
    const CoreDataEntity entity = entityOrWarn(entityName);
    Selection selection;
    if (pageSize > 0 && offset > 0) {
        selection.limit = pageSize;
        selection.offset = offset;
    }
    const auto keys = selectKeys(entity, condition, selection);
    return keys ? rowsFor(entity, *keys, false, 0) : QVariantList();
}

QVariantMap CoreDataManager::recursiveChildren(const QString &objectID)
{
    QString entityName;
    qint64 key = 0;
    if (!isOpen() || !parseObjectID(objectID, &entityName, &key))
        return {};
    const CoreDataEntity entity = m_model.entity(entityName);
    if (!entity.isValid())
        return {};
    QSet<QString> traversed;
    const auto row = rowForm(entity, key, traversed);
    return row ? refreshed(entity, *row, 0) : QVariantMap();
}

#include "moc_CoreDataManager.cpp"
