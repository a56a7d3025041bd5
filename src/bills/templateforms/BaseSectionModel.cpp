#include "BaseSectionModel.h"

#include "RQAreaViewModel.h"
#include "RQDetailAreaEntity.h"
#include "RQPaymentAreaEntity.h"

namespace {

BaseSectionModel::Confirmer &sectionConfirmer()
{
    static BaseSectionModel::Confirmer confirmer;
    return confirmer;
}

} // namespace

void BaseSectionModel::installConfirmer(Confirmer confirmer)
{
    sectionConfirmer() = std::move(confirmer);
}

std::shared_ptr<BaseSectionModel> BaseSectionModel::sectionModelWithType(quint32 type)
{
    auto section = std::make_shared<BaseSectionModel>();
    section->sectionType = type;
    return section;
}

std::shared_ptr<BaseViewModel> BaseSectionModel::viewModeAtIndexPath(int row) const
{
    return row >= 0 && row < cellArray.size() ? cellArray.at(row) : nullptr;
}

std::shared_ptr<RQAreaViewModel> BaseSectionModel::makeAreaViewModel(quint32 cellType, const BaseAreaRef &row) const
{
    auto model = std::make_shared<RQAreaViewModel>();
    model->cellType = cellType;
    model->setArea(row);
    updateShareButtonWithAreaModel(*model);
    model->updateButtonsAndCellArray();
    return model;
}

std::shared_ptr<BaseSectionModel> BaseSectionModel::areaSectionModelWithAreasEntity(const RQAreasRef &areas)
{
    auto section = sectionModelWithType(SectionAreas);
    section->areasEntity = areas;
    if (!areas)
        return section;
    section->headerTitle = areas->areasName();
    for (const BaseAreaRef &row : std::as_const(areas->areas))
        section->cellArray.append(section->makeAreaViewModel(BaseViewModel::CellArea, row));
    section->updateUIData();
    return section;
}

std::shared_ptr<BaseSectionModel> BaseSectionModel::columnsSectionModelWithAreasEntity(const RQAreasRef &areas)
{
    auto section = sectionModelWithType(SectionColumns);
    section->areasEntity = areas;
    const BaseAreaRef row = areas ? areas->firstArea() : BaseAreaRef();
    if (!row)
        return section;
    for (const RQColumnEntity &column : std::as_const(row->columns)) {
        if (column.isHidden())
            continue;
        auto model = std::make_shared<RQColumnViewModel>(row, column.COL_CODE);
        if (column.COL_CODE == QLatin1String("main_originalCurrencySum")) {
            model->cellType = BaseViewModel::CellAmount;
            model->hiddenTailLabel = true;
            model->hiddenTailButton = true;
        }
        section->cellArray.append(model);
    }
    return section;
}

void BaseSectionModel::insertModelAfterAtIndex(int index)
{
    auto source = std::dynamic_pointer_cast<RQAreaViewModel>(viewModeAtIndexPath(index));
    if (!source || !areasEntity)
        return;
    BaseAreaRef copy = source->area()->copyAreaEntity();
    copy->updateOperationToAdd();
    if (areasEntity->areas.isEmpty())
        areasEntity->areas.append(copy);
    else
        areasEntity->areas.insert(qMin<qsizetype>(index + 1, areasEntity->areas.size()), copy);
    areasEntity->updateHangBianHao();
    cellArray.insert(index + 1, makeAreaViewModel(source->cellType, copy));
    updateUIData();
}

void BaseSectionModel::removeAllModelsWithNewAreaEntitys(const QList<BaseAreaRef> &rows)
{
    if (!areasEntity)
        return;
    const quint32 cellType = cellArray.isEmpty() ? quint32(BaseViewModel::CellArea) : cellArray.first()->cellType;
    areasEntity->areas = rows;
    areasEntity->updateHangBianHao();
    QList<std::shared_ptr<BaseViewModel>> models;
    for (const BaseAreaRef &row : rows) {
        row->updateOperationToAdd();
        models.append(makeAreaViewModel(cellType, row));
    }
    cellArray = models;
    updateUIData();
}

void BaseSectionModel::removeModelAtIndex(int index, const std::function<void()> &block)
{
    auto model = std::dynamic_pointer_cast<RQAreaViewModel>(viewModeAtIndexPath(index));
    if (!model)
        return;
    QString linkedKind;
    if (RQDetailAreaEntity *detail = model->detailArea(); detail && detail->shareEntity)
        linkedKind = QStringLiteral("分摊");
    else if (RQPaymentAreaEntity *payment = model->paymentArea(); payment && payment->reverEntity)
        linkedKind = QStringLiteral("冲销");
    // The question may outlive the section (the bill reloaded meanwhile): then nothing is removed.
    const std::weak_ptr<BaseSectionModel> weak = weak_from_this();
    const bool shared = !weak.expired();
    auto remove = [this, weak, shared, model, block] {
        const std::shared_ptr<BaseSectionModel> alive = weak.lock();
        if (shared && !alive)
            return;
        removeViewModel(model);
        if (block)
            block();
    };
    if (linkedKind.isEmpty()) {
        remove();
        return;
    }
    const QString message = QStringLiteral("该明细关联了%1数据，是否确认%2")
                                .arg(linkedKind, cellArray.size() == 1 ? QStringLiteral("清除") : QStringLiteral("删除"));
    if (!sectionConfirmer()) {
        qWarning("A linked area row was not removed: no confirmation question is installed");
        return;
    }
    sectionConfirmer()(QStringLiteral("提示"), message, remove);
}

void BaseSectionModel::removeViewModel(const std::shared_ptr<RQAreaViewModel> &model)
{
    if (!model || !areasEntity)
        return;
    if (cellArray.size() == 1) {
        updateShareButtonWithAreaModel(*model);
        model->area()->clearData();
        areasEntity->updateHangBianHao();
        return;
    }
    areasEntity->areas.removeAll(model->area());
    areasEntity->updateHangBianHao();
    cellArray.removeAll(std::static_pointer_cast<BaseViewModel>(model));
    updateUIData();
}

void BaseSectionModel::updateUIData()
{
    for (qsizetype i = 0; i < cellArray.size(); ++i) {
        if (auto model = std::dynamic_pointer_cast<RQAreaViewModel>(cellArray.at(i)))
            model->footerHeight = i == cellArray.size() - 1 ? 0 : 15;
    }
}

void BaseSectionModel::updateShareButtonWithAreaModel(RQAreaViewModel &model) const
{
    const BaseAreaRef row = model.area();
    if (!row)
        return;
    const bool templateEditable = areasEntity && areasEntity->shareTemplateEntity && areasEntity->shareTemplateEntity->isEdit;
    if (RQDetailAreaEntity *detail = model.detailArea())
        model.showShareButton = templateEditable || detail->shareEntity != nullptr;
    else if (RQPaymentAreaEntity *payment = model.paymentArea())
        model.showShareButton = templateEditable || payment->reverEntity != nullptr;
}
