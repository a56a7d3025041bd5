#pragma once

#include "BaseViewModel.h"
#include "RQAreasEntity.h"

#include <QString>
#include <functional>
#include <memory>

class RQAreaViewModel;

// One section of a template bill table: its view models, header and heights, whether it is
// open, and the area list it shows. Area sections also add, replace and remove rows.
class BaseSectionModel : public std::enable_shared_from_this<BaseSectionModel>
{
public:
    enum SectionType : quint32 {
        SectionColumns = 0,
        SectionAreas = 1,
        SectionAttachments = 2,
        SectionApprovalProcess = 3,
    };

    // Asks the user to confirm (title, centred message, "取消" / "确定"); runs `confirmed` on
    // "确定". The application installs its alert with the bill screens; without one nothing
    // linked is removed (and a warning says so).
    using Confirmer = std::function<void(const QString &title, const QString &message, std::function<void()> confirmed)>;
    static void installConfirmer(Confirmer confirmer);

    quint32 sectionType = SectionColumns;
    QString headerTitle;
    bool open = true;
    bool isOpen() const { return open; }
    double headerHeight = 0;
    double footerHeight = 0;
    QList<std::shared_ptr<BaseViewModel>> cellArray;
    RQAreasRef areasEntity;

    static std::shared_ptr<BaseSectionModel> sectionModelWithType(quint32 type);
    static std::shared_ptr<BaseSectionModel> areaSectionModelWithAreasEntity(const RQAreasRef &areas);
    static std::shared_ptr<BaseSectionModel> columnsSectionModelWithAreasEntity(const RQAreasRef &areas);

    // Adds a copy of the row at `index` right after it.
    void insertModelAfterAtIndex(int index);
    // Puts the given rows in place of all rows.
    void removeAllModelsWithNewAreaEntitys(const QList<BaseAreaRef> &rows);
    // Removes (or, for the only row, clears) the row at `index`, asking first when it has share
    // or write-off rows; the block runs once the row is gone.
    void removeModelAtIndex(int index, const std::function<void()> &block = {});
    void removeViewModel(const std::shared_ptr<RQAreaViewModel> &model);
    void updateUIData();
    void updateShareButtonWithAreaModel(RQAreaViewModel &model) const;
    std::shared_ptr<BaseViewModel> viewModeAtIndexPath(int row) const;

private:
    std::shared_ptr<RQAreaViewModel> makeAreaViewModel(quint32 cellType, const BaseAreaRef &row) const;
};
