#pragma once

#include "CoreDataCondition.h"
#include "CoreDataModel.h"
#include "RQError.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class RQSqlConnection;
class RQSqlQuery;

// The local store: one SQLite file whose tables our own model describes, reached through the
// SQL module (RQSqlModule), loaded when the first store opens. Rows go in and out
// as dictionaries (attribute names as keys, to-many relationships as arrays of dictionaries);
// each row read back carries its id under "objectID". Every write is saved before the call
// returns. Used on the thread that made it (the GUI thread).
class CoreDataManager : public QObject
{
    Q_OBJECT
public:
    enum class StoreState {
        Opened,       // the file opened as it was
        Reopened,     // the file was damaged; it was moved aside and a new store started
        Unavailable,  // no store could be opened; operations do nothing
        Inaccessible, // no right to read or write the file or its folder: nothing was touched,
                      // operations do nothing
    };

    // Opens (or creates) the store at `filePath` with `model`.
    explicit CoreDataManager(const QString &filePath, const CoreDataModel &model = CoreDataModel::defaultModel(),
                             QObject *parent = nullptr);
    ~CoreDataManager() override;

    // The process-wide store at sqliteURL(), made on first use.
    static CoreDataManager *sharedInstance();
    // Lets a test stand in its own store; nullptr returns to the process-wide one.
    static void setSharedInstance(CoreDataManager *manager);

    StoreState state() const { return m_state; }
    bool isOpen() const { return m_state == StoreState::Opened || m_state == StoreState::Reopened; }
    // Number of rounds in which an unreadable file was moved aside while opening.
    quint64 tryCount() const { return m_tryCount; }
    // Where damaged store files were moved; they are kept so nothing unsent is lost.
    QStringList movedAsideFiles() const { return m_movedAside; }
    // The folder whose rights keep an Inaccessible store from opening.
    QString folderWithoutRights() const { return m_folderWithoutRights; }
    // The text the application shows when no store can be opened.
    static QString crashAlertMessage();
    // Tells the user what opening found when it was not a plain open (a damaged file moved
    // aside, no rights, no store at all); the store calls it once per store. The screens sit
    // above the store, so the application installs how it is said. A store made before the
    // handler is installed (the shared one) is told about when it is installed.
    using TroubleHandler = std::function<void(const CoreDataManager &store)>;
    static void setTroubleHandler(TroubleHandler handler);
    void showCrashAlertView();
    // The number of rows of an entity in a store file, read without changing it; nothing when
    // the file cannot be read that far.
    static std::optional<qint64> rowCountInFile(const QString &filePath, const QString &entityName);

    // Writes answer whether they were saved.
    bool insertCoreData(const QString &entityName, const QVariantMap &dataDic);
    void insertCoreData(const QString &entityName, const QVariantList &dataArray);

    void deleteCoreData(const QString &entityName);
    bool deleteCoreData(const QString &entityName, const CoreDataCondition &condition);
    // Deletes the row with that object id. No error when the entity holds no rows; "删除失败"
    // (code -1) when it has rows but none with that id.
    std::optional<RQError> deleteCoreDataConditionID(const QString &entityName, const QString &objectID);

    bool updateCoreData(const QString &entityName, const CoreDataCondition &condition, const QVariantMap &editData);

    // Runs the writes `work` makes as one transaction: all are saved when it answers true and
    // none failed, else none. Nested calls join the outer transaction.
    bool performTransaction(const std::function<bool()> &work);
    void updateCoreData(const QString &entityName, const CoreDataCondition &condition, const QVariantList &editDataArray);
    void updateCoreData(const QString &entityName, const CoreDataCondition &condition, const QString &attributeName,
                        const QVariant &attributeValue);
    // Each dictionary updates the row named by its own "objectID".
    void updateCoreData(const QString &entityName, const QVariantList &editDataArray);
    void updateCoreDataConditionID(const QString &entityName, const QString &objectID, const QVariantMap &editData);

    QVariantList selectCoreData(const QString &entityName);
    QVariantList selectCoreData(const QString &entityName, const CoreDataCondition &condition);
    QVariantList selectCoreData(const QString &entityName, const QString &sortKey, bool ascending);
    // At most pageSize rows (0: no limit) from offset; relationships are not refreshed.
    QVariantList selectCoreData(const QString &entityName, int pageSize, int offset);
    // The limit and offset apply only when both are non-zero.
    QVariantList selectCoreData(const QString &entityName, const CoreDataCondition &condition, int pageSize, int offset);

    // The row form of one stored row, its to-many arrays read afresh from the store.
    QVariantMap recursiveChildren(const QString &objectID);

    // The import beside that export (the two are not inverse: the export writes "objectID" and
    // arrays, the import reads "class"). A new row of the entity the dictionary's "class" names,
    // filled by populateFromDictionary; its objectID, none when "class" names no entity or a
    // row cannot be written (then nothing is kept).
    std::optional<QString> createManagedObjectFromDictionary(const QVariantMap &dictionary);
    // Fills the stored row: for every key but "class", a dictionary becomes a new row (made as
    // above; without a "class", of the relationship's destination) linked under the key's to-one
    // relationship; a list of dictionaries adds a new row for each to the key's to-many
    // relationship; any other non-nil value is set for the key unchanged. All or nothing.
    bool populateFromDictionary(const QString &objectID, const QVariantMap &dictionary);

    // Every operation saves as it goes; kept for callers that want to be explicit.
    void saveContext() {}

    const CoreDataModel &managedObjectModel() const { return m_model; }
    QString storePath() const { return m_path; }

    // The store file: the application's data folder + "coreData.sqlite".
    static QString sqliteURL();
    // The application's data folder (where iOS keeps its Documents).
    static QString applicationDocumentsDirectory();
    static QString documentPath();
    // The data folder + folder, created with any missing parents.
    static QString directoryForDocuments(const QString &folder);
    static QString pathForDocuments(const QString &fileName, const QString &folder);

    // "tvx-store:///<entity>/p<number>".
    static QString objectIDFor(const QString &entityName, qint64 primaryKey);
    static bool parseObjectID(const QString &objectID, QString *entityName, qint64 *primaryKey);

private:
    struct Selection
    {
        std::optional<QString> sortKey;
        bool ascending = true;
        int limit = -1;
        int offset = 0;
    };

    void open();
    QString findFolderWithoutRights() const;
    bool tryOpen(QString *failure);
    bool createSchema(QString *failure);
    void closeConnection();
    void moveStoreAside();

    std::unique_ptr<RQSqlQuery> statement() const;
    bool begin();
    bool commit(bool ok);
    void restrictFilePermissions() const;

    CoreDataEntity entityOrWarn(const QString &entityName) const;
    bool validCondition(const CoreDataEntity &entity, const CoreDataCondition &condition) const;
    std::optional<QList<qint64>> selectKeys(const CoreDataEntity &entity, const CoreDataCondition &condition,
                                            const Selection &selection);
    std::optional<QList<qint64>> selectKeys(const CoreDataEntity &entity, const CoreDataCondition &condition);
    QVariantList rowsFor(const CoreDataEntity &entity, const QList<qint64> &keys, bool refresh, int depth);

    std::optional<qint64> insertRow(const CoreDataEntity &entity, const QVariantMap &values,
                                    const QMap<QString, qint64> &links);
    bool insertObject(const CoreDataEntity &entity, const QVariantMap &dataDic);
    bool recursiveCategory(const CoreDataEntity &parent, qint64 parentKey, const CoreDataEntity::Relationship &relationship,
                           const QVariant &foreignKeyValue, const QVariantList &dataArray);
    bool updateRow(const CoreDataEntity &entity, qint64 key, const QVariantMap &changes);
    bool updateObject(const CoreDataEntity &entity, qint64 key, const QVariantMap &editData);
    bool updateByObjectID(const CoreDataEntity &entity, const QString &objectID, const QVariantMap &editData);
    bool deleteKeys(const CoreDataEntity &entity, const QList<qint64> &keys);

    std::optional<QVariantMap> rowForm(const CoreDataEntity &entity, qint64 key, QSet<QString> &traversed);
    // The import's steps: a new row (links: its to-one links known before it is written) and
    // the filling of a stored one.
    std::optional<qint64> importObject(const CoreDataEntity &entity, const QVariantMap &dictionary,
                                       const QMap<QString, qint64> &links, int depth);
    bool populateObject(const CoreDataEntity &entity, qint64 key, const QVariantMap &dictionary, int depth);
    QVariantMap refreshed(const CoreDataEntity &entity, const QVariantMap &row, int depth);

    bool exec(RQSqlQuery &query, const char *what);

    QString m_path;
    CoreDataModel m_model;
    std::unique_ptr<RQSqlConnection> m_connection;
    StoreState m_state = StoreState::Unavailable;
    quint64 m_tryCount = 0;
    QStringList m_movedAside;
    QString m_folderWithoutRights;
    bool m_troubleTold = false;
    int m_transactionDepth = 0;
    bool m_transactionFailed = false;
};
